#include "imaging/PixelFilters.h"

#include "base/VbColor.h"
#include "imaging/StatusHints.h"
#include "platform/RandomSource.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace mdlFilter {

int32_t ReplaceFrom = 0;
int32_t ReplaceTo = 0;

namespace {

int32_t rnd(double v)
{
    return int32_t(std::nearbyint(v));
}
int32_t cap(int32_t v)
{
    return v > 255 ? 255 : (v < 0 ? 0 : v);
}
int32_t rgb(int32_t r, int32_t g, int32_t b)
{
    return vbRgb(cap(r), cap(g), cap(b));
}

int32_t pointAt(const QImage& img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return -1;
    return vbFromRgb(img.pixel(x, y));
}

void setAt(QImage& img, int x, int y, int32_t color)
{
    if (color == -1 || x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    img.setPixel(x, y, rgbFromVb(color));
}

// Bounds -1, -1, -1, -1 become the whole picture (right and bottom one past it).
void expandWholeBounds(const QImage& img, int32_t& l, int32_t& t, int32_t& r, int32_t& b)
{
    if (l == -1 && t == -1 && r == -1 && b == -1) {
        l = 0;
        t = 0;
        r = img.width();
        b = img.height();
    }
}

// Keeps bounds inside the picture.
void clampBounds(const QImage& img, int32_t& l, int32_t& t, int32_t& r, int32_t& b)
{
    // A pixel outside the picture has no colour: work only inside it.
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, img.width() - 1);
    b = std::min(b, img.height() - 1);
}

int16_t percentOf(int32_t x, int32_t right)
{
    if (right <= 0)
        return 100;
    return int16_t(std::min<int64_t>(100, int64_t(x) * 100 / right));
}

} // namespace

void SplitRGB(int32_t Color, int32_t& Red, int32_t& Green, int32_t& Blue)
{
    Red = Color % 256;
    Green = (Color / 256) % 256;
    Blue = Color / 65536;
}

void LoadPixelArray(const QImage& Picture, PixelArray& Array, int32_t& Left, int32_t& Top, int32_t& Right,
                    int32_t& Bottom, bool WholeColours, const Progress& progress)
{
    expandWholeBounds(Picture, Left, Top, Right, Bottom);
    clampBounds(Picture, Left, Top, Right, Bottom);
    Array.channels = WholeColours ? 4 : 3;
    Array.x0 = Left;
    Array.y0 = Top;
    Array.width = std::max(0, Right - Left + 1);
    Array.height = std::max(0, Bottom - Top + 1);
    Array.cells.assign(size_t(Array.width) * size_t(Array.height) * size_t(Array.channels), 0);
    for (int32_t x = Left; x <= Right; ++x) {
        for (int32_t y = Top; y <= Bottom; ++y) {
            const int32_t c = pointAt(Picture, x, y);
            int32_t r, g, b;
            SplitRGB(c, r, g, b);
            Array.at(0, x, y) = r;
            Array.at(1, x, y) = g;
            Array.at(2, x, y) = b;
            if (WholeColours)
                Array.at(3, x, y) = c;
        }
        if (progress)
            progress(imaging::kStatusReadingColors, percentOf(x, Right));
    }
}

