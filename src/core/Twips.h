#pragma once
// Twips, the unit of window and control sizes: a fixed 15 per pixel,
// whatever the screen's resolution.

constexpr int kTwipsPerPixel = 15;
