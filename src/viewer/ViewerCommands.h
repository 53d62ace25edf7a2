#pragma once
// The viewer's file work without a window: file lookup, the command-line
// folder, saving as a bitmap, fit-to-page printing, soft deletion and the
// viewer's error messages.

#include "base/VbError.h"
#include "core/ErrorMessages.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>

class QListWidget;
class QPrinter;

namespace viewer {

// The pattern of the viewer's file list.
QString pictureFilePattern();

// Index of the first entry equal to name (both trimmed, case ignored), else -1.
int32_t searchListBox(const QStringList& entries, const QString& name);
int32_t searchListBox(const QListWidget* fileList, const QString& name);

// The folder a command line names, with its final "/" kept; empty when the
// line is empty or has no folder part.
QString commandLineFolder(const QString& commandLine);
// The program's command line (its arguments after the program, joined).
QString programCommandLine();

// Writes the image as a Windows bitmap, whatever the name's extension.
// An existing file is replaced only once the new one is complete.
VbError saveBitmap(const QImage& image, const QString& path);

// Where a picture of that size goes on a printable area of that size:
// at (0, 0), filling the width or the height, proportions kept.
QRectF fitToPage(const QSizeF& picture, const QSizeF& page);
// Sets the orientation by the picture's shape, paints the picture to fit
// the printable area and ends the document. False when any step failed.
bool PrintPictureToFitPage(QPrinter& printer, const QImage& picture);

// The viewer's error table, by the paint editor's kinds (kPaintErrorText
// shows the message; other numbers show nothing).
void ShowErrMessage(int32_t code, const QString& message = QString());

// Soft deletion of a picture file: copies it to path + ".removed"
// (replacing an older copy) and deletes it, then marks its page rows
// "Deleted". Returns false when the command stopped before marking rows
// (no path, answered No, or the copy or the removal failed).
bool SoftDeletePicture(const QString& path);

} // namespace viewer
