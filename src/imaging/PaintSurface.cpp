#include "imaging/PaintSurface.h"

#include "base/VbColor.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace imaging {

namespace {

Qt::PenStyle penStyle(int16_t style)
{
    switch (style) {
    case kLineDash: return Qt::DashLine;
    case kLineDot: return Qt::DotLine;
    case kLineDashDot: return Qt::DashDotLine;
    case kLineDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(int16_t style)
{
    switch (style) {
    case kFillSolid: return Qt::SolidPattern;
    case kFillHorizontalLine: return Qt::HorPattern;
    case kFillVerticalLine: return Qt::VerPattern;
    case kFillDownwardDiagonal: return Qt::FDiagPattern;
    case kFillUpwardDiagonal: return Qt::BDiagPattern;
    case kFillCross: return Qt::CrossPattern;
    case kFillDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

} // namespace

int FontPixelSize(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return std::max(1, int(std::nearbyint(font.pointSizeF() * 96.0 / 72.0)));
}

namespace {

// A painter on the surface's picture with its drawing mode, pen and fill.
struct SurfacePainter {
    QPainter p;
    SurfacePainter(const PaintSurface& s, QImage* img, int32_t penColor, bool withFill) : p(img)
    {
        p.setRenderHint(QPainter::Antialiasing, false);
        if (s.DrawMode == kDrawXorPen)
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        else
            p.setCompositionMode(QPainter::CompositionMode_Source);
        const int w = s.DrawWidth <= 1 ? 0 : s.DrawWidth;
        // Line styles apply to thin pens only, as on the canvas.
        QPen pen(colorFromVb(penColor), w, w == 0 ? penStyle(s.DrawStyle) : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        if (withFill && s.FillStyle != kFillTransparent)
            p.setBrush(QBrush(colorFromVb(s.FillColor), brushStyle(s.FillStyle)));
        else
            p.setBrush(Qt::NoBrush);
        p.setBrushOrigin(0, 0);
    }
};

} // namespace

void PaintSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Line(x1, y1, x2, y2, ForeColor);
}

void PaintSurface::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color)
{
    if (!m_Image)
        return;
    {
        SurfacePainter sp(*this, m_Image, color, false);
        if (x1 == x2 && y1 == y2)
            sp.p.drawPoint(x1, y1);
        else
            sp.p.drawLine(x1, y1, x2, y2);
    }
    CurrentX = x2;
    CurrentY = y2;
}

void PaintSurface::Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, bool filled)
{
    if (!m_Image)
        return;
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    {
        SurfacePainter sp(*this, m_Image, color, !filled);
        if (filled) {
            sp.p.fillRect(r, colorFromVb(color));
        } else if (r.width() == 1 && r.height() == 1) {
            sp.p.drawPoint(r.topLeft());
        } else {
            sp.p.drawRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
        }
    }
    CurrentX = x2;
    CurrentY = y2;
}

void PaintSurface::Circle(double cx, double cy, double radius, double aspect)
{
    if (!m_Image)
        return;
    double rx = radius, ry = radius * aspect;
    if (aspect > 1.0) {
        ry = radius;
        rx = radius / aspect;
    }
    SurfacePainter sp(*this, m_Image, ForeColor, true);
    sp.p.drawEllipse(QPointF(cx, cy), rx, ry);
}

void PaintSurface::PSet(int32_t x, int32_t y, int32_t color)
{
    if (!m_Image || x < 0 || y < 0 || x >= m_Image->width() || y >= m_Image->height())
        return;
    const QRgb c = rgbFromVb(color);
    if (DrawMode == kDrawXorPen)
        m_Image->setPixel(x, y, (m_Image->pixel(x, y) ^ c) | 0xFF000000u);
    else
        m_Image->setPixel(x, y, c);
    CurrentX = x;
    CurrentY = y;
}

int32_t PaintSurface::Point(int32_t x, int32_t y) const
{
    if (!m_Image || x < 0 || y < 0 || x >= m_Image->width() || y >= m_Image->height())
        return -1;
    return vbFromRgb(m_Image->pixel(x, y));
}

void PaintSurface::Polyline(const std::vector<QPoint>& points)
{
    if (!m_Image || points.size() < 2)
        return;
    // A thin line can leave out the pixel where two edges meet: the
    // vertices are drawn as points too.
    if (DrawMode != kDrawXorPen) {
        SurfacePainter sp(*this, m_Image, ForeColor, false);
        sp.p.drawPolyline(points.data(), int(points.size()));
        sp.p.drawPoints(points.data(), int(points.size()));
        return;
    }
    // The line's pixels first, then XOR them onto the picture in one go.
    QImage mask(m_Image->size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        PaintSurface plain = *this;
        plain.DrawMode = kDrawCopyPen;
        SurfacePainter sp(plain, &mask, ForeColor, false);
        sp.p.drawPolyline(points.data(), int(points.size()));
        sp.p.drawPoints(points.data(), int(points.size()));
    }
    const QRgb pen = colorFromVb(ForeColor).rgb() & 0x00FFFFFF;
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(m[x]) != 0)
                m_Image->setPixel(x, y, (m_Image->pixel(x, y) ^ pen) | 0xFF000000);
        }
    }
}

