#include "platform/printers/Printers.h"

#include <QPrinterInfo>

namespace platform {

namespace {
class SystemPrinters : public Printers {
public:
    QStringList names() override
    {
        QStringList names = QPrinterInfo::availablePrinterNames();
        if (!names.contains(kBuiltInPdfPrinter))
            names << kBuiltInPdfPrinter;
        return names;
    }
};
} // namespace

Printers& Printers::real()
{
    static SystemPrinters printers;
    return printers;
}

QStringList printerNames()
{
    return Printers::current().names();
}

} // namespace platform
