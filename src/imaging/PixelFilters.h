#pragma once
// The pixel filters 0 to 13 over a picture or a rectangle of it. Colours are
// colour numbers (red + 256 * green + 65536 * blue); -1 is no colour.

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace mdlFilter {

enum FilterCode : int32_t {
    fltBlacknWhite = 0,
    fltBlur = 1,
    fltBrightness = 2,
    fltCrease = 3,
    fltDarkness = 4,
    fltDiffuse = 5,
    fltEmboss = 6,
    fltGrayBlacknWhite = 7,
    fltGrayscale = 8,
    fltInvertColors = 9,
    fltReplaceColors = 10,
    fltSharpen = 11,
    fltSnow = 12,
    fltWave = 13,
};

// The colour code 10 replaces, and its replacement.
extern int32_t ReplaceFrom;
extern int32_t ReplaceTo;

// Progress of a large job: mode 4 while filtering, 5 while reading pixels.
using Progress = std::function<void(int32_t mode, int16_t percent)>;

void SplitRGB(int32_t Color, int32_t& Red, int32_t& Green, int32_t& Blue);

// Pixels (channel, x, y) from 0 to the right and bottom bounds; channels
// red, green, blue, and with whole colours a fourth holding the colour.
// Only the cells inside the bounds are held (from x0, y0 on).
struct PixelArray {
    int channels = 0, x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<int32_t> cells;
    size_t index(int ch, int x, int y) const { return (size_t(y - y0) * width + size_t(x - x0)) * channels + ch; }
    int32_t& at(int ch, int x, int y) { return cells[index(ch, x, y)]; }
    int32_t at(int ch, int x, int y) const { return cells[index(ch, x, y)]; }
};

// Bounds -1, -1, -1, -1 stand for the whole picture. Bounds are inclusive
// and kept inside the picture; the caller sees the bounds used.
void LoadPixelArray(const QImage& Picture, PixelArray& Array, int32_t& Left, int32_t& Top, int32_t& Right,
                    int32_t& Bottom, bool WholeColours, const Progress& progress = {});

// Runs filter Code over the bounds of Picture. Code 9 and codes outside 0
// to 13 change nothing. Diffuse seeds its generator from
// platform::RandomSource.
void Filter(int32_t Code, QImage& Picture, int32_t& Left, int32_t& Top, int32_t& Right, int32_t& Bottom,
            const Progress& progress = {});

} // namespace mdlFilter
