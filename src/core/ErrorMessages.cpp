#include "core/ErrorMessages.h"

#include "platform/FileSystem.h"
#include "platform/prompts/Prompts.h"
#include "platform/word/Word.h"

namespace {

// The failures told apart; any other number shows "Error n: description".
struct KnownFailure {
    long number;
    QString AutomationTexts::*text;
    bool withFile;
    bool withNumber;
    int style;
    const char* title; // null: the main caption
};

const KnownFailure kKnownFailures[] = {
    {word::err::CannotCreate, &AutomationTexts::notInstalled, false, true, vbOKOnly, nullptr},
    {word::err::FileMissing, &AutomationTexts::fileMissing, true, true, vbOKOnly, nullptr},
    {word::err::DistillerMissing, &AutomationTexts::noDistiller, false, false, vbCritical, "ERROR"},
};

} // namespace

void ShowAutomationError(const VbError& error, const QString& fileName, const AutomationTexts& texts)
{
    if (error.ok())
        return;
    const QString n = QString::number(error.Number);
    for (const KnownFailure& known : kKnownFailures) {
        if (known.number != error.Number)
            continue;
        QString text = texts.*known.text;
        if (known.withFile)
            text += fileName;
        if (known.withNumber)
            text += QStringLiteral(" Error Number: ") + n;
        prompts::MsgBox(text, known.style, known.title ? QString::fromLatin1(known.title) : QString());
        return;
    }
    prompts::MsgBox(QStringLiteral("Error ") + n + QStringLiteral(": ") + error.Description, vbCritical,
                    texts.otherTitle);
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
