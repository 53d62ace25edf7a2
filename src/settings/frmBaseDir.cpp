#include "settings/frmBaseDir.h"

#include "core/AppState.h"
#include "core/Options.h"
#include "core/SharedRoutines.h"
#include "platform/IniFile.h"
#include "platform/prompts/Prompts.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int px(int twips) { return twips / 15; }
}

frmBaseDir::frmBaseDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBaseDir"));
    setWindowTitle(QStringLiteral("Select Base Directory"));
    setModal(true);
    setFixedSize(px(6180), px(3330));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral(
        "Please select a directory as base director. All your Pagrex projects will based on the base directory. "
        "For example, if base directory is c:\\Pagrex, and if you have a project named as myProjOne, then your "
        "project myProjOne will reside at c:\\Pagrex\\myProjOne. All files of the project will store at "
        "c:\\Pagrex\\myProjOne."));
    Label1->setGeometry(px(300), px(180), px(5565), px(1575));

    Label3 = new QLabel(QStringLiteral("Base Directory:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(px(375), px(1875), px(1215), px(240));

    lblBaseDir = new QLabel(this);
    lblBaseDir->setObjectName(QStringLiteral("lblBaseDir"));
    lblBaseDir->setGeometry(px(300), px(2175), px(5565), px(240));
    lblBaseDir->setFrameShape(QFrame::Panel);
    lblBaseDir->setFrameShadow(QFrame::Sunken);
    lblBaseDir->setToolTip(
        QStringLiteral("You cannot type in the path, please click 'Browse' button to select a directory"));

    cmdBrowse = new QPushButton(QStringLiteral("&Browse"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setGeometry(px(4875), px(2550), px(990), px(315));
    cmdBrowse->setToolTip(QStringLiteral("Select a directory"));
    cmdBrowse->setAutoDefault(false);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
}

void frmBaseDir::cmdBrowse_Click()
{
    // 1. and 2.
    const QString folder = BrowseForFolder(this, QStringLiteral("Select a Folder"));
    lblBaseDir->setText(folder);
    gBaseDirectory = folder;
    // 3.
    if (!folder.isEmpty() && FolderExists(folder)) {
        WriteIni(gIniFile, QLatin1String(kSectionOptions), QStringLiteral("BaseDirectory"), gBaseDirectory);
        accept();
        return;
    }
    // 4.
    prompts::MsgBox(folder + QStringLiteral("\r\n") + QStringLiteral("is not exist. Please select an existing directory."),
                    vbOKOnly, QStringLiteral("Pagrex"));
}
