#include "mainwindow/frmAbout.h"

#include "core/AppState.h"
#include "core/SharedRoutines.h"
#include "platform/Shell.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kTpp = 15;

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / kTpp, top / kTpp, width / kTpp, height / kTpp);
}

} // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Pagrex"));
    setModal(true);
    setFixedSize(6090 / kTpp, 4725 / kTpp);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    placeTw(picIcon, 240, 240, 540, 540);
    QIcon icon = owner ? owner->window()->windowIcon() : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    placeTw(lblTitle, 1050, 240, 4095, 255);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    placeTw(lblVersion, 1035, 585, 4095, 255);

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTw(lblDescription, 1050, 1125, 4845, 2400);
    lblDescription->setText(
        QStringLiteral("Takes screen shots of single windows, regions, the whole desktop or a series of "
                       "steps, lets you mark and annotate them, and turns them with their titles and notes "
                       "into HTML, Word and PDF documents."));

    // The etched separator: a grey line with a white one below it.
    Line1_1 = new QFrame(this);
    Line1_1->setObjectName(QStringLiteral("Line1(1)"));
    Line1_1->setStyleSheet(QStringLiteral("background-color: #808080;"));
    placeTw(Line1_1, 84, 3705, 5710, 15);
    Line1_0 = new QFrame(this);
    Line1_0->setObjectName(QStringLiteral("Line1(0)"));
    Line1_0->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    placeTw(Line1_0, 84, 3720, 5710, 15);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);
    placeTw(cmdSysInfo, 2925, 3915, 1452, 345);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    placeTw(cmdOK, 4410, 3915, 1467, 345);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });

    Form_Load();
}

void frmAbout::ShowModal(QWidget* owner)
{
    frmAbout box(owner);
    box.exec();
}

void frmAbout::Form_Load()
{
    move(0, 0);
    ApplyResourceCaptions(this);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision));
    lblTitle->setText(gMainCaption.isEmpty() ? QStringLiteral("Pagrex") : gMainCaption);
}

void frmAbout::cmdOK_Click()
{
    // Esc (reject) closes the box the same way.
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    using namespace registry;
    QString program;
    const auto path = GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                  QStringLiteral("PATH"));
    if (path.first) {
        program = path.second;
    } else {
        const auto folder = GetKeyValue(
            HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
        const QString file = folder.second + QStringLiteral("/MSINFO32.EXE");
        if (folder.first && FileExists(file))
            program = file;
    }
    if (!program.isEmpty() && platform::startProgram(program))
        return;
    prompts::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly,
                    QStringLiteral("Pagrex"));
}

std::pair<bool, QString> frmAbout::GetKeyValue(registry::HKEY root, const QString& keyPath, const QString& valueName)
{
    using namespace registry;
    const auto key = RegKey::open(root, keyPath);
    if (!key)
        return {false, QString()};
    const auto value = key->value(valueName);
    // The value is read into a buffer of 1024 characters.
    if (!value)
        return {false, QString()};
    const bool text = value->type == REG_SZ || value->type == REG_EXPAND_SZ;
    if ((text ? int(value->text.size()) + 1 : value->dataSize()) > 1024)
        return {false, QString()};
    switch (value->type) {
    case REG_SZ: {
        const qsizetype nul = value->text.indexOf(QChar(0));
        return {true, nul < 0 ? value->text : value->text.left(nul)};
    }
    case REG_DWORD: return {true, QString::number(value->number)};
    default: return {true, QString()};
    }
}
