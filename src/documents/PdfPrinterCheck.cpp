#include "documents/PdfPrinterCheck.h"

#include "platform/printers/Printers.h"
#include "platform/prompts/Prompts.h"

QString MissingPdfPrinterMessage()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Your computer does not have an 'Adobe PDF Printer' installed.") + crlf
           + QStringLiteral("Without this 'printer', Pagrex cannot convert Word files to") + crlf
           + QStringLiteral("Adobe PDF files. 'Adobe PDF Printer' is a small software,") + crlf
           + QStringLiteral("provided by Adobe. It can be used to convert Word to PDF file.") + crlf
           + QStringLiteral("To download Adobe Acrobat 5.0 or a later version, which will") + crlf
           + QStringLiteral("automatically install this 'printer' for you, please visit") + crlf
           + QStringLiteral("http://www.adobe.com.");
}

bool IsAdobePDFPrinterInstalled()
{
    for (const QString& name : platform::printerNames())
        if (name == platform::kBuiltInPdfPrinter)
            return true;
    prompts::MsgBox(MissingPdfPrinterMessage(), vbOKOnly, QString());
    return false;
}
