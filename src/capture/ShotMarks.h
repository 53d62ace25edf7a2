#pragma once
// Marks drawn into the shot files when a capture stops: the pointer where
// the button was released and the "Right Click" mark of a pending right click.

#include "capture/ShotTable.h"

#include <QColor>
#include <QImage>
#include <cstdint>

// The colour numbers of the options MouseBorderColor and MouseInsideColor.
int32_t MouseBorderColorValue(int16_t option);
int32_t MouseInsideColorValue(int16_t option);

// Marks every shot of gShots (rows 1 to the last). A shot file that cannot
// be read or written is skipped; the others are still marked.
void DrawMarksOnAllShots();
// Marks the shot of one row; false when its file could not be read or written.
bool DrawMouseOnShot(int16_t row, int32_t insideColor, int32_t borderColor);
// The same for a row of another shot table (a capture finished later).
bool DrawMouseOnShot(ShotTable& shots, int row, int32_t insideColor, int32_t borderColor);

// The marks themselves, on a picture.
void DrawPointerMark(QImage& picture, int32_t x, int32_t y, const QColor& inside, const QColor& border,
                     bool systemShape);
void DrawRightClickMark(QImage& picture, int32_t x, int32_t y, const QColor& inside, const QColor& border);
