#include "documents/DocumentCommands.h"

#include "documents/WordDocuments.h"

#include "core/AppState.h"
#include "core/SharedRoutines.h"
#include "documents/HtmlDocuments.h"
#include "mainwindow/frmBrowser.h"
#include "mainwindow/frmMain.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QComboBox>

namespace {

const QString CRLF = QStringLiteral("\r\n");

void setHourglass()
{
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void openBrowserTab(DocumentHost& host)
{
    TabForm* form = host.newBrowser();
    host.addTab(form, QStringLiteral("Contents"));
    form->show();
}

// The Open dialog of the two open commands; empty when cancelled.
QString chooseFile(const QString& filter)
{
    const QString folder = gProjectDir.trimmed().isEmpty() ? gBaseDirectory : gProjectDir;
    return prompts::OpenFile(QStringLiteral("Open"), filter, folder).value_or(QString());
}

void refreshProject(DocumentHost& host)
{
    if (!host.projectBox()->currentText().trimmed().isEmpty())
        host.CheckProjectDir();
}

// The commands as the main window runs them.
class MainDocumentHost : public DocumentHost {
public:
    QComboBox* projectBox() override { return gMainForm->cmbProj; }
    bool CheckProjectDir() override { return gMainForm->CheckProjectDir(); }
    bool BackupOldDocuments(const QString& kind) override { return gMainForm->BackupOldDocuments(kind); }
    void addTab(TabForm* form, const QString& caption) override { gMainForm->addTab(form, caption); }
};

} // namespace

bool DocumentHost::GenerateHTML(const QString& projectName)
{
    return ::GenerateHTML(projectName);
}

bool DocumentHost::GenerateWord(const QString& projectName)
{
    return ::GenerateWord(projectName);
}

TabForm* DocumentHost::newBrowser()
{
    return new frmBrowser;
}

namespace documents {

void mnuCreateHTML_Click(DocumentHost& host)
{
    QComboBox* box = host.projectBox();
    if (box->currentText().trimmed().isEmpty() || !IsInList(box, gProjectName)) {
        prompts::MsgBox(QStringLiteral("Pagrex can only generate HTML document for an existing project. ") + CRLF
                            + QStringLiteral("Please select a project from the pink dropdown list."),
                        vbOKOnly, QStringLiteral("Please select a project"));
        return;
    }
    if (!host.CheckProjectDir())
        return;
    setHourglass();
    switch (gFinalDocumentFormat) {
    case 0: GenerateHTMLDocs(host); break;
    case 1: GenerateWordDocs(host); break;
    case 2: {
        const int answer = prompts::MsgBox(
            QStringLiteral("Generate HTML format or Microsoft Word format documents?") + CRLF + CRLF
                + QStringLiteral("Click Yes for HTML format.") + CRLF + QStringLiteral("Click No for Word Format.")
                + CRLF + QStringLiteral("Note: If you want a PDF file be created, you will need") + CRLF
                + QStringLiteral("its Microsoft Word file be created first."),
            vbYesNo | vbQuestion, QStringLiteral("Generate HTML document?"));
        if (answer == vbYes)
            GenerateHTMLDocs(host);
        else
            GenerateWordDocs(host);
        break;
    }
    case 3:
        GenerateHTMLDocs(host);
        GenerateWordDocs(host);
        break;
    default: break;
    }
    SetDefaultMousePointer();
}

void GenerateHTMLDocs(DocumentHost& host)
{
    host.BackupOldDocuments(QStringLiteral("HTML"));
    if (!host.GenerateHTML(gProjectName))
        return;
    if (gShowLessMessage == 0) {
        prompts::MsgBox(QStringLiteral("HTML pages created for this project are in ") + CRLF + gProjectDir + CRLF + CRLF
                        + QStringLiteral("The file names end with .htm"));
    }
    gBrowserLocalFile = true;
    openBrowserTab(host);
}

void GenerateWordDocs(DocumentHost& host)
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
    host.BackupOldDocuments(QStringLiteral("Word"));
    host.GenerateWord(gProjectName);
}

void mnuIndexPage_Click(DocumentHost& host)
{
    refreshProject(host);
    const QString file = chooseFile(QStringLiteral("HTM Files (*.htm)"));
    if (file.isEmpty())
        return;
    gBrowserFile = file;
    gBrowserLocalFile = true;
    openBrowserTab(host);
}

void mnuViewWord_Click(DocumentHost& host)
{
    refreshProject(host);
    const QString file = chooseFile(QStringLiteral("Word, PDF Files (*.doc *.pdf)"));
    if (!file.isEmpty())
        ShellOpenFile(file);
}

DocumentHost& mainHost()
{
    static MainDocumentHost host;
    return host;
}

} // namespace documents
