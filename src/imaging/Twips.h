#pragma once
// The image engine's names for the shared pixel and twips conversions.

#include "core/Twips.h"
#include <cstdint>

namespace imaging {

using ::kTwipsPerPixel;

constexpr int32_t pixelsToTwips(int32_t px)
{
    return ::PixelsToTwips(px);
}
constexpr int32_t twipsToPixels(int32_t tw)
{
    return ::TwipsToPixelsTruncated(tw);
}

} // namespace imaging
