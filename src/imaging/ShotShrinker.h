#pragma once
// Shrinking a shot through the hidden paint editor before it is saved.

#include <QImage>
#include <cstdint>

struct ShrunkShot {
    QImage picture;      // the shot as the editor's canvas now holds it
    bool shrunk = false; // false when the size guard refused (picture unchanged)
};

// Puts the shot into the hidden editor's canvas, resizes it by
// bigPicSize percent (ImageEffect kind 2, both directions) and returns the
// canvas's picture (a null shot comes back as it is). A result beyond 50000 twips on either side is refused
// and the shot comes back at its size. The editor is left modified.
ShrunkShot ShrinkShot(const QImage& shot, int16_t bigPicSize);
// The same with the option gBigPicSize.
ShrunkShot ShrinkShot(const QImage& shot);
