#pragma once
// The shared messages for failures of the word processor, the PDF printer
// and the image engine.

#include "base/VbError.h"
#include <QString>

void ShowAutomationError(const VbError& error, const QString& fileName);
void ShowPaintError(int kind, const QString& text = QString());
bool ConfirmClearReadOnly(const QString& path);
