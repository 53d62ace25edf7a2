#pragma once
// Root pixels in Qt's logical coordinates. Qt keeps each of its screens'
// top-left corner at that corner's root pixel and divides what lies right of
// and below it by the screen's device pixel ratio (1 where the desktop is
// not scaled, when both systems agree).

#include "platform/screen/Screen.h"
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <cstdint>

class QScreen;

namespace screen {

// The Qt screen that shows the root pixel (x, y); the primary screen when
// none does (null without a screen).
QScreen* QtScreenAt(int32_t x, int32_t y);

// The root pixel (x, y) in Qt's logical coordinates, by the Qt screen that
// shows it.
QPointF ToLogical(int32_t x, int32_t y);

// The root pixel that holds a point of Qt's logical coordinates on the Qt
// screen given (the one that holds the point when null).
QPoint ToRoot(const QPointF& logical, const QScreen* on = nullptr);

// A rectangle of the root in Qt's logical coordinates, by the Qt screen that
// shows its top-left corner; sizes to the nearest logical pixel.
QRect ToLogical(const Rect& r);

// The screen's top-left corner for placing the program's own windows: the
// primary monitor's, in Qt's logical coordinates.
QPoint ScreenTopLeft();

} // namespace screen
