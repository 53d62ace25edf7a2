#include "documents/DocumentCommands.h"

#include "documents/WordDocuments.h"

#include "core/AppState.h"
#include "core/ChoiceCodes.h"
#include "core/IMainWindow.h"
#include "core/SharedRoutines.h"
#include "documents/HtmlDocuments.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>

namespace {

const QString CRLF = QStringLiteral("\r\n");

void setHourglass()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// The Open dialog of the two open commands; empty when cancelled.
QString chooseFile(const QString& filter)
{
    const QString folder = gProjectDir.trimmed().isEmpty() ? gBaseDirectory : gProjectDir;
    return prompts::OpenFile(QStringLiteral("Open"), filter, folder).value_or(QString());
}

void refreshProject(IMainWindow& window)
{
    if (!window.projectBoxText().trimmed().isEmpty())
        window.CheckProjectDir();
}

} // namespace

namespace documents {

Generators DefaultGenerators()
{
    return {::GenerateHTML, ::GenerateWord};
}

void mnuCreateHTML_Click(IMainWindow& window, const Generators& generators)
{
    if (window.projectBoxText().trimmed().isEmpty() || !window.projectBoxHas(gProjectName)) {
        prompts::MsgBox(QStringLiteral("Pagrex can only generate HTML document for an existing project. ") + CRLF
                            + QStringLiteral("Please select a project from the pink dropdown list."),
                        vbOKOnly, QStringLiteral("Please select a project"));
        return;
    }
    if (!window.CheckProjectDir())
        return;
    setHourglass();
    switch (gFinalDocumentFormat) {
    case formatHtml: GenerateHTMLDocs(window, generators); break;
    case formatWord: GenerateWordDocs(window, generators); break;
    case formatAsk: {
        const int answer = prompts::MsgBox(
            QStringLiteral("Generate HTML format or Microsoft Word format documents?") + CRLF + CRLF
                + QStringLiteral("Click Yes for HTML format.") + CRLF + QStringLiteral("Click No for Word Format.")
                + CRLF + QStringLiteral("Note: If you want a PDF file be created, you will need") + CRLF
                + QStringLiteral("its Microsoft Word file be created first."),
            vbYesNo | vbQuestion, QStringLiteral("Generate HTML document?"));
        if (answer == vbYes)
            GenerateHTMLDocs(window, generators);
        else
            GenerateWordDocs(window, generators);
        break;
    }
    case formatBoth:
        GenerateHTMLDocs(window, generators);
        GenerateWordDocs(window, generators);
        break;
    default: break;
    }
    SetDefaultMousePointer();
}

void GenerateHTMLDocs(IMainWindow& window, const Generators& generators)
{
    window.BackupOldDocuments(QStringLiteral("HTML"));
    if (!generators.html(gProjectName))
        return;
    if (gShowLessMessage == 0) {
        prompts::MsgBox(QStringLiteral("HTML pages created for this project are in ") + CRLF + gProjectDir + CRLF + CRLF
                        + QStringLiteral("The file names end with .htm"));
    }
    gBrowserLocalFile = true;
    window.openBrowser(QStringLiteral("Contents"));
}

void GenerateWordDocs(IMainWindow& window, const Generators& generators)
{
    if (gAutoConvertWord2PDF == 0) {
        prompts::MsgBox(QStringLiteral("If the file you are creating is already open elsewhere, Microsoft Word ") + CRLF
                            + QStringLiteral("will generate a share violation error.") + CRLF + CRLF
                            + QStringLiteral("So either close all Word applications now (this is recommended).") + CRLF
                            + QStringLiteral("Or, close them if they are open with the current project files."),
                        vbOKOnly | vbExclamation, QStringLiteral("Please Close Microsoft Word"));
    } else {
        prompts::MsgBox(
            QStringLiteral("If the file you are creating is already open elsewhere, Microsoft Word ") + CRLF
                + QStringLiteral("and Adobe PDF will generate a share violation error.") + CRLF + CRLF
                + QStringLiteral("So either close all Word and Adobe applications now(this is recommended).") + CRLF
                + QStringLiteral("Or, close them if they are open with the current project files.") + CRLF + CRLF
                + QStringLiteral("Please click the 'Save' button when it prompts, but do NOT click on ") + CRLF
                + QStringLiteral("anything else during generating PDF to avoid to see rather confusing ") + CRLF
                + QStringLiteral("'Retry' message."),
            vbOKOnly | vbExclamation, QStringLiteral("Please Close Microsoft Word and Adobe Applications"));
    }
    window.BackupOldDocuments(QStringLiteral("Word"));
    generators.word(gProjectName);
}

void mnuIndexPage_Click(IMainWindow& window)
{
    refreshProject(window);
    const QString file = chooseFile(QStringLiteral("HTM Files (*.htm)"));
    if (file.isEmpty())
        return;
    gBrowserFile = file;
    gBrowserLocalFile = true;
    window.openBrowser(QStringLiteral("Contents"));
}

void mnuViewWord_Click(IMainWindow& window)
{
    refreshProject(window);
    const QString file = chooseFile(QStringLiteral("Word, PDF Files (*.doc *.pdf)"));
    if (!file.isEmpty())
        ShellOpenFile(file);
}

} // namespace documents
