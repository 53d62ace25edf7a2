#pragma once
// The shared messages for failures of the word processor, the PDF printer
// and the image engine.

#include "base/VbError.h"
#include <QString>

void ShowAutomationError(const VbError& error, const QString& fileName);
// The paint editor's failures: the failure's own text, or a fixed message.
enum PaintErrorKind : int {
    kPaintErrorText = 0,
    kPaintErrorWrite = 1, // "Cannot write to the disk ..."
    kPaintErrorPrint = 2, // "Cannot print the file ..."
    kPaintErrorOpen = 3,  // "Cannot open the file ..."
    kPaintErrorTool = 4,  // "Cannot drawing using the selected tool ..."
};
// Shows the message of a kind (text for kPaintErrorText); any other number
// shows nothing.
void ShowPaintError(int kind, const QString& text = QString());
bool ConfirmClearReadOnly(const QString& path);
