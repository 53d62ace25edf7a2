#pragma once
// The main window's size rules, in twips (15 per pixel).

#include "base/Twips.h"
#include <cstdint>
#include <optional>

constexpr int kMinMainWidth = 10880; // twips
constexpr int kMinMainHeight = 7840;
constexpr int kMinChildWidth = 10700;
constexpr int kMinChildHeight = 6100;

struct ChildSize {
    int16_t childWidth = 0;
    int16_t childHeight = 0;
    std::optional<int> newMainWidth; // set when the window must grow
    std::optional<int> newMainHeight;
};

// The child size for a main window of width w and height h (twips): height
// h - 1740, at least 6100 (then the window's height becomes 7840); width
// w - 180, at least 10700 (then the window's width becomes 10880).
ChildSize ChildSizeRule(int w, int h);
