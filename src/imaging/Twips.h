#pragma once
// Twips, the unit of window and control sizes: a fixed 15 per pixel.

#include <cstdint>

namespace imaging {

constexpr int kTwipsPerPixel = 15;

constexpr int32_t pixelsToTwips(int32_t px) { return px * kTwipsPerPixel; }
constexpr int32_t twipsToPixels(int32_t tw) { return tw / kTwipsPerPixel; }

} // namespace imaging
