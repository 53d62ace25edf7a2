#include "core/ErrorMessages.h"

#include "platform/FileSystem.h"
#include "platform/prompts/Prompts.h"

void ShowAutomationError(const VbError& error, const QString& fileName)
{
    const QString n = QString::number(error.Number);
    switch (error.Number) {
    case 0: return;
    case 429:
        prompts::MsgBox(QStringLiteral("Microsoft Word is not installed or is not functioning right. Error Number: ")
                        + n);
        return;
    case 4198:
        prompts::MsgBox(QStringLiteral("File does not exist: ") + fileName + QStringLiteral(" Error Number: ") + n);
        return;
    case 5216:
        prompts::MsgBox(QStringLiteral("Could not find Acrobat Distiller"), vbCritical, QStringLiteral("ERROR"));
        return;
    default:
        prompts::MsgBox(QStringLiteral("Error ") + n + QStringLiteral(": ") + error.Description, vbCritical);
        return;
    }
}

void ShowPaintError(int kind, const QString& text)
{
    static const char* const kMessages[kPaintErrorTool + 1] = {
        nullptr,
        "Cannot write to the disk.\r\n\r\nMake sure the disk is not full or write-protected.",
        "Cannot print the file.\r\n\r\nMake sure the print is ready.",
        "Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file.",
        "Cannot drawing using the selected tool.\r\n\r\nThe needed file may be missing.",
    };
    if (kind < kPaintErrorText || kind > kPaintErrorTool)
        return;
    prompts::MsgBox(kind == kPaintErrorText ? text : QString::fromLatin1(kMessages[kind]), vbCritical);
}

bool ConfirmClearReadOnly(const QString& path)
{
    const int answer = prompts::MsgBox(QStringLiteral("The file is read-only/hidden. ") + QStringLiteral("\r\n")
                                           + QStringLiteral("Are you sure you want to write into the file ")
                                           + QStringLiteral("and remove the read-only/hidden property?"),
                                       vbYesNo | vbQuestion);
    if (answer != vbYes)
        return false;
    gFSO.SetNormalAttributes(path);
    return true;
}
