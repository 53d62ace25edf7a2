#pragma once
// Twips, the unit of window and control sizes: a fixed 15 per pixel,
// whatever the screen's resolution.

#include <cmath>
#include <cstdint>

constexpr int kTwipsPerPixel = 15;

constexpr int32_t PixelsToTwips(int32_t pixels)
{
    return pixels * kTwipsPerPixel;
}

// A position in fractional pixels to twips of the whole pixel it lies in.
inline int32_t FloorPixelsToTwips(double pixels)
{
    return PixelsToTwips(int32_t(std::floor(pixels)));
}

// Twips to pixels, to the nearest pixel (halves to even).
inline int TwipsToPixels(int twips)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel));
}

// Twips to pixels, dropping the fraction (towards zero).
constexpr int32_t TwipsToPixelsTruncated(int32_t twips)
{
    return twips / kTwipsPerPixel;
}

// Twips to pixels, towards minus infinity: a point left of or above the
// origin stays outside it.
constexpr int32_t TwipsToPixelsFloor(int32_t twips)
{
    return twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}
