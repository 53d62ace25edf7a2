#include "pages/frmBackupDatabase.h"

#include "base/Twips.h"

#include "base/ErrorTrap.h"
#include "core/AppState.h"
#include "pages/DatabaseBackup.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/help/HtmlHelp.h"
#include "platform/prompts/Prompts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString kFilter = QStringLiteral("Database Files (*.db)");

// The dialog's start: the typed name inside the folder.
QString startPath(const QString& folder, const QString& name)
{
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

// No failure leaves a button's handler: it is shown and the dialog goes on.
template <typename F>
void guarded(F&& f)
{
    TrapShowingText(std::forward<F>(f), [](const QString& text) { prompts::MsgBox(text, vbOKOnly, QString()); });
}
} // namespace

frmBackupDatabase::frmBackupDatabase(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackupDatabase"));
    setWindowTitle(QStringLiteral("Pagrex: Backup a Database"));
    setModal(true);
    resize(TwipsToPixelsTruncated(7000), TwipsToPixelsTruncated(4700));

    Frame1 = new QGroupBox(QStringLiteral(" Step 1: Select a Database"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(6700),
                        TwipsToPixelsTruncated(900));
    lblpath = new QLabel(QStringLiteral("No Database Template Selected !"), Frame1);
    lblpath->setObjectName(QStringLiteral("lblpath"));
    lblpath->setTextFormat(Qt::PlainText);
    lblpath->setGeometry(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(360), TwipsToPixelsTruncated(5200),
                         TwipsToPixelsTruncated(400));
    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), Frame1);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("Select a file."));
    cmdBrowse->setGeometry(TwipsToPixelsTruncated(5400), TwipsToPixelsTruncated(330), TwipsToPixelsTruncated(1100),
                           TwipsToPixelsTruncated(400));

    Frame2 = new QGroupBox(QStringLiteral(" Step 2: Save It to a Different Location "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(1140), TwipsToPixelsTruncated(6700),
                        TwipsToPixelsTruncated(2200));
    Label2 = new QLabel(QStringLiteral("Name (see below):"), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral(
        "If you are going to back up db1, and today is 03/15/2003, you may want to name it as db1_03152003, so "
        "you know which database and backed up when."));
    Label2->setGeometry(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(360), TwipsToPixelsTruncated(1700),
                        TwipsToPixelsTruncated(330));
    txtName = new QLineEdit(Frame2);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(TwipsToPixelsTruncated(1860), TwipsToPixelsTruncated(330), TwipsToPixelsTruncated(4600),
                         TwipsToPixelsTruncated(360));
    Label4 = new QLabel(
        QStringLiteral(
            "If you're going to back up Pagrex, and today is 03/15/2003, you may want to name it Pagrex_03152003, so "
            "you know which database it is and when the back up was done."),
        Frame2);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setGeometry(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(800), TwipsToPixelsTruncated(6400),
                        TwipsToPixelsTruncated(700));
    cmdSave = new QPushButton(QStringLiteral("&Select a Location and Save It"), Frame2);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Select a dirctory to save this new database."));
    cmdSave->setGeometry(TwipsToPixelsTruncated(1860), TwipsToPixelsTruncated(1600), TwipsToPixelsTruncated(3200),
                         TwipsToPixelsTruncated(420));

    Label1 = new QLabel(QStringLiteral("The best way to backup your database is to copy the file to a CD/DVD."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(3480), TwipsToPixelsTruncated(6700),
                        TwipsToPixelsTruncated(400));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel and close the window"));
    cmdCancel->setGeometry(TwipsToPixelsTruncated(3600), TwipsToPixelsTruncated(4000), TwipsToPixelsTruncated(1300),
                           TwipsToPixelsTruncated(420));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Help"));
    cmdHelp->setGeometry(TwipsToPixelsTruncated(5100), TwipsToPixelsTruncated(4000), TwipsToPixelsTruncated(1300),
                         TwipsToPixelsTruncated(420));
    for (QPushButton* b : {cmdBrowse, cmdSave, cmdCancel, cmdHelp})
        b->setAutoDefault(false);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { guarded([this] { cmdBrowse_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { guarded([this] { cmdSave_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { guarded([this] { cmdCancel_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { guarded([this] { cmdHelp_Click(); }); });

    Form_Load();
}

void frmBackupDatabase::Form_Load()
{
    const QString path =
        gDbFile.isEmpty() ? QDir(platform::programFolder()).filePath(QStringLiteral("Pagrex.db")) : gDbFile;
    lblpath->setText(path);
    if (!gFSO.FileExists(path))
        prompts::MsgBox(QStringLiteral("Database ") + path + CRLF
                            + QStringLiteral(" does not exist, please select another one."),
                        vbOKOnly, QString());
}

void frmBackupDatabase::cmdBrowse_Click()
{
    const QString name = txtName->text();
    const auto chosen = prompts::OpenFile(QStringLiteral("Open"), kFilter, startPath(platform::programFolder(), name));
    lblpath->setText(chosen ? *chosen : name);
}

void frmBackupDatabase::cmdSave_Click()
{
    // 1.
    const QString name = txtName->text();
    if (name.isEmpty()) {
        prompts::MsgBox(
            QStringLiteral("Please enter a file name. The best file name ") + CRLF
                + QStringLiteral("should combine the database name with today's date, such as Pagrex_03212003."),
            vbOKOnly, QString());
        return;
    }
    // 2. Cancel ends here: nothing is written.
    const auto chosen = prompts::SaveFile(QStringLiteral("Save As"), kFilter, startPath(QDir::homePath(), name));
    if (!chosen)
        return;
    const QString source = lblpath->text();
    const QString destination = *chosen;
    // 3. to 5.
    switch (DatabaseBackup::CopyDatabase(source, destination)) {
    case DatabaseBackup::Result::SourceMissing:
        prompts::MsgBox(source + QStringLiteral(" does not exist, please select another database."),
                        vbOKOnly | vbExclamation, QStringLiteral("File Exists"));
        return;
    case DatabaseBackup::Result::TargetExists:
        prompts::MsgBox(destination + QStringLiteral(" is an existing file, please enter another file name."),
                        vbOKOnly | vbExclamation, QStringLiteral("File Exists"));
        return;
    case DatabaseBackup::Result::Copied:
        prompts::MsgBox(QStringLiteral("The file you selected copied to ") + CRLF + destination + CRLF
                            + QStringLiteral("But, remember, the best way to backup is copy") + CRLF
                            + QStringLiteral("the file to a CD or DVD."),
                        vbOKOnly, QStringLiteral("File Copy Done"));
        close();
        return;
    case DatabaseBackup::Result::Failed:
        prompts::MsgBox(QStringLiteral("Unable to copy the selected file to ") + CRLF + destination,
                        vbOKOnly | vbExclamation, QStringLiteral("File Copy Failed"));
        return;
    }
}

void frmBackupDatabase::cmdCancel_Click()
{
    close();
}

void frmBackupDatabase::cmdHelp_Click()
{
    platform::help::DisplayTopic(this, gHelpFile + QStringLiteral("::/backupDB.htm"));
}
