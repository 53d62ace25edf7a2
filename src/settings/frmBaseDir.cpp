#include "settings/frmBaseDir.h"

#include "base/Twips.h"
#include "core/AppState.h"
#include "core/OptionTable.h"
#include "core/SharedRoutines.h"
#include "platform/TerminationSignals.h"
#include "platform/prompts/Prompts.h"

#include <QLabel>
#include <QPushButton>

frmBaseDir::frmBaseDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBaseDir"));
    setWindowTitle(QStringLiteral("Select Base Directory"));
    setModal(true);
    setFixedSize(TwipsToPixelsTruncated(6180), TwipsToPixelsTruncated(3330));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral(
        "Please select a directory as base director. All your Pagrex projects will based on the base directory. "
        "For example, if base directory is c:\\Pagrex, and if you have a project named as myProjOne, then your "
        "project myProjOne will reside at c:\\Pagrex\\myProjOne. All files of the project will store at "
        "c:\\Pagrex\\myProjOne."));
    Label1->setGeometry(TwipsToPixelsTruncated(300), TwipsToPixelsTruncated(180), TwipsToPixelsTruncated(5565),
                        TwipsToPixelsTruncated(1575));

    Label3 = new QLabel(QStringLiteral("Base Directory:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(TwipsToPixelsTruncated(375), TwipsToPixelsTruncated(1875), TwipsToPixelsTruncated(1215),
                        TwipsToPixelsTruncated(240));

    lblBaseDir = new QLabel(this);
    lblBaseDir->setObjectName(QStringLiteral("lblBaseDir"));
    lblBaseDir->setGeometry(TwipsToPixelsTruncated(300), TwipsToPixelsTruncated(2175), TwipsToPixelsTruncated(5565),
                            TwipsToPixelsTruncated(240));
    lblBaseDir->setFrameShape(QFrame::Panel);
    lblBaseDir->setFrameShadow(QFrame::Sunken);
    lblBaseDir->setToolTip(
        QStringLiteral("You cannot type in the path, please click 'Browse' button to select a directory"));

    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setGeometry(TwipsToPixelsTruncated(4875), TwipsToPixelsTruncated(2550), TwipsToPixelsTruncated(990),
                           TwipsToPixelsTruncated(315));
    cmdBrowse->setToolTip(QStringLiteral("Select a directory"));
    cmdBrowse->setAutoDefault(false);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
}

void frmBaseDir::cmdBrowse_Click()
{
    // 1. and 2.
    const QString folder = BrowseForFolder(this, QStringLiteral("Select a Folder"));
    // A termination signal closed the picker and this dialog: nothing more.
    if (platform::terminationRequested())
        return;
    lblBaseDir->setText(folder);
    gBaseDirectory = folder;
    // 3.
    if (!folder.isEmpty() && FolderExists(folder)) {
        SaveOption(gIniFile, QStringLiteral("BaseDirectory"));
        accept();
        return;
    }
    // 4.
    prompts::MsgBox(folder + QStringLiteral("\r\n")
                        + QStringLiteral("is not exist. Please select an existing directory."),
                    vbOKOnly, QStringLiteral("Pagrex"));
}
