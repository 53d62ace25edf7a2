#include "documents/PdfConversion.h"

#include "core/AppState.h"
#include "core/ErrorMessages.h"
#include "documents/PdfPrinterCheck.h"
#include "platform/prompts/Prompts.h"

void mnuWordtoPDF_Click()
{
    static const AutomationTexts kConvertTexts{
        QStringLiteral("Microsoft Word is not installed or is not function right."),
        QStringLiteral("File does not exist: "), QStringLiteral("Acrobat Distiller not found"),
        QStringLiteral("Module1.Pagrex")};
    if (!IsAdobePDFPrinterInstalled())
        return;
    const auto file = prompts::OpenFile(QStringLiteral("Open"), QStringLiteral("Word Files (*.doc)"),
                                        gBaseDirectory + QLatin1Char('/') + gProjectName);
    if (!file || file->isEmpty())
        return;
    try {
        auto app = word::Application::CreateObject(QStringLiteral("word.application"));
        app->SetVisible(true);
        word::DocumentPtr doc = app->Documents().Open(*file, true);
        prompts::MsgBox(
            QStringLiteral("If the file you are creating is already open elsewhere, Microsoft Word ")
                + QStringLiteral("\r\n") + QStringLiteral("and Adobe PDF will generate a share violation error.")
                + QStringLiteral("\r\n\r\n")
                + QStringLiteral("So either close all Word and Adobe applications now(this is recommended).")
                + QStringLiteral("\r\n") + QStringLiteral("Or, close them if they are open with the file.")
                + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Please click the 'Save' button when it prompts, but do NOT click on ")
                + QStringLiteral("\r\n")
                + QStringLiteral("anything else during generating PDF to avoid to see rather confusing ")
                + QStringLiteral("\r\n") + QStringLiteral("'Retry' message."),
            vbOKOnly | vbExclamation, QStringLiteral("Please Close Microsoft Word and Adobe Applications"));
        ConvertWordToPdf(*app, doc);
    } catch (const VbException& e) {
        ShowAutomationError(e.error(), QString(), kConvertTexts);
    } catch (const std::exception& e) {
        ShowAutomationError(VbError{51, QString::fromLocal8Bit(e.what())}, QString(), kConvertTexts);
    }
}
