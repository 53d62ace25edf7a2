#pragma once
// Font sizes in points, also for a font whose size is set in pixels (then
// pointSize() answers -1): a point is 20 twips, a pixel 15.

#include "base/Twips.h"

#include <QFont>
#include <algorithm>
#include <cmath>

constexpr int kTwipsPerPoint = 20;

// The font's size in points; 0 when it has none.
inline double FontPointSizeF(const QFont& f)
{
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    if (f.pixelSize() > 0)
        return double(f.pixelSize()) * kTwipsPerPixel / kTwipsPerPoint;
    return 0;
}

// The font with its size in points (a font set in pixels is converted).
inline QFont FontInPoints(QFont f)
{
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0)
        f.setPointSizeF(FontPointSizeF(f));
    return f;
}

// The font made larger by the given points, kept in the unit it is set in.
inline QFont FontGrownBy(QFont f, double points)
{
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max(1.0, f.pointSizeF() + points));
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() + points * kTwipsPerPoint / kTwipsPerPixel))));
    return f;
}
