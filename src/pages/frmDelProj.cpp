#include "pages/frmDelProj.h"

#include "base/Twips.h"

#include "base/ErrorTrap.h"
#include "core/AppState.h"
#include "core/PageTable.h"
#include "pages/ProjectDeletion.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/prompts/Prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <exception>
#include <utility>

namespace {
const QString CRLF = QStringLiteral("\r\n");

void showCanceled()
{
    prompts::MsgBox(QStringLiteral("Canceled."), vbOKOnly, QString());
}

// No failure leaves a button's handler: it is shown and the dialog goes on.
template <typename F>
void guarded(F&& f)
{
    TrapShowingText(std::forward<F>(f), [](const QString& text) { prompts::MsgBox(text, vbOKOnly, QString()); });
}
} // namespace

frmDelProj::frmDelProj(QComboBox* mainProjectBox, QWidget* parent) : QDialog(parent), m_mainBox(mainProjectBox)
{
    setObjectName(QStringLiteral("frmDelProj"));
    setWindowTitle(QStringLiteral("Pagrex"));
    setModal(true);
    resize(TwipsToPixelsTruncated(7200), TwipsToPixelsTruncated(4400));

    Label1 = new QLabel(
        QStringLiteral("To delete a project, select a project from the list, then click the 'Delete' button. "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(TwipsToPixelsTruncated(240), TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(6700),
                        TwipsToPixelsTruncated(450));

    cmbProj = new QComboBox(this);
    cmbProj->setObjectName(QStringLiteral("cmbProj"));
    cmbProj->setEditable(true);
    cmbProj->setInsertPolicy(QComboBox::NoInsert);
    cmbProj->setToolTip(QStringLiteral("Do not type in, select a project from the list."));
    cmbProj->setGeometry(TwipsToPixelsTruncated(240), TwipsToPixelsTruncated(640), TwipsToPixelsTruncated(4200),
                         TwipsToPixelsTruncated(330));

    auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    cmdDelete =
        button("cmdDelete", QStringLiteral("&Delete"), QStringLiteral("Delete the selected project from the database"));
    cmdDelAll = button("cmdDelAll", QStringLiteral("Delete &All Projects"),
                       QStringLiteral("Delete the selected project from the database"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    cmdClose = button("cmdClose", QStringLiteral("Clo&se"), QStringLiteral("Close this window"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QStringLiteral("Help"));
    cmdDelete->setGeometry(TwipsToPixelsTruncated(4600), TwipsToPixelsTruncated(620), TwipsToPixelsTruncated(1100),
                           TwipsToPixelsTruncated(360));
    cmdDelAll->setGeometry(TwipsToPixelsTruncated(240), TwipsToPixelsTruncated(1080), TwipsToPixelsTruncated(2000),
                           TwipsToPixelsTruncated(360));
    cmdCancel->setGeometry(TwipsToPixelsTruncated(2400), TwipsToPixelsTruncated(1080), TwipsToPixelsTruncated(1100),
                           TwipsToPixelsTruncated(360));
    cmdClose->setGeometry(TwipsToPixelsTruncated(3600), TwipsToPixelsTruncated(1080), TwipsToPixelsTruncated(1100),
                          TwipsToPixelsTruncated(360));
    cmdHelp->setGeometry(TwipsToPixelsTruncated(4800), TwipsToPixelsTruncated(1080), TwipsToPixelsTruncated(1100),
                         TwipsToPixelsTruncated(360));

    Label2 = new QLabel(
        QStringLiteral(
            "Pagrex will try to rename the deleted project's file directory to \"oldDirPath_del_timeStamp\", "
            "where timeStamp is a string with the current date and time. For example, it may try to rename "
            "\"c:\\Pagrex\\oracleUpgrade3\" to \"c:\\Pagrex\\oracleUpgrade3_del_Mar21134302\" if the deletion "
            "was done at March 21, 13:43:02PM. If you delete all projects, Pagrex will try to rename the base "
            "directory, then re-create it. So, you know that its database entries have been removed. Before "
            "deleting any project, make sure that you close all applications that may be using the file "
            "directories, such as Word/Windows Explorer, if they hold a file or a directory within the one that "
            "you are going to rename, it will fail to be renamed."),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(TwipsToPixelsTruncated(240), TwipsToPixelsTruncated(1560), TwipsToPixelsTruncated(6700),
                        TwipsToPixelsTruncated(2600));

    connect(cmdDelete, &QPushButton::clicked, this, [this] { guarded([this] { cmdDelete_Click(); }); });
    connect(cmdDelAll, &QPushButton::clicked, this, [this] { guarded([this] { cmdDelAll_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { guarded([this] { cmdHelp_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { guarded([this] { cmdCancel_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { guarded([this] { cmdClose_Click(); }); });

    Form_Load();
}

void frmDelProj::Form_Load()
{
    PageTable::fillProjectNames(cmbProj);
    // Nothing is chosen until the user picks a project.
    cmbProj->setCurrentIndex(-1);
    cmbProj->setEditText(QString());
}

void frmDelProj::clearRememberedProject()
{
    WriteIni(gIniFile, QStringLiteral("Options"), QStringLiteral("ProjectName"), QString());
}

void frmDelProj::cmdDelete_Click()
{
    // 1.
    const QString name = cmbProj->currentText().trimmed();
    if (name.isEmpty())
        return;
    // 2.
    if (prompts::MsgBox(QStringLiteral("Delete project") + CRLF + name + CRLF + QStringLiteral("Are you sure?"),
                        vbYesNo, QString())
        != vbYes) {
        showCanceled();
        return;
    }
    // 3.
    const QString folder = PageTable::firstProjectDirectory(name);
    // The folder moves first: a failed move deletes no row and keeps the
    // remembered project.
    QString moved;
    if (!folder.isEmpty() && gFSO.FolderExists(folder) && !ProjectDeletion::HoldsProgramFolders(folder)) {
        const QString newName = ProjectDeletion::DeletedFolderName(folder, ProjectDeletion::CurrentTime());
        if (!ProjectDeletion::RenameFolder(folder, newName)) {
            prompts::MsgBox(ProjectDeletion::RenameFailedText(folder, newName), vbOKOnly, QString());
            return;
        }
        moved = newName;
    }
    // 4. A failed deletion leaves the folder where the rows say it is.
    if (!PageTable::deleteProjectRows(name)) {
        if (!moved.isEmpty())
            ProjectDeletion::RenameFolder(moved, folder);
        prompts::MsgBox(QStringLiteral("Unable to delete project ") + name + QStringLiteral(" from the database."),
                        vbOKOnly | vbExclamation, QString());
        return;
    }
    // 5.
    if (m_mainBox) {
        const int at = m_mainBox->findText(name, Qt::MatchExactly);
        if (at >= 0) {
            // The box's text stays as it was; only the entry goes.
            const QString text = m_mainBox->currentText();
            const QSignalBlocker block(m_mainBox);
            m_mainBox->removeItem(at);
            m_mainBox->setEditText(text);
        }
    }
    // 6.
    if (cmbProj->currentText().trimmed() == name)
        cmbProj->setEditText(QString());
    {
        const QString text = cmbProj->currentText();
        PageTable::fillProjectNames(cmbProj);
        cmbProj->setCurrentIndex(-1);
        cmbProj->setEditText(text);
    }
    // 8.
    try {
        clearRememberedProject();
    } catch (const std::exception& e) {
        prompts::MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly, QString());
    }
}

void frmDelProj::cmdDelAll_Click()
{
    try {
        // 1.
        if (prompts::MsgBox(QStringLiteral("Delete ALL projects!") + CRLF + CRLF + QStringLiteral("Are you sure?"),
                            vbYesNo | vbExclamation, QString())
            != vbYes) {
            showCanceled();
            return;
        }
        // The base directory moves first (never when it holds the program's
        // folder): a failed move deletes no row.
        const QString base = gBaseDirectory;
        const bool exists = !base.isEmpty() && gFSO.FolderExists(base);
        const bool kept = exists && ProjectDeletion::HoldsProgramFolder(base);
        QString moved;
        if (exists && !kept) {
            const QString newName = ProjectDeletion::DeletedFolderName(base, ProjectDeletion::CurrentTime());
            if (!ProjectDeletion::RenameFolder(base, newName)) {
                prompts::MsgBox(ProjectDeletion::RenameFailedText(base, newName), vbOKOnly, QString());
                return;
            }
            moved = newName;
        }
        // 2. A failed deletion moves nothing.
        if (!PageTable::deleteAllRows()) {
            if (!moved.isEmpty())
                ProjectDeletion::RenameFolder(moved, base);
            prompts::MsgBox(QStringLiteral("Unable to delete the projects from the database."),
                            vbOKOnly | vbExclamation, QString());
            return;
        }
        // 3.
        cmbProj->clear();
        cmbProj->setEditText(QString());
        // 4.
        if (!moved.isEmpty())
            gFSO.CreateFolder(base);
        // 5.
        clearRememberedProject();
        // The rename is how the user knows the rows went; without it, say so.
        if (kept)
            prompts::MsgBox(ProjectDeletion::BaseKeptText(base), vbOKOnly, QString());
    } catch (const std::exception& e) {
        prompts::MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly, QString());
    }
}

void frmDelProj::cmdHelp_Click()
{
    static const char* const lines[] = {
        "Select a project from the list, click 'Delete' button, the project will be ",
        "removed from the database. ",
        "It will also rename the project file directory.",
        "Pagrex will try to rename the deleted project's file directory to ",
        "'oldDirPath_del_timeStamp', where timeStamp is a string with current date and",
        "time. For example, it may try to rename 'c:\\Pagrex\\oracleUpgrade3' to ",
        "'c:\\Pagrex\\oracleUpgrade3_del_Mar21134302' when the delete was done at ",
        "March 21, 13:43:02PM. If you delete all projects, Pagrex will try to rename",
        "the base directory, then re-create it. So, you know that its database entries ",
        "have been removed. Before deleting any project, make sure that you close all ",
        "applications that may use the file directories, such as Word, Window Explorer, ",
        "if they hold a file or a directory within the one you are going to rename, it ",
        "will fail to be renamed.",
    };
    QStringList text;
    for (const char* l : lines)
        text << QString::fromLatin1(l);
    prompts::MsgBox(text.join(CRLF), vbOKOnly, QStringLiteral("How to Delete a Project?"));
}

void frmDelProj::cmdCancel_Click()
{
    close();
}

void frmDelProj::cmdClose_Click()
{
    close();
}