void Filter(int32_t Code, QImage& Picture, int32_t& Left, int32_t& Top, int32_t& Right, int32_t& Bottom,
            const Progress& progress)
{
    if (Picture.isNull())
        return;
    if (Picture.format() != QImage::Format_RGB32 && Picture.format() != QImage::Format_ARGB32)
        Picture = Picture.convertToFormat(QImage::Format_RGB32);
    expandWholeBounds(Picture, Left, Top, Right, Bottom);
    // Small and progress go by the bounds as asked; the pixels worked on
    // are those inside the picture.
    const bool small = int64_t(Bottom - Top) * int64_t(Right - Left) < 256;
    const int32_t askedRight = Right, askedBottom = Bottom;
    clampBounds(Picture, Left, Top, Right, Bottom);
    if (Left > Right || Top > Bottom)
        return;
    const Progress arrayProgress = small ? Progress() : progress;
    int d = 0;
    if (Code == fltBlur || Code == fltEmboss)
        d = 1;
    else if (Code == fltDiffuse)
        d = 3;
    auto column = [&](int32_t x) {
        if (!small && progress)
            progress(imaging::kStatusFiltering, percentOf(x + d, askedRight));
    };
    const int32_t l = Left, t = Top, r = Right, b = Bottom;
    PixelArray a;
    int32_t al = l, at = t, ar = r, ab = b;
    switch (Code) {
    case fltBlacknWhite:
        for (int32_t x = l; x <= r; ++x) {
            for (int32_t y = t; y <= b; ++y) {
                int32_t cr, cg, cb;
                SplitRGB(pointAt(Picture, x, y), cr, cg, cb);
                setAt(Picture, x, y, (cr < 192 && cg < 192 && cb < 192) ? 0 : 0xFFFFFF);
            }
            column(x);
        }
        break;
    case fltBlur:
        LoadPixelArray(Picture, a, al, at, ar, ab, false, arrayProgress);
        for (int32_t x = l + 1; x <= r - 1; ++x) {
            for (int32_t y = t + 1; y <= b - 1; ++y) {
                int32_t ch[3];
                for (int k = 0; k < 3; ++k) {
                    int32_t sum = 0;
                    for (int i = -1; i <= 1; ++i)
                        for (int j = -1; j <= 1; ++j)
                            sum += a.at(k, x + i, y + j);
                    ch[k] = rnd(std::abs(sum) / 10.0);
                }
                setAt(Picture, x, y, rgb(ch[0], ch[1], ch[2]));
            }
            column(x);
        }
        break;
    case fltBrightness:
    case fltDarkness: {
        int32_t T = Code == fltBrightness ? 32 : -32;
        if (small)
            T = Code == fltBrightness ? 2 : -2;
        for (int32_t x = l; x <= r; ++x) {
            for (int32_t y = t; y <= b; ++y) {
                int32_t cr, cg, cb;
                SplitRGB(pointAt(Picture, x, y), cr, cg, cb);
                setAt(Picture, x, y, rgb(std::abs(cr + T), std::abs(cg + T), std::abs(cb + T)));
            }
            column(x);
        }
        break;
    }
    case fltCrease:
    case fltWave: {
        const double A = Code == fltCrease ? 512.0 : 4.0;
        LoadPixelArray(Picture, a, al, at, ar, ab, true, arrayProgress);
        for (int32_t x = l; x <= r; ++x) {
            for (int32_t y = t; y <= b; ++y)
                setAt(Picture, x, rnd(A * std::sin(double(x)) + y), a.at(3, x, y));
            column(x);
        }
        break;
    }
    case fltDiffuse: {
        LoadPixelArray(Picture, a, al, at, ar, ab, true, arrayProgress);
        std::mt19937 gen(platform::RandomSource::current().seed());
        std::uniform_real_distribution<double> uni(0.0, 1.0);
        auto offset = [&] { return int32_t(std::floor(uni(gen) * 5 - 2)); };
        auto channel = [&](int k, int32_t x, int32_t y) {
            int32_t c[3];
            SplitRGB(a.at(3, x, y), c[0], c[1], c[2]);
            return c[k];
        };
        // Neighbours up to 2 pixels away must lie in the picture.
        const int32_t xEnd = std::min(askedRight - 3, Picture.width() - 3);
        const int32_t yEnd = std::min(askedBottom - 3, Picture.height() - 3);
        for (int32_t x = l + 2; x <= xEnd; ++x) {
            for (int32_t y = t + 2; y <= yEnd; ++y) {
                const int32_t o1 = offset();
                const int32_t red = channel(0, x, y + o1);
                const int32_t o2 = offset();
                const int32_t green = channel(1, x + o2, y);
                const int32_t o3 = offset();
                const int32_t o4 = offset();
                const int32_t blue = channel(2, x + o4, y + o3);
                setAt(Picture, x, y, rgb(red, green, blue));
            }
            column(x);
        }
        break;
    }
    case fltEmboss:
        LoadPixelArray(Picture, a, al, at, ar, ab, false, arrayProgress);
        for (int32_t x = l; x <= r - 1; ++x) {
            for (int32_t y = t; y <= b - 1; ++y) {
                int32_t ch[3];
                for (int k = 0; k < 3; ++k)
                    ch[k] = std::abs(-128 + a.at(k, x, y) - a.at(k, x + 1, y + 1));
                setAt(Picture, x, y, rgb(ch[0], ch[1], ch[2]));
            }
            column(x);
        }
        break;
    case fltGrayBlacknWhite:
        for (int32_t x = l; x <= r; ++x) {
            for (int32_t y = t; y <= b; ++y) {
                int32_t cr, cg, cb;
                SplitRGB(pointAt(Picture, x, y), cr, cg, cb);
                const int32_t r1 = rnd(std::abs(double(2 * cg - cb + cr) * cr) / 256.0);
                const int32_t g1 = rnd(std::abs(double(2 * cb - cg + r1) * r1) / 256.0);
                const int32_t b1 = rnd(std::abs(double(2 * cb - g1 + r1) * g1) / 256.0);
                int32_t sr, sg, sb;
                SplitRGB(rgb(r1, g1, b1), sr, sg, sb);
                const int32_t grey = rnd((sr + sg + sb) / 3.0);
                setAt(Picture, x, y, rgb(grey, grey, grey));
            }
            column(x);
        }
        break;
    case fltGrayscale:
        for (int32_t x = l; x <= r; ++x) {
            for (int32_t y = t; y <= b; ++y) {
                int32_t cr, cg, cb;
                SplitRGB(pointAt(Picture, x, y), cr, cg, cb);
                const int32_t grey = rnd(std::fabs(0.32 * cg + 0.32 * cr + 0.32 * cb));
                setAt(Picture, x, y, rgb(grey, grey, grey));
            }
            column(x);
        }
        break;
    case fltReplaceColors:
        for (int32_t x = l; x <= r; ++x) {
            for (int32_t y = t; y <= b; ++y)
                if (pointAt(Picture, x, y) == ReplaceFrom)
                    setAt(Picture, x, y, ReplaceTo);
            column(x);
        }
        break;
    case fltSharpen:
    case fltSnow: {
        const double T = Code == fltSharpen ? 0.5 : 24.0;
        LoadPixelArray(Picture, a, al, at, ar, ab, false, arrayProgress);
        for (int32_t x = l + 1; x <= r; ++x) {
            for (int32_t y = t + 1; y <= b; ++y) {
                int32_t ch[3];
                for (int k = 0; k < 3; ++k) {
                    const double c = a.at(k, x, y);
                    const double v = c + T * (c - a.at(k, x - 1, y - 1));
                    // Large values are taken as 255 when the colour is built.
                    ch[k] = int32_t(std::min(1.0e6, std::nearbyint(std::fabs(v))));
                }
                setAt(Picture, x, y, rgb(ch[0], ch[1], ch[2]));
            }
            column(x);
        }
        break;
    }
    default: break;
    }
    // The columns beyond the picture finish the count.
    if (Code >= 0 && Code <= 13 && Code != fltInvertColors && askedRight > r)
        column(askedRight);
}

} // namespace mdlFilter
