#pragma once
// The printers the program can print to: the system's printers and the
// word processor's built-in PDF printer "Adobe PDF".

#include "platform/MachineService.h"

#include <QString>
#include <QStringList>

namespace platform {

inline const QString kBuiltInPdfPrinter = QStringLiteral("Adobe PDF");

// The machine's list of printers.
class Printers : public MachineService<Printers> {
public:
    virtual ~Printers() = default;
    virtual QStringList names() = 0;
    // The system's printers in their order, then the built-in PDF printer
    // (listed once, also when a system printer has that name).
    static Printers& real();
};

// The current service's list.
QStringList printerNames();

} // namespace platform
