#pragma once
// Conversions between pixels and twips for the image engine.

#include "core/Twips.h"
#include <cstdint>

namespace imaging {

using ::kTwipsPerPixel;

constexpr int32_t pixelsToTwips(int32_t px) { return px * kTwipsPerPixel; }
constexpr int32_t twipsToPixels(int32_t tw) { return tw / kTwipsPerPixel; }

} // namespace imaging
