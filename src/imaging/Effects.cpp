#include "imaging/Effects.h"

#include "base/Twips.h"
#include "base/VbError.h"
#include "core/ErrorMessages.h"

#include <QPainter>
#include <cmath>
#include <new>

namespace mdlEffect {

float ScaleX = 0.0f;
float ScaleY = 0.0f;
bool RotateClockwise = false;
float RotateAngle = 0.0f;

namespace {

constexpr long kOutOfMemory = 7;

QImage checked(QImage img)
{
    if (img.isNull())
        throw VbException(kOutOfMemory, QStringLiteral("Out of memory"));
    return img;
}

// The general rotation: inverse mapping, four quadrants at a time, every
// rounding to the nearest integer with halves to even.
void rotateByMapping(const QImage& src, QImage& dest, float angle)
{
    const int SW = src.width(), SH = src.height();
    const int DW = dest.width(), DH = dest.height();
    const int sx = int(std::nearbyint(SW / 2.0));
    const int sy = int(std::nearbyint(SH / 2.0));
    const int dx0 = int(std::nearbyint(DW / 2.0));
    const int dy0 = int(std::nearbyint(DH / 2.0));
    const float half = DW > DH ? DW / 2.0f : DH / 2.0f;
    const int R = int(std::nearbyint(half));

    const QRgb* s = reinterpret_cast<const QRgb*>(src.constBits());
    const qsizetype sStride = src.bytesPerLine() / 4;
    QRgb* d = reinterpret_cast<QRgb*>(dest.bits());
    const qsizetype dStride = dest.bytesPerLine() / 4;

    auto copy = [&](int fx, int fy, int tx, int ty) {
        if (fx < 0 || fy < 0 || fx >= SW || fy >= SH)
            return; // no colour at the source: the destination keeps its own
        if (tx < 0 || ty < 0 || tx >= DW || ty >= DH)
            return;
        d[ty * dStride + tx] = s[fy * sStride + fx];
    };

    for (int i = 0; i <= R; ++i) {
        for (int j = 0; j <= R; ++j) {
            const float theta = i == 0 ? float(M_PI / 2) : std::atan(float(j) / float(i));
            const double r = std::nearbyint(std::sqrt(double(i) * i + double(j) * j));
            const float a = theta + angle;
            const int u = int(std::nearbyint(r * std::cos(double(a))));
            const int v = int(std::nearbyint(r * std::sin(double(a))));
            copy(sx + u, sy + v, dx0 + i, dy0 + j);
            copy(sx - u, sy - v, dx0 - i, dy0 - j);
            copy(sx + v, sy - u, dx0 + j, dy0 - i);
            copy(sx - v, sy + u, dx0 - j, dy0 + i);
        }
    }
}

} // namespace

bool ResizeGuardPasses(QSize pixels, float ratio)
{
    const double r = ratio;
    return pixels.width() * double(kTwipsPerPixel) * r <= kResizeLimitTwips
           && pixels.height() * double(kTwipsPerPixel) * r <= kResizeLimitTwips;
}

QSize ResizedSize(QSize pixels, float scaleX, float scaleY)
{
    const int w = int(std::nearbyint(pixels.width() * double(scaleX)));
    const int h = int(std::nearbyint(pixels.height() * double(scaleY)));
    return QSize(std::max(w, 1), std::max(h, 1));
}

QImage QuarterTurn(const QImage& source, bool clockwise)
{
    // Qt turns by whole quarters without resampling: every pixel is kept.
    QTransform t;
    t.rotate(clockwise ? 90 : 270);
    QImage dest = source.transformed(t);
    if (dest.isNull() && !source.isNull())
        throw VbException(kOutOfMemory, QStringLiteral("Out of memory"));
    return dest;
}

void RotatePicture(const QImage& Source, QImage& Dest, float& Angle, bool Clockwise)
{
    if (Clockwise)
        Angle = 360.0f - Angle;
    const bool quarter = Angle == 90.0f || Angle == 270.0f;
    const bool quarterClockwise = Angle == 270.0f; // y points down: positive turns anticlockwise
    Angle = float(Angle * (3.14159265358979 / 180.0));
    if (quarter) {
        Dest = QuarterTurn(Source, quarterClockwise);
        return;
    }
    QImage src = Source.convertToFormat(QImage::Format_RGB32);
    if (Dest.format() != QImage::Format_RGB32 && Dest.format() != QImage::Format_ARGB32)
        Dest = Dest.convertToFormat(QImage::Format_RGB32);
    if (src.isNull() || Dest.isNull())
        throw VbException(kOutOfMemory, QStringLiteral("Out of memory"));
    rotateByMapping(src, Dest, Angle);
}

void applyEffect(int32_t Kind, QImage& Target, QImage& Work, const QColor& background)
{
    try {
        Work = Target;
        QImage result;
        switch (Kind) {
        case effFlipHorizontal: result = Work.mirrored(true, false); break;
        case effFlipVertical: result = Work.mirrored(false, true); break;
        case effResize:
            result =
                Work.scaled(ResizedSize(Work.size(), ScaleX, ScaleY), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            break;
        case effRotate:
            if (RotateAngle == 180.0f) {
                result = Work.mirrored(true, true);
            } else {
                const float turn = RotateClockwise ? 360.0f - RotateAngle : RotateAngle;
                if (turn != 90.0f && turn != 270.0f) {
                    // The uncovered corners show the background.
                    result = QImage(Work.size(), QImage::Format_RGB32);
                    if (!result.isNull())
                        result.fill(background);
                }
                RotatePicture(Work, result, RotateAngle, RotateClockwise);
            }
            break;
        case effInvert:
            // 255 - c on every channel, whatever the surface's background.
            result = Work.copy();
            if (!result.isNull())
                result.invertPixels(QImage::InvertRgb);
            break;
        default: return;
        }
        result = checked(std::move(result));
        if (result.format() != Target.format() && !Target.isNull())
            result = checked(result.convertToFormat(Target.format()));
        Target = std::move(result);
    } catch (const std::bad_alloc&) {
        throw VbException(kOutOfMemory, QStringLiteral("Out of memory"));
    }
}

bool ApplyEffect(int32_t Kind, QImage& Target, QImage& Work, const QColor& background)
{
    try {
        applyEffect(Kind, Target, Work, background);
        return true;
    } catch (const VbException& e) {
        ShowPaintError(kPaintErrorText, e.description());
    } catch (const std::exception& e) {
        ShowPaintError(kPaintErrorText, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace mdlEffect
