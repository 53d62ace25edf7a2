#pragma once
// The geometric effects of the paint editor: flips, resize, rotation and
// inversion, done on pictures without any window.

#include <QColor>
#include <QImage>
#include <QSize>

namespace mdlEffect {

enum EffectKind : int32_t {
    effFlipHorizontal = 0,
    effFlipVertical = 1,
    effResize = 2,
    effRotate = 3,
    effInvert = 4,
};

// Effect settings; they keep their values between calls.
extern float ScaleX;         // horizontal factor of a resize (1.0 = unchanged)
extern float ScaleY;         // vertical factor of a resize
extern bool RotateClockwise; // direction of a rotation
extern float RotateAngle;    // rotation in degrees; RotatePicture rewrites it

// The largest outer size a resize may produce, in twips.
constexpr double kResizeLimitTwips = 50000.0;

// True when a resize of a picture of the given pixel size by ratio stays
// within the limit on both sides (equality passes).
bool ResizeGuardPasses(QSize pixels, float ratio);

// The size a resize by ScaleX, ScaleY gives (nearest whole pixels, at least 1).
QSize ResizedSize(QSize pixels, float scaleX, float scaleY);

// Applies one effect kind to Target with the current settings. Work receives
// the copy of Target's picture the effect reads from; background is the
// colour of Target's uncovered parts (corners of a rotation). On failure
// Target keeps its picture and a VbException is thrown.
void applyEffect(int32_t Kind, QImage& Target, QImage& Work, const QColor& background = Qt::white);

// As applyEffect, but a failure shows the paint error message with the
// error's description; returns whether the effect was applied.
bool ApplyEffect(int32_t Kind, QImage& Target, QImage& Work, const QColor& background = Qt::white);

// Rotates Source into Dest by Angle degrees (anticlockwise as seen unless
// Clockwise). Angle is rewritten: to 360 - Angle when clockwise, then to
// radians. Quarter turns give a picture with width and height exchanged and
// every pixel kept; other angles keep Dest's size and leave the corners that
// have no source in Dest's present colour.
void RotatePicture(const QImage& Source, QImage& Dest, float& Angle, bool Clockwise);

// Exact quarter turns: clockwise D(x, y) = S(y, H - 1 - x).
QImage QuarterTurn(const QImage& source, bool clockwise);

} // namespace mdlEffect
