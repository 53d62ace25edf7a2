#pragma once
#include <QString>

// True when a printer named exactly "Adobe PDF" exists; otherwise shows the
// missing-printer message and answers false.
bool IsAdobePDFPrinterInstalled();

// The seven lines of the missing-printer message.
QString MissingPdfPrinterMessage();
