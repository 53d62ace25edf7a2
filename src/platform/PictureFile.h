#pragma once
// The one way the program reads a picture file, whoever shows or uses it.

#include <QImage>
#include <QString>

namespace platform {

// The picture in the file; a null image when the file is missing or no
// picture, or when it declares far more pixels than its data can describe:
// an uncompressed bitmap whose rows are more than four times what the file holds
// after its headers, or a run-length bitmap (RLE4, RLE8) with more pixels
// than its runs of at most 255 pixels in two bytes each can give. The parts
// of a bitmap its file does not hold (rows cut off, pixels a run-length file
// skips) are black. 24-bit bitmaps and run-length bitmaps come as
// Format_RGB32; other pictures as Qt's reader gives them (Qt's readers of
// the other formats refuse a file cut short or fill what it lacks). why, when
// given, gets the reason of a null image.
QImage ReadPictureFile(const QString& path, QString* why = nullptr);

} // namespace platform
