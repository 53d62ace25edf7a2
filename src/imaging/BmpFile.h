#pragma once
// Shot files: uncompressed Windows bitmaps. The writer turns a 32-bit picture
// into a 24-bit bottom-up file in one pass, byte for byte what Qt's BMP
// writer gives; other pictures go through Qt. Files are read by
// platform::ReadPictureFile.

#include <QIODevice>
#include <QImage>
#include <QString>

// Writes pic as a BMP file into out, checking every write.
bool WriteBmp(const QImage& pic, QIODevice& out);

// Writes pic to path, complete or not at all (a temporary file renamed when
// every byte is written). False when the picture is null or a write fails.
bool SaveBmp(const QImage& pic, const QString& path);

// Writes pic to path: the file afterwards holds what SaveBmp writes for pic.
// When the file has the headers and size SaveBmp gives pic, only its rows
// from the first to the last that differ from those SaveBmp would write are
// written over, in place, and put on the disk; any other file SaveBmp
// replaces. False when the picture is null or a write fails.
bool SaveBmpChanges(const QImage& pic, const QString& path);
