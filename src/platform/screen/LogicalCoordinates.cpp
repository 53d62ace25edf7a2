#include "platform/screen/LogicalCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace screen {

namespace {

// The root pixels the Qt screen shows.
QRect rootAreaOf(const QScreen* s)
{
    const QRect g = s->geometry();
    const qreal r = s->devicePixelRatio();
    return QRect(g.topLeft(), QSize(int(std::lround(g.width() * r)), int(std::lround(g.height() * r))));
}

} // namespace

QScreen* QtScreenAt(int32_t x, int32_t y)
{
    for (QScreen* s : QGuiApplication::screens())
        if (rootAreaOf(s).contains(x, y))
            return s;
    return QGuiApplication::primaryScreen();
}

QPointF ToLogical(int32_t x, int32_t y)
{
    const QScreen* s = QtScreenAt(x, y);
    if (!s)
        return QPointF(x, y);
    const QPointF origin = s->geometry().topLeft();
    const qreal r = s->devicePixelRatio();
    return origin + (QPointF(x, y) - origin) / r;
}

QPoint ToRoot(const QPointF& logical, const QScreen* on)
{
    if (!on)
        on = QGuiApplication::screenAt(QPoint(int(std::floor(logical.x())), int(std::floor(logical.y()))));
    if (!on)
        on = QGuiApplication::primaryScreen();
    if (!on)
        return QPoint(int(std::floor(logical.x())), int(std::floor(logical.y())));
    const QPointF origin = on->geometry().topLeft();
    const QPointF root = origin + (logical - origin) * on->devicePixelRatio();
    // Qt's logical positions come from whole root pixels.
    return QPoint(int(std::lround(root.x())), int(std::lround(root.y())));
}

QRect ToLogical(const Rect& r)
{
    const QScreen* s = QtScreenAt(r.left, r.top);
    const qreal ratio = s ? s->devicePixelRatio() : 1.0;
    const QPointF topLeft = ToLogical(r.left, r.top);
    return QRect(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())), int(std::lround(r.width() / ratio)),
                 int(std::lround(r.height() / ratio)));
}

QPoint ScreenTopLeft()
{
    const Rect p = backend().PrimaryMonitor();
    return ToLogical(p.left, p.top).toPoint();
}

} // namespace screen
