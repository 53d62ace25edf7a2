#include "documents/PdfConversion.h"

#include "platform/FileSystem.h"

#include <QFileInfo>

QString GetPort(const QString& printerName)
{
    Q_UNUSED(printerName);
    return QString();
}

namespace {

// A free name beside the PDF for keeping the old one until the new one is there.
QString AsideName(const QString& pdf)
{
    QString aside = pdf + QStringLiteral(".old");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = pdf + QStringLiteral(".old") + QString::number(n);
    return aside;
}

} // namespace

void ConvertWordToPdf(word::Application& W, const word::DocumentPtr& D)
{
    const QString oldPrinter = W.ActivePrinter();
    const QString pdf = word::PdfPathFor(D->FullName());
    FileSystem fso; // a file-system object of this step
    QString aside;
    if (fso.FileExists(pdf)) {
        aside = AsideName(pdf);
        fso.MoveFile(pdf, aside);
    }
    try {
        W.SetActivePrinter(word::kPdfPrinterName + QStringLiteral(" on ") + GetPort(word::kPdfPrinterName));
        W.Run(word::kPdfMacroName);
    } catch (...) {
        W.SetActivePrinter(oldPrinter);
        if (!aside.isEmpty()) {
            try {
                if (fso.FileExists(pdf))
                    fso.DeleteFile(pdf, true);
                fso.MoveFile(aside, pdf);
            } catch (const VbException&) {
                // The old PDF stays under its aside name.
            }
        }
        throw;
    }
    W.SetActivePrinter(oldPrinter);
    if (!aside.isEmpty()) {
        try {
            fso.DeleteFile(aside, true);
        } catch (const VbException&) {
            // A left-over copy of the old PDF does no harm.
        }
    }
}
