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
void ShowPaintError(int kind, const QString& text = QString());
bool ConfirmClearReadOnly(const QString& path);
