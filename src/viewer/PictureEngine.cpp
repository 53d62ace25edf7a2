#include "viewer/PictureEngine.h"
#include "base/VbColor.h"
#include "imaging/FlatPicture.h"

#include <QPainter>
#include <QRect>

namespace viewer {

const std::array<int32_t, 16>& paletteColors()
{
    static const std::array<int32_t, 16> colors = [] {
        const int rgb[16][3] = {
            {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
            {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
            {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
        };
        std::array<int32_t, 16> out{};
        for (int i = 0; i < 16; ++i)
            out[i] = vbRgb(rgb[i][0], rgb[i][1], rgb[i][2]);
        return out;
    }();
    return colors;
}

PictureEngine::PictureEngine() = default;

QFont PictureEngine::textFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    return f;
}

void PictureEngine::setImage(const QImage& img)
{
    // Transparent parts show the picture box's white background.
    m_image = imaging::FlatPicture(img);
    m_RubberShown = false;
}

void PictureEngine::beginShape(int32_t x, int32_t y)
{
    m_StartX = x;
    m_StartY = y;
    m_RubberShown = false;
}

void PictureEngine::drawShape(Shape s, int32_t x, int32_t y, int32_t color, bool invert)
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(invert ? QColor(Qt::black) : colorFromVb(color));
    pen.setWidth(0);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (invert)
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
    const QPoint a(TwipsToPixelsFloor(m_StartX), TwipsToPixelsFloor(m_StartY));
    const QPoint b(TwipsToPixelsFloor(x), TwipsToPixelsFloor(y));
    if (s == Shape::Line) {
        p.drawLine(a, b);
    } else {
        const int left = std::min(a.x(), b.x());
        const int top = std::min(a.y(), b.y());
        // A stroked QRect is one pixel larger than its size: the outline
        // then runs exactly through both corners.
        p.drawRect(QRect(left, top, std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    }
}

void PictureEngine::drawShapeOrBand(Shape s, int32_t x, int32_t y, int32_t color, bool final)
{
    if (m_RubberShown) {
        // Inverting the same shape again restores what was under it.
        drawShape(m_bandShape, m_LastX, m_LastY, color, true);
        m_RubberShown = false;
    }
    if (final) {
        drawShape(s, x, y, color, false);
    } else {
        drawShape(s, x, y, color, true);
        m_bandShape = s;
        m_RubberShown = true;
    }
    m_LastX = x;
    m_LastY = y;
}

void PictureEngine::DrawLine(int32_t x, int32_t y, int32_t color, bool final)
{
    drawShapeOrBand(Shape::Line, x, y, color, final);
}

void PictureEngine::DrawBox(int32_t x, int32_t y, int32_t color, bool final)
{
    drawShapeOrBand(Shape::Box, x, y, color, final);
}

void PictureEngine::eraseRubberBand()
{
    if (m_RubberShown) {
        drawShape(m_bandShape, m_LastX, m_LastY, 0, true);
        m_RubberShown = false;
    }
}

void PictureEngine::doDrawtext(int32_t x, int32_t y, int32_t color, const QString& text)
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    p.setFont(textFont());
    p.setPen(colorFromVb(color));
    p.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics fm(p.font());
    p.drawText(QPoint(TwipsToPixelsFloor(x), TwipsToPixelsFloor(y) + fm.ascent()), text);
}

void PictureEngine::drawTextLines(int32_t x, int32_t y, int32_t color, const QString& text)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i)
        doDrawtext(x, y + kTextLineStep * i, color, lines.at(i));
}

void PictureEngine::SetImageBuffer()
{
    m_UndoIndex = next(m_UndoIndex);
    m_ring[m_UndoIndex] = m_image;
    m_UndoNewest = m_UndoIndex;
    if (m_UndoOldest == m_UndoNewest)
        m_UndoOldest = next(m_UndoOldest);
    m_redoEnabled = false;
}

void PictureEngine::ResetImageBuffer()
{
    m_UndoIndex = m_UndoNewest = m_UndoOldest = 0;
    for (int k = 1; k < kRingSize; ++k)
        m_ring[k] = QImage();
    m_ring[0] = m_image;
    m_undoEnabled = false;
    m_redoEnabled = false;
}

void PictureEngine::UndoImage()
{
    if (m_UndoIndex != next(m_UndoOldest))
        m_UndoIndex = prev(m_UndoIndex);
    if (!m_ring[m_UndoIndex].isNull())
        m_image = m_ring[m_UndoIndex];
    m_RubberShown = false;
    if (m_UndoIndex == next(m_UndoOldest))
        m_undoEnabled = false;
    m_redoEnabled = true;
}

void PictureEngine::RedoImage()
{
    if (m_UndoIndex != m_UndoNewest)
        m_UndoIndex = next(m_UndoIndex);
    if (!m_ring[m_UndoIndex].isNull())
        m_image = m_ring[m_UndoIndex];
    m_RubberShown = false;
    m_undoEnabled = true;
    if (m_UndoIndex == m_UndoNewest)
        m_redoEnabled = false;
}

void PictureEngine::showCurrentSnapshot()
{
    if (!m_ring[m_UndoIndex].isNull())
        m_image = m_ring[m_UndoIndex];
    m_RubberShown = false;
}

} // namespace viewer
