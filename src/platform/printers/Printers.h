#pragma once
// The printers the program can print to: the system's printers and the
// word processor's built-in PDF printer "Adobe PDF".

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

inline const QString kBuiltInPdfPrinter = QStringLiteral("Adobe PDF");

// The system's printers in their order, then the built-in PDF printer
// (listed once, also when a system printer has that name).
QStringList printerNames();

// Tests replace the list; an empty function restores the real one.
void setPrinterNamesSource(std::function<QStringList()> source);

} // namespace platform
