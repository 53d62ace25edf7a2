#include "viewer/frmText.h"

#include "base/Twips.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/prompts/PromptsDetail.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QString toCrLf(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString fromCrLf(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsToPixelsTruncated(l), TwipsToPixelsTruncated(t), TwipsToPixelsTruncated(w),
                   TwipsToPixelsTruncated(h));
    b->setAutoDefault(false);
    return b;
}
} // namespace

frmText::frmText(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmText"));
    setWindowTitle(QStringLiteral("Add Text Message on Image"));
    setModal(true);
    setFixedSize(TwipsToPixelsTruncated(7515), TwipsToPixelsTruncated(5415));

    text1 = new QPlainTextEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setGeometry(TwipsToPixelsTruncated(150), TwipsToPixelsTruncated(150), TwipsToPixelsTruncated(7155),
                       TwipsToPixelsTruncated(4500));
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdChkSpell = makeButton(this, "cmdChkSpell", QStringLiteral("&Spell Check"), 2925, 4770, 1215, 300);
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("&OK"), 4230, 4770, 975, 300);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("&Cancel"), 5265, 4770, 975, 300);
    cmdHelp = makeButton(this, "cmdHelp", QStringLiteral("&Help"), 6300, 4770, 975, 300);

    Form_Load();

    connect(cmdOK, &QPushButton::clicked, this, &frmText::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmText::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmText::cmdHelp_Click);
    connect(cmdChkSpell, &QPushButton::clicked, this, [this] {
        // A failing check is reported; the text stays as it was.
        try {
            cmdChkSpell_Click();
        } catch (const std::exception& e) {
            prompts::MsgBox(QString::fromLocal8Bit(e.what()), vbCritical, QStringLiteral("Pagrex"));
        }
    });
}

void frmText::Form_Load()
{
    if (gReuseText) {
        gReuseText = false;
        text1->setPlainText(fromCrLf(gTextToDraw));
    } else {
        gTextToDraw.clear();
    }
}

void frmText::cmdOK_Click()
{
    gTextToDraw = toCrLf(text1->toPlainText());
    accept();
}

void frmText::cmdCancel_Click()
{
    gTextToDraw.clear();
    reject();
}

void frmText::cmdHelp_Click()
{
    gHelpWnd = MainWindow().ShowHelpTopic(QStringLiteral("::/notes.htm"), this);
}

void frmText::cmdChkSpell_Click()
{
    if (!MainWindow().wordRegistered()) {
        prompts::MsgBox(QStringLiteral("The Spell Check function is based on Microsoft Office.\r\n"
                                       "Because Microsoft Office is not installed on this PC,\r\n"
                                       "spell check can not be done."),
                        vbOKOnly, QStringLiteral("Pagrex"));
        return;
    }
    if (!text1->toPlainText().isEmpty()) {
        // A failed check leaves the text as it was.
        if (const std::optional<QString> corrected = MainWindow().spellCheck(toCrLf(text1->toPlainText())))
            text1->setPlainText(fromCrLf(*corrected));
    }
    prompts::MsgBox(QStringLiteral("Spell Check Completed"), vbInformation, QStringLiteral("Spell Checker"));
}

QString frmText::ShowModal(QWidget* parent)
{
    frmText dlg(parent);
    if (prompts::detail::useScript()) {
        const QString preload = dlg.text1->toPlainText();
        const std::optional<QString> a = prompts::detail::nextScriptAnswer();
        if (a && a->startsWith(QStringLiteral("TEXT:"))) {
            QString t = a->mid(5);
            t.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            dlg.text1->setPlainText(t);
            dlg.cmdOK_Click();
        } else {
            dlg.cmdCancel_Click();
        }
        prompts::detail::logPrompt(QJsonObject{
            {"kind", "text"}, {"title", dlg.windowTitle()}, {"text", toCrLf(preload)}, {"answer", gTextToDraw}});
    } else {
        dlg.exec();
    }
    return gTextToDraw;
}
