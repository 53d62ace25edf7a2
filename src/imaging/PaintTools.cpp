#include "imaging/PaintTools.h"

#include "base/Twips.h"
#include "imaging/PaintDocument.h"
#include "imaging/StatusHints.h"
#include "platform/RandomSource.h"

#include <QPainter>
#include <cmath>
#include <random>

namespace imaging {

namespace {

int32_t rnd(double v)
{
    return int32_t(std::nearbyint(v));
}
int16_t cint(double v)
{
    return int16_t(std::nearbyint(v));
}

constexpr double kPi = 3.14159265358979;

} // namespace

PaintTools::PaintTools(PaintDocument& doc, ToolHost& host) : m_Doc(doc), m_Host(host)
{
    m_Canvas.setImage(&m_Doc.mutablePicture());
    m_Canvas.BackColor = 0xFFFFFF;
}

void PaintTools::pictureReplaced()
{
    m_Canvas.setImage(&m_Doc.mutablePicture());
}

void PaintTools::showSelection(QImage* picture, int32_t left, int32_t top)
{
    m_SelectionPicture = picture;
    m_FrameShown = picture != nullptr;
    m_SelLeft = left;
    m_SelTop = top;
}

// --- Mouse on the canvas ------------------------------------------------------------

void PaintTools::picPaint_MouseDown(int Button, int16_t, float X, float Y)
{
    PaintSurface& c = m_Canvas;
    if (Button == kRightButton) {
        if (m_Tool == PaintTool::TYPE_PICK_COLOR) {
            const int32_t color = c.Point(rnd(X), rnd(Y));
            if (color != -1)
                m_FillColor = color;
        }
        return;
    }
    if (Button != kLeftButton)
        return;
    m_ButtonDown = true;
    m_DragStartX = rnd(X);
    m_DragStartY = rnd(Y);
    const int32_t x = m_DragStartX, y = m_DragStartY;
    if (m_Tool != PaintTool::TYPE_SELECT_AREA) {
        c.DrawStyle = m_BorderStyle;
        c.DrawWidth = int16_t(penWidth());
    } else {
        c.DrawStyle = kLineDot;
        c.DrawWidth = 1;
    }
    switch (m_Tool) {
    case PaintTool::TYPE_PICK_COLOR: {
        const int32_t color = c.Point(x, y);
        if (color != -1)
            m_ForeColor = color;
        break;
    }
    case PaintTool::TYPE_ERASER:
        c.DrawMode = kDrawCopyPen;
        c.ForeColor = c.BackColor;
        c.Box(x, y, x + c.DrawWidth, y - c.DrawWidth, c.ForeColor, false);
        break;
    case PaintTool::TYPE_FILL:
        c.DrawMode = kDrawCopyPen;
        c.FillColor = m_ForeColor;
        c.FillStyle = m_FillStyle;
        c.FloodFill(x, y);
        break;
    case PaintTool::TYPE_PENCIL:
        c.DrawMode = kDrawCopyPen;
        c.ForeColor = m_ForeColor;
        c.Box(x, y, x, y, c.ForeColor, false);
        break;
    case PaintTool::TYPE_TEXT: m_Host.placeTextBox(x, y); break;
    case PaintTool::TYPE_AIR_BRUSH:
        c.DrawMode = kDrawCopyPen;
        c.ForeColor = m_ForeColor;
        SprayAirBrush(int16_t(x), int16_t(y), int16_t(c.DrawWidth * 4));
        break;
    case PaintTool::TYPE_POLYGON:
        if (!m_PolygonOpen) {
            m_PolygonOpen = true;
            m_PolygonPoints.assign(1, QPoint(x, y));
        } else {
            DrawPolygon(false, true);
            m_PolygonPoints.emplace_back(x, y);
            DrawPolygon(false, true);
        }
        c.DrawMode = kDrawXorPen;
        c.FillStyle = kFillTransparent;
        c.ForeColor = c.BackColor ^ m_ForeColor;
        break;
    case PaintTool::TYPE_CURVE:
        if (!m_BezierShown) {
            c.DrawMode = kDrawXorPen;
            c.ForeColor = c.BackColor ^ m_ForeColor;
            DrawBezierCurve(true, false, float(x), float(y));
        }
        break;
    case PaintTool::TYPE_FILTER_BRUSH: m_Host.ApplyFilter(m_FilterBrushFilter, x, y); break;
    case PaintTool::TYPE_BRUSH:
        c.DrawMode = kDrawCopyPen;
        c.ForeColor = c.FillColor = m_ForeColor;
        DrawBrushShape(m_BrushShape, X, Y);
        break;
    case PaintTool::TYPE_HAND: {
        const QPoint pos = m_Host.canvasPosTwips();
        m_Host.setHandCursor(true);
        m_DragStartX = rnd(kTwipsPerPixel * double(X)) + pos.x();
        m_DragStartY = rnd(kTwipsPerPixel * double(Y)) + pos.y();
        m_GrabX = pos.x();
        m_GrabY = pos.y();
        m_DragActive = true;
        break;
    }
    default: break;
    }
    if (paintToolTraits(m_Tool).xorOnPress) {
        if (m_Tool == PaintTool::TYPE_SELECT_AREA) {
            c.DrawWidth = 1;
            DropSelection();
            c.DrawStyle = kLineDot;
        }
        rubberBandSetup();
        m_RubberDrawn = false;
        m_DragEndX = m_DragStartX;
        m_DragEndY = m_DragStartY;
    }
}

void PaintTools::rubberBandSetup()
{
    PaintSurface& c = m_Canvas;
    c.DrawMode = kDrawXorPen;
    if (paintToolTraits(m_Tool).outlineOnly || m_FillMode == kFillModeOutline) {
        c.ForeColor = c.BackColor ^ m_ForeColor;
        c.FillStyle = kFillTransparent;
    } else if (m_FillMode == kFillModeOutlineAndFill) {
        c.FillStyle = m_FillStyle;
        c.ForeColor = c.BackColor ^ m_ForeColor;
        c.FillColor = c.BackColor ^ m_FillColor;
    } else if (m_FillMode == kFillModeFill) {
        c.FillStyle = m_FillStyle;
        c.ForeColor = c.FillColor = c.BackColor ^ m_FillColor;
    }
}

void PaintTools::restoreRealColors()
{
    PaintSurface& c = m_Canvas;
    c.DrawMode = kDrawCopyPen;
    c.ForeColor = c.BackColor ^ c.ForeColor;
    c.FillColor = c.BackColor ^ c.FillColor;
}

void PaintTools::drawRubber()
{
    PaintSurface& c = m_Canvas;
    const int32_t x1 = m_DragStartX, y1 = m_DragStartY, x2 = m_DragEndX, y2 = m_DragEndY;
    bool drew = true;
    switch (m_Tool) {
    case PaintTool::TYPE_SELECT_AREA: c.Box(x1, y1, x2, y2, c.BackColor, false); break;
    case PaintTool::TYPE_LINE: c.Line(x1, y1, x2, y2); break;
    case PaintTool::TYPE_RECTANGLE: c.Box(x1, y1, x2, y2, c.ForeColor, false); break;
    case PaintTool::TYPE_ELLIPSE: {
        if (x2 == x1) {
            drew = false;
            break;
        }
        const double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        const double radius = (dx > dy ? dx : dy) / 2.0;
        c.Circle((x1 + x2) / 2.0, (y1 + y2) / 2.0, radius, dy / dx);
        break;
    }
    case PaintTool::TYPE_ARROW: DrawArrow(x1, y1, x2, y2); break;
    case PaintTool::TYPE_ROUNDED_RECTANGLE:
        c.RoundRect(x1, y1, x2, y2, 10, 10);
        m_Host.refreshView();
        break;
    default: drew = false; break;
    }
    if (c.DrawMode == kDrawXorPen) {
        m_RubberDrawn = drew;
        m_RubberEnd = QPoint(x2, y2);
    }
}

void PaintTools::eraseRubber()
{
    if (!m_RubberDrawn)
        return;
    const int32_t ex = m_DragEndX, ey = m_DragEndY;
    m_DragEndX = m_RubberEnd.x();
    m_DragEndY = m_RubberEnd.y();
    drawRubber();
    m_RubberDrawn = false;
    m_DragEndX = ex;
    m_DragEndY = ey;
}

void PaintTools::picPaint_MouseMove(int Button, int16_t Shift, float X, float Y)
{
    PaintSurface& c = m_Canvas;
    if (Button == kLeftButton && m_ButtonDown) {
        const int32_t x = rnd(X), y = rnd(Y);
        switch (m_Tool) {
        case PaintTool::TYPE_SELECT_AREA:
        case PaintTool::TYPE_LINE:
        case PaintTool::TYPE_RECTANGLE:
        case PaintTool::TYPE_ELLIPSE:
        case PaintTool::TYPE_ARROW:
        case PaintTool::TYPE_ROUNDED_RECTANGLE:
            eraseRubber();
            ConstrainEndPoint(X, Y, Shift, paintToolTraits(m_Tool).axisLock);
            drawRubber();
            break;
        case PaintTool::TYPE_ERASER: c.Box(x, y, x + c.DrawWidth, y - c.DrawWidth, c.ForeColor, false); break;
        case PaintTool::TYPE_PENCIL:
            m_DragEndX = m_DragStartX;
            m_DragEndY = m_DragStartY;
            m_DragStartX = x;
            m_DragStartY = y;
            c.Line(m_DragStartX, m_DragStartY, m_DragEndX, m_DragEndY);
            break;
        case PaintTool::TYPE_AIR_BRUSH: SprayAirBrush(int16_t(x), int16_t(y), int16_t(c.DrawWidth * 4)); break;
        case PaintTool::TYPE_POLYGON:
            if (m_PolygonPoints.size() >= 2)
                DrawPolygon(false, true);
            else
                m_PolygonPoints.emplace_back(x, y);
            m_PolygonPoints.back() = QPoint(x, y);
            DrawPolygon(false, true);
            break;
        case PaintTool::TYPE_CURVE:
            if (m_BezierShown) {
                DrawBezierCurve(false, false, 0, 0);
                for (QPoint& h : m_Bezier)
                    h += QPoint(x - m_DragStartX, y - m_DragStartY);
                DrawBezierCurve(false, false, 0, 0);
            }
            m_DragStartX = x;
            m_DragStartY = y;
            break;
        case PaintTool::TYPE_FILTER_BRUSH: m_Host.ApplyFilter(m_FilterBrushFilter, x, y); break;
        case PaintTool::TYPE_BRUSH: DrawBrushShape(m_BrushShape, X, Y); break;
        case PaintTool::TYPE_HAND:
            if (m_DragActive) {
                const QPoint pos = m_Host.canvasPosTwips();
                const int32_t tx = rnd(kTwipsPerPixel * double(X)), ty = rnd(kTwipsPerPixel * double(Y));
                const int16_t newLeft = int16_t(m_GrabX - (m_DragStartX - (pos.x() + tx)));
                const int16_t newTop = int16_t(m_GrabY - (m_DragStartY - (pos.y() + ty)));
                m_Host.scrollByHand(newLeft, newTop);
            }
            break;
        default: break;
        }
    }
    m_Host.UpdateStatusBar(kStatusTool, X, Y, 0, false);
}

void PaintTools::picPaint_MouseUp(int Button, int16_t Shift, float X, float Y)
{
    PaintSurface& c = m_Canvas;
    if (Button == kLeftButton && m_ButtonDown) {
        m_DragEndX = rnd(X);
        m_DragEndY = rnd(Y);
        switch (m_Tool) {
        case PaintTool::TYPE_SELECT_AREA: {
            eraseRubber();
            const QImage& pic = m_Doc.picture();
            auto clampTo = [](float v, int hi) { return std::min(std::max(v, -1.0f), float(hi)); };
            ConstrainEndPoint(clampTo(X, pic.width()), clampTo(Y, pic.height()), Shift, false);
            m_DragEndX = std::min(std::max(m_DragEndX, -1), pic.width());
            m_DragEndY = std::min(std::max(m_DragEndY, -1), pic.height());
            const int32_t dx = std::abs(m_DragEndX - m_DragStartX), dy = std::abs(m_DragEndY - m_DragStartY);
            if (dx < 2 || dy < 2) {
                m_SelectionPicture = nullptr;
                m_Host.setSelectionItems(false);
                m_SelectionUntouched = false;
            } else {
                m_SelLeft = std::min(m_DragStartX, m_DragEndX) + 1;
                m_SelTop = std::min(m_DragStartY, m_DragEndY) + 1;
                m_SelectImage = pic.copy(m_SelLeft, m_SelTop, dx - 1, dy - 1);
                m_SelectionPicture = &m_SelectImage;
                m_FrameShown = true;
                m_Host.setSelectionItems(true);
                m_SelectionUntouched = true;
            }
            c.DrawWidth = int16_t(penWidth());
            m_Host.refreshView();
            break;
        }
        case PaintTool::TYPE_LINE:
            eraseRubber();
            c.DrawMode = kDrawCopyPen;
            c.ForeColor = m_ForeColor;
            ConstrainEndPoint(X, Y, Shift, paintToolTraits(m_Tool).axisLock);
            c.Line(m_DragStartX, m_DragStartY, m_DragEndX, m_DragEndY);
            break;
        case PaintTool::TYPE_RECTANGLE:
            eraseRubber();
            restoreRealColors();
            ConstrainEndPoint(X, Y, Shift, false);
            if (m_DragEndX != m_DragStartX || m_DragEndY != m_DragStartY)
                drawRubber();
            break;
        case PaintTool::TYPE_ELLIPSE:
        case PaintTool::TYPE_ARROW:
        case PaintTool::TYPE_ROUNDED_RECTANGLE:
            eraseRubber();
            restoreRealColors();
            ConstrainEndPoint(X, Y, Shift, paintToolTraits(m_Tool).axisLock);
            drawRubber();
            break;
        case PaintTool::TYPE_ZOOM: m_Host.ZoomTool(Shift, X, Y); break;
        case PaintTool::TYPE_HAND:
            m_DragActive = false;
            m_Host.setHandCursor(false);
            break;
        default: break;
        }
        m_ButtonDown = false;
        if (paintToolTraits(m_Tool).snapshotOnRelease)
            m_Host.SetImageBuffer();
    }
    m_Host.refreshView();
    m_Host.UpdateStatusBar(kStatusTool, 0, 0, 0, false);
}

void PaintTools::picPaint_DblClick()
{
    PaintSurface& c = m_Canvas;
    if (m_Tool == PaintTool::TYPE_SELECT_AREA) {
        DropSelection();
    } else if (m_Tool == PaintTool::TYPE_POLYGON && m_PolygonOpen) {
        // The open edges come off before the closed polygon is drawn.
        DrawPolygon(false, false);
        DrawPolygon(true, true);
        m_PolygonOpen = false;
        m_Host.SetImageBuffer();
    } else if (m_Tool == PaintTool::TYPE_CURVE && m_BezierShown) {
        DrawBezierCurve(false, false, 0, 0);
        c.DrawMode = kDrawCopyPen;
        c.ForeColor = m_ForeColor;
        DrawBezierCurve(false, true, 0, 0);
        m_BezierShown = false;
        m_Host.refreshView();
        m_Host.SetImageBuffer();
    }
}

void PaintTools::picPaint_KeyUp(int KeyCode, int16_t)
{
    if (KeyCode == kKeyReturn)
        picPaint_DblClick();
}

// --- Primitives ------------------------------------------------------------------------

void PaintTools::ConstrainEndPoint(float X, float Y, int16_t Shift, bool AllowAxis)
{
    const double dx = std::fabs(double(X) - m_DragStartX), dy = std::fabs(double(Y) - m_DragStartY);
    if (Shift == kShiftMask) {
        if (dy >= dx) {
            m_DragEndX = rnd(X);
            m_DragEndY = rnd(Y <= m_DragStartY ? m_DragStartY - dx : m_DragStartY + dx);
        } else {
            m_DragEndY = rnd(Y);
            m_DragEndX = rnd(X <= m_DragStartX ? m_DragStartX - dy : m_DragStartX + dy);
        }
    } else if (Shift == kCtrlMask && AllowAxis) {
        if (dy < dx) {
            m_DragEndX = rnd(X);
            m_DragEndY = m_DragStartY;
        } else {
            m_DragEndX = m_DragStartX;
            m_DragEndY = rnd(Y);
        }
    } else {
        m_DragEndX = rnd(X);
        m_DragEndY = rnd(Y);
    }
}

void PaintTools::SprayAirBrush(int16_t X, int16_t Y, int16_t Size)
{
    PaintSurface& c = m_Canvas;
    const int16_t width = c.DrawWidth;
    c.DrawWidth = 1;
    std::mt19937 gen(platform::RandomSource::current().seed());
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    const int16_t count = cint(double(Size) * Size * 0.25);
    for (int i = 0; i < count; ++i) {
        const double r1 = uni(gen), r2 = uni(gen);
        c.PSet(rnd(X - Size / 2.0 + Size * r1), rnd(Y - Size / 2.0 + Size * r2), c.ForeColor);
    }
    c.DrawWidth = width;
}

void PaintTools::ArrowHead(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, QPoint& H1, QPoint& H2)
{
    const double a = X2 != X1 ? std::atan(double(Y2 - Y1) / double(X2 - X1)) * 180.0 / kPi : 90.0;
    int d = 0;
    if (X2 > X1)
        d = 1;
    else if (X2 < X1)
        d = -1;
    else
        d = Y2 > Y1 ? 1 : (Y2 < Y1 ? -1 : 0);
    const double rad = kPi / 180.0;
    H1 = QPoint(cint(X2 - std::cos((a + 45) * rad) * 10 * d), cint(Y2 - std::sin((a + 45) * rad) * 10 * d));
    H2 = QPoint(cint(X2 - std::cos((45 - a) * rad) * 10 * d), cint(Y2 + std::sin((45 - a) * rad) * 10 * d));
}

void PaintTools::DrawArrow(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    QPoint h1, h2;
    ArrowHead(X1, Y1, X2, Y2, h1, h2);
    m_Canvas.Line(X1, Y1, X2, Y2);
    m_Canvas.Line(X2, Y2, h1.x(), h1.y());
    m_Canvas.Line(X2, Y2, h2.x(), h2.y());
}

void PaintTools::DrawBrushShape(int32_t Shape, float X, float Y)
{
    PaintSurface& c = m_Canvas;
    const int16_t w = c.DrawWidth;
    const int16_t r = int16_t(3 * w);
    const int32_t x = rnd(X), y = rnd(Y);
    c.DrawWidth = 1;
    switch (Shape) {
    case kBrushSquare:
        c.FillStyle = m_FillStyle;
        c.Box(x - r, y - r, x + r, y + r, c.ForeColor, true);
        break;
    case kBrushCircle:
        c.FillStyle = m_FillStyle;
        c.Circle(x, y, r);
        break;
    case kBrushSquareOutline:
        c.FillStyle = kFillTransparent;
        c.Box(x - r, y - r, x + r, y + r, c.ForeColor, false);
        break;
    case kBrushCircleOutline:
        c.FillStyle = kFillTransparent;
        c.Circle(x, y, r);
        break;
    case kBrushPlus:
        c.Line(x - r, y, x + r, y);
        c.Line(x, y - r, x, y + r);
        break;
    case kBrushCross:
        c.Line(x - r, y + r, x + r, y - r);
        c.Line(x - r, y - r, x + r, y + r);
        break;
    case kBrushSlash: c.Line(x - r, y + r, x + r, y - r); break;
    case kBrushBackslash: c.Line(x - r, y - r, x + r, y + r); break;
    case kBrushHorizontal: c.Line(x - r, y, x + r, y); break;
    case kBrushVertical: c.Line(x, y - r, x, y + r); break;
    default: break;
    }
    c.DrawWidth = w;
}

void PaintTools::DrawBezierCurve(bool NewCurve, bool Final, float X, float Y)
{
    if (NewCurve) {
        const int32_t x = rnd(X), y = rnd(Y);
        m_Bezier[0] = QPoint(x - 50, y - 50);
        m_Bezier[1] = QPoint(x + 50, y - 50);
        m_Bezier[2] = QPoint(x - 50, y + 50);
        m_Bezier[3] = QPoint(x + 50, y + 50);
        m_BezierShown = true;
    }
    QPoint pts[4];
    for (int k = 0; k < 4; ++k)
        pts[k] = m_Bezier[k] + QPoint(kHandleSize / 2, kHandleSize / 2);
    if (Final)
        m_Canvas.DrawMode = kDrawCopyPen;
    m_Canvas.Bezier(pts);
    m_Host.refreshView();
}

void PaintTools::DrawPolygon(bool Close, bool LastEdgeOnly)
{
    PaintSurface& c = m_Canvas;
    const std::vector<QPoint>& p = m_PolygonPoints;
    if (!Close) {
        // The whole open line at once: drawn edge by edge, XOR would take
        // each shared vertex off again.
        Q_UNUSED(LastEdgeOnly);
        c.Polyline(p);
        return;
    }
    c.DrawMode = kDrawCopyPen;
    switch (m_FillMode) {
    case kFillModeOutline:
        c.FillStyle = kFillTransparent;
        c.ForeColor = m_ForeColor;
        break;
    case kFillModeOutlineAndFill:
        c.FillStyle = m_FillStyle;
        c.ForeColor = m_ForeColor;
        c.FillColor = m_FillColor;
        break;
    case kFillModeFill:
        c.FillStyle = m_FillStyle;
        c.ForeColor = c.FillColor = m_FillColor;
        break;
    default: break;
    }
    c.Polygon(p);
    m_Host.refreshView();
}

void PaintTools::EraseShapeInProgress()
{
    if (m_Tool == PaintTool::TYPE_POLYGON && m_PolygonOpen)
        DrawPolygon(false, false);
    else if (m_Tool == PaintTool::TYPE_CURVE && m_BezierShown)
        DrawBezierCurve(false, false, 0, 0);
}

// --- Selection ----------------------------------------------------------------------------

void PaintTools::DrawSelectionRect()
{
    if (!selectionVisible())
        return;
    m_SelectionUntouched = false;
    m_FrameShown = !m_FrameShown;
    m_Canvas.DrawStyle = kLineSolid;
    m_Host.refreshView();
}

void PaintTools::DropSelection()
{
    if (!selectionVisible())
        return;
    QImage* sel = m_SelectionPicture;
    m_SelectionPicture = nullptr;
    {
        QPainter p(&m_Doc.mutablePicture());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(m_SelLeft, m_SelTop, *sel);
    }
    m_FrameShown = false;
    if (!m_SelectionUntouched)
        m_Host.SetImageBuffer();
    m_Host.setSelectionItems(false);
    m_Host.refreshView();
}

void PaintTools::discardSelection()
{
    m_SelectionPicture = nullptr;
    m_SelectionDragging = false;
    m_Host.setSelectionItems(false);
    m_Host.refreshView();
}

void PaintTools::picSelect_MouseDown(int Button, int16_t Shift, float X, float Y)
{
    if (Button == kLeftButton && selectionVisible()) {
        PaintSurface& c = m_Canvas;
        m_SelectionDragging = true;
        c.DrawWidth = 1;
        const int w = m_SelectionPicture->width(), h = m_SelectionPicture->height();
        if (Shift != kCtrlMask && m_SelectionUntouched) {
            c.DrawMode = kDrawCopyPen;
            c.DrawStyle = m_BorderStyle;
            c.Box(m_SelLeft, m_SelTop, m_SelLeft + w - 1, m_SelTop + h - 1, c.BackColor, true);
            m_SelectionUntouched = false;
            m_Doc.m_Modified = true; // the lifted area is blanked
        }
        m_FrameShown = false;
        c.DrawStyle = kLineDot;
        c.DrawMode = kDrawXorPen;
        m_DragStartX = rnd(X);
        m_DragStartY = rnd(Y);
        m_Host.refreshView();
    }
    m_Host.UpdateStatusBar(kStatusTool, 0, 0, 0, false);
}

void PaintTools::picSelect_MouseMove(int Button, int16_t, float X, float Y)
{
    if (Button != kLeftButton || !m_SelectionDragging || !selectionVisible())
        return;
    m_DragEndX = rnd(X);
    m_DragEndY = rnd(Y);
    m_SelLeft += m_DragEndX - m_DragStartX;
    m_SelTop += m_DragEndY - m_DragStartY;
    // A moved selection is a change of the picture even before it is dropped.
    if (m_DragEndX != m_DragStartX || m_DragEndY != m_DragStartY)
        m_Doc.m_Modified = true;
    m_Host.refreshView();
}

void PaintTools::picSelect_MouseUp(int Button, int16_t, float, float)
{
    if (Button != kLeftButton || !m_SelectionDragging)
        return;
    m_FrameShown = true;
    m_SelectionUntouched = false;
    m_SelectionDragging = false;
    m_Host.refreshView();
}

// --- Text ------------------------------------------------------------------------------------

void PaintTools::commitText(const QString& text, int32_t x, int32_t y)
{
    m_Canvas.CurrentX = x;
    m_Canvas.CurrentY = y;
    m_Canvas.ForeColor = m_ForeColor;
    m_Canvas.Print(text);
    m_Host.refreshView();
    m_Host.SetImageBuffer();
}

// --- Colours and edit commands -------------------------------------------------------------------

void PaintTools::setForeColor(int32_t color)
{
    EraseShapeInProgress();
    m_ForeColor = color;
    m_Canvas.DrawMode = kDrawXorPen;
    m_Canvas.ForeColor = m_Canvas.BackColor ^ color;
    EraseShapeInProgress();
    m_Host.refreshView();
}

void PaintTools::mnuCopy_Click()
{
    m_Clipboard = m_SelectionPicture ? *m_SelectionPicture : m_SelectImage;
}

void PaintTools::mnuDelete_Click()
{
    PaintSurface& c = m_Canvas;
    QImage* sel = m_SelectionPicture;
    m_SelectionPicture = nullptr;
    if (sel) {
        if (sel != &m_SelectImage)
            m_SelectImage = *sel;
        m_FrameShown = false;
        c.DrawMode = kDrawCopyPen;
        c.DrawStyle = m_BorderStyle;
        if (m_SelectionUntouched && m_SelectImage.width() > 0 && m_SelectImage.height() > 0) {
            c.Box(m_SelLeft, m_SelTop, m_SelLeft + m_SelectImage.width() - 1, m_SelTop + m_SelectImage.height() - 1,
                  c.BackColor, true);
        }
    }
    m_Host.focusCanvas();
    m_Host.setSelectionItems(false);
    m_Host.refreshView();
    m_Host.SetImageBuffer();
}

void PaintTools::mnuCut_Click()
{
    mnuDelete_Click();
    mnuCopy_Click();
}

void PaintTools::mnuCrop_Click()
{
    const QImage picture = m_SelectionPicture ? *m_SelectionPicture : m_SelectImage;
    m_SelectionPicture = nullptr;
    if (!picture.isNull())
        m_Doc.assignPicture(picture);
    m_Host.refreshView();
    m_Host.SetImageBuffer();
}

void PaintTools::mnuClear_Click()
{
    picPaint_DblClick();
    const int32_t x = m_Canvas.CurrentX, y = m_Canvas.CurrentY;
    m_Canvas.Cls();
    m_Canvas.CurrentX = x;
    m_Canvas.CurrentY = y;
    m_Host.refreshView();
    m_Host.SetImageBuffer();
}

} // namespace imaging
