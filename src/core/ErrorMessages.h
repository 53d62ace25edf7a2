#pragma once
// The shared messages for failures of the word processor, the PDF printer
// and the image engine.

#include "base/VbError.h"
#include <QString>

// What a caller says when the word processor or the PDF printer fails.
// notInstalled and fileMissing are followed by " Error Number: " and the
// number, fileMissing first by the file's name.
struct AutomationTexts {
    QString notInstalled = QStringLiteral("Microsoft Word is not installed or is not functioning right.");
    QString fileMissing = QStringLiteral("File does not exist: ");
    QString noDistiller = QStringLiteral("Could not find Acrobat Distiller");
    QString otherTitle; // of any other failure; empty: the main caption
};

// Tells a failure of the word processor or the PDF printer (nothing for
// number 0) in the caller's texts.
void ShowAutomationError(const VbError& error, const QString& fileName, const AutomationTexts& texts = {});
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
