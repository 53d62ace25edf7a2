#include "imaging/PaintCanvas.h"

#include "imaging/PaintDocument.h"
#include "imaging/Twips.h"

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
        return QSize(twipsToPixels(m_Doc.outerTwips().width()), twipsToPixels(m_Doc.outerTwips().height()));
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
        p.drawImage(QRect(inner.topLeft(), (QSizeF(m_Doc.picture().size()) * m_Zoom).toSize()),
                    m_Doc.picture());
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.lineWidth = b;
    opt.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &opt, &p, this);
}

} // namespace imaging