void PaintSurface::Polygon(const std::vector<QPoint>& points)
{
    if (!m_Image || points.empty())
        return;
    SurfacePainter sp(*this, m_Image, ForeColor, true);
    sp.p.drawPolygon(points.data(), int(points.size()), Qt::WindingFill);
}

void PaintSurface::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int cw, int ch)
{
    if (!m_Image)
        return;
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    SurfacePainter sp(*this, m_Image, ForeColor, true);
    sp.p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1), cw / 2.0, ch / 2.0,
                         Qt::AbsoluteSize);
}

void PaintSurface::Bezier(const QPoint p[4])
{
    if (!m_Image)
        return;
    QPainterPath path(p[0]);
    path.cubicTo(p[1], p[2], p[3]);
    SurfacePainter sp(*this, m_Image, ForeColor, false);
    sp.p.setBrush(Qt::NoBrush);
    sp.p.drawPath(path);
}

void PaintSurface::FloodFill(int32_t x, int32_t y)
{
    if (!m_Image || x < 0 || y < 0 || x >= m_Image->width() || y >= m_Image->height())
        return;
    QImage& img = *m_Image;
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    const int W = img.width(), H = img.height();
    const QRgb target = img.pixel(x, y) & 0x00FFFFFFu;
    // The connected region, found row span by row span.
    std::vector<uint8_t> inside(size_t(W) * size_t(H), 0);
    auto same = [&](int px, int py) {
        return !inside[size_t(py) * W + px] && (img.pixel(px, py) & 0x00FFFFFFu) == target;
    };
    std::vector<QPoint> stack{QPoint(x, y)};
    QRect bounds(x, y, 1, 1);
    while (!stack.empty()) {
        const QPoint pt = stack.back();
        stack.pop_back();
        if (!same(pt.x(), pt.y()))
            continue;
        int l = pt.x(), r = pt.x();
        while (l > 0 && same(l - 1, pt.y()))
            --l;
        while (r < W - 1 && same(r + 1, pt.y()))
            ++r;
        for (int i = l; i <= r; ++i)
            inside[size_t(pt.y()) * W + i] = 1;
        bounds |= QRect(l, pt.y(), r - l + 1, 1);
        for (int ny : {pt.y() - 1, pt.y() + 1}) {
            if (ny < 0 || ny >= H)
                continue;
            bool run = false;
            for (int i = l; i <= r; ++i) {
                const bool s = same(i, ny);
                if (s && !run)
                    stack.emplace_back(i, ny);
                run = s;
            }
        }
    }
    if (FillStyle == kFillTransparent)
        return;
    // The fill brush over the region's bounds, aligned to the picture.
    QImage layer(bounds.size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setBrushOrigin(-bounds.topLeft());
        p.fillRect(layer.rect(), QBrush(colorFromVb(FillColor), brushStyle(FillStyle)));
    }
    for (int py = bounds.top(); py <= bounds.bottom(); ++py)
        for (int px = bounds.left(); px <= bounds.right(); ++px)
            if (inside[size_t(py) * W + px]) {
                const QRgb c = layer.pixel(px - bounds.left(), py - bounds.top());
                if (qAlpha(c) != 0)
                    img.setPixel(px, py, c | 0xFF000000u);
            }
}

void PaintSurface::Print(const QString& text)
{
    if (!m_Image)
        return;
    QFont f = Font;
    f.setPixelSize(FontPixelSize(Font));
    f.setStyleStrategy(QFont::NoAntialias);
    QPainter p(m_Image);
    p.setFont(f);
    p.setPen(colorFromVb(ForeColor));
    const QFontMetrics fm(f);
    p.drawText(CurrentX, CurrentY + fm.ascent(), text);
    CurrentX += fm.horizontalAdvance(text);
    CurrentY += fm.height();
}

void PaintSurface::Cls()
{
    if (m_Image)
        m_Image->fill(rgbFromVb(BackColor));
    CurrentX = CurrentY = 0;
}

} // namespace imaging
