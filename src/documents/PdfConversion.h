#pragma once
// PDF files from Word documents through the word processor's "Adobe PDF"
// printer and its macro.

#include "platform/word/Word.h"

#include <QString>

// The port of a printer; the empty text for any name.
QString GetPort(const QString& printerName);

// Converts document D, open in W, to the PDF beside it (word::PdfPathFor).
// An older PDF there is replaced only once the new one is written; on
// failure it is left as it was. W's active printer is the old one again
// afterwards. Throws VbException on failure.
void ConvertWordToPdf(word::Application& W, const word::DocumentPtr& D);

// The menu command "Convert Word to Adobe PDF File": the user picks a .doc
// file, which is opened in a new visible word processor and converted.
// frmMain's handler calls ::mnuWordtoPDF_Click().
void mnuWordtoPDF_Click();
