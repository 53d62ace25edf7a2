#include "mainwindow/MainLayout.h"

#include <algorithm>

namespace {
int16_t clamp16(int v)
{
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}
} // namespace

ChildSize ChildSizeRule(int w, int h)
{
    ChildSize r;
    const int ch = h - 1740;
    if (ch < kMinChildHeight) {
        r.childHeight = kMinChildHeight;
        r.newMainHeight = kMinMainHeight;
    } else {
        r.childHeight = clamp16(ch);
    }
    const int cw = w - 180;
    if (cw < kMinChildWidth) {
        r.childWidth = kMinChildWidth;
        r.newMainWidth = kMinMainWidth;
    } else {
        r.childWidth = clamp16(cw);
    }
    return r;
}
