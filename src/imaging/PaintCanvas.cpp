#include "imaging/PaintCanvas.h"

#include "base/Twips.h"
#include "imaging/PaintDocument.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace imaging {

PaintCanvas::PaintCanvas(const PaintDocument& doc, QWidget* parent) : QWidget(parent), m_Doc(doc)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void PaintCanvas::setZoom(float zoom)
{
    m_Zoom = zoom;
    refresh();
}

QSize PaintCanvas::displaySize() const
{
    const int b = 2 * PaintDocument::kBorderPixels;
    if (m_Zoom == 1.0f)
        return QSize(TwipsToPixelsTruncated(m_Doc.outerTwips().width()),
                     TwipsToPixelsTruncated(m_Doc.outerTwips().height()));
    const QSize p = m_Doc.picture().size();
    return QSize(int(std::nearbyint(p.width() * double(m_Zoom))) + b,
                 int(std::nearbyint(p.height() * double(m_Zoom))) + b);
}

void PaintCanvas::refresh()
{
    const QSize s = displaySize();
    if (size() != s)
        resize(s);
    update();
}

void PaintCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int b = PaintDocument::kBorderPixels;
    p.fillRect(rect(), Qt::white);
    const QRect inner = rect().adjusted(b, b, -b, -b);
    if (m_Zoom == 1.0f)
        p.drawImage(inner.topLeft(), m_Doc.picture());
    else
        p.drawImage(QRect(inner.topLeft(), (QSizeF(m_Doc.picture().size()) * m_Zoom).toSize()), m_Doc.picture());
    if (onOverlay)
        onOverlay(p);
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.lineWidth = b;
    opt.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &opt, &p, this);
}

QPointF PaintCanvas::toPicture(QPointF pos) const
{
    const int b = PaintDocument::kBorderPixels;
    return QPointF((pos.x() - b) / double(m_Zoom), (pos.y() - b) / double(m_Zoom));
}

QPoint PaintCanvas::toWidget(QPointF pic) const
{
    const int b = PaintDocument::kBorderPixels;
    return QPoint(int(std::floor(pic.x() * m_Zoom)) + b, int(std::floor(pic.y() * m_Zoom)) + b);
}

void PaintCanvas::mousePressEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMousePress, e);
}

void PaintCanvas::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMouseMove, e);
}

void PaintCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMouseRelease, e);
}

void PaintCanvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMouseDoubleClick, e);
}

void PaintCanvas::keyReleaseEvent(QKeyEvent* e)
{
    if (onKeyUp)
        onKeyUp(e);
}

void RelayWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (onPaint)
        onPaint(p);
}

void RelayWidget::mousePressEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMousePress, e);
}

void RelayWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMouseMove, e);
}

void RelayWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouse)
        onMouse(kMouseRelease, e);
}

} // namespace imaging
