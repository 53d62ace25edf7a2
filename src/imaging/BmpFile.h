#pragma once
// Shot files: uncompressed Windows bitmaps. The writer turns a 32-bit picture
// into a 24-bit bottom-up file in one pass, byte for byte what Qt's BMP
// writer gives; the reader reads 24-bit uncompressed files (bottom-up or
// top-down) in one pass. Other pictures and files go through Qt.

#include <QIODevice>
#include <QImage>
#include <QString>

// Writes pic as a BMP file into out, checking every write.
bool WriteBmp(const QImage& pic, QIODevice& out);

// Writes pic to path, complete or not at all (a temporary file renamed when
// every byte is written). False when the picture is null or a write fails.
bool SaveBmp(const QImage& pic, const QString& path);

// The picture in the file (Format_RGB32 for a 24-bit file); a null
// image when the file is missing or no picture, or when its header declares
// more than twice the pixel data the file holds. Missing rows of a file cut
// short by less are black.
QImage LoadBmp(const QString& path);
