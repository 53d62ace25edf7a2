#include "platform/printers/Printers.h"

#include <QPrinterInfo>

namespace platform {

namespace {
std::function<QStringList()>& source()
{
    static std::function<QStringList()> s;
    return s;
}
} // namespace

QStringList printerNames()
{
    if (source())
        return source()();
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (!names.contains(kBuiltInPdfPrinter))
        names << kBuiltInPdfPrinter;
    return names;
}

void setPrinterNamesSource(std::function<QStringList()> s)
{
    source() = std::move(s);
}

} // namespace platform
