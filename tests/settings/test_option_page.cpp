#include "core/AppState.h"
#include "core/Options.h"
#include "documents/PdfPrinterCheck.h"
#include "platform/IniFile.h"
#include "platform/printers/Printers.h"
#include "platform/prompts/Prompts.h"
#include "settings/OptionsEngine.h"
#include "settings/frmOption.h"
#include "testsupport/FakeMainWindow.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace settings;

namespace {

QString opt(const char* key)
{
    return ReadIni(gIniFile, QStringLiteral("Options"), QLatin1String(key), QStringLiteral("<missing>"));
}
QString hot(const char* key)
{
    return ReadIni(gIniFile, QStringLiteral("HotKeys"), QLatin1String(key), QStringLiteral("<missing>"));
}

QStringList texts(const QList<QJsonObject>& log)
{
    QStringList t;
    for (const QJsonObject& o : log)
        t << o["text"].toString();
    return t;
}

void focusOut(QWidget* w)
{
    QWidget* target = w;
    if (auto* c = qobject_cast<QComboBox*>(w))
        target = c->lineEdit();
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(target, &e);
}

// Types into an editable combo box as the user would, one change each.
void type(QComboBox* box, const QString& text)
{
    box->lineEdit()->setText(text);
}

} // namespace

class TestOptionPage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QStringList deleted;
    QStringList helpTopics;
    int closeSelected = 0;
    int viewersOpened = 0;
    bool word = true;
    bool viewerOk = true;
    QList<TabForm*> added;

    frmOption* page()
    {
        auto* p = new frmOption();
        p->formID = 7;
        return p;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        LoadOptions();
        gBaseDirectory = env->baseDir();
        deleted.clear();
        helpTopics.clear();
        added.clear();
        closeSelected = viewersOpened = 0;
        word = viewerOk = true;
        fakeMainWindow().hooks.deleteTab = [this](const QString& id) { deleted << id; };
        fakeMainWindow().hooks.closeSelectedTab = [this] { ++closeSelected; };
        fakeMainWindow().hooks.addTab = [this](TabForm* f, const QString& caption) {
            f->setWindowTitle(caption);
            added << f;
        };
        fakeMainWindow().hooks.showHelp = [this](const QString& topic, QWidget*) -> QWidget* {
            helpTopics << topic;
            return nullptr;
        };
        fakeMainWindow().hooks.wordRegistered = [this] { return word; };
        fakeMainWindow().hooks.openViewer = [this](const QString&) {
            ++viewersOpened;
            return viewerOk;
        };
        fakeMainWindow().hooks.startPaint = [](const QString&) { return false; };
    }
    void cleanup()
    {
        fakeMainWindow().hooks = {};
        qDeleteAll(added);
        env.reset();
    }

    void loadShowsTheSettings()
    {
        gOption = {1, 1, 2, 2, 1, 0, 1, 1};
        gShowLessMessage = 1;
        gSnapShotByPressTab = 1;
        gFileNamePrefix = QStringLiteral("shot");
        gSingleShotLocation = env->path("shots");
        gOneWordDocAllPages = false;
        gFinalDocumentFormat = 3;
        gHotKeys[4] = QStringLiteral("Alt-K");
        gWordColor[2] = 10;
        gWordFont[1].Align = 2;
        gWordFont[0].FontItalic = 1;
        std::unique_ptr<frmOption> p(page());
        QCOMPARE(env->prompts().size(), 0);
        QVERIFY(p->chkLoadLastWorkspace->isChecked());
        QVERIFY(p->optMBcolor[1]->isChecked());
        QVERIFY(p->optMIcolor[2]->isChecked());
        QCOMPARE(p->cmbLayout->currentText(), QStringLiteral("2.Put Sub Title above the Screen Shot"));
        QCOMPARE(p->cmbPaintSoftware->currentText(), QStringLiteral("Microsoft Paint"));
        QVERIFY(p->optBrowser[0]->isChecked());
        QVERIFY(p->optFormat[3]->isChecked());
        QVERIFY(p->optOneDoc[1]->isChecked());
        QVERIFY(p->chkChangeResolution->isChecked() && p->chkNoStopToolbar->isChecked());
        QVERIFY(p->chkLessMsg->isChecked() && p->chkTabMkPic->isChecked() && !p->chkReturnMkPic->isChecked());
        QCOMPARE(p->lblBaseDir->text(), env->baseDir());
        QCOMPARE(p->txtFileNamePrefix->text(), QStringLiteral("shot"));
        QCOMPARE(p->cmbSpicFpath->currentText(), env->path("shots"));
        QCOMPARE(p->cmbSpicFpath->count(), 1);
        QVERIFY(p->chkDefMouse->isChecked());
        QVERIFY(!p->frameMouseColor->isHidden());
        QVERIFY(p->optReduce[1]->isChecked());
        QCOMPARE(p->lblHotKey[0]->text(), QStringLiteral("Ctrl-F1"));
        QCOMPARE(p->lblHotKey[4]->text(), QStringLiteral("Alt-K"));
        // The hot-key group opens with the first items showing.
        QCOMPARE(p->cmbAction->currentText(), QStringLiteral("Single Screen Region Snap Shot"));
        QCOMPARE(p->cmbKey1->currentText(), QStringLiteral("Ctrl"));
        QCOMPARE(p->cmbHotKey->currentText(), QStringLiteral("F1"));
        QCOMPARE(p->lblAction[5]->text(), QStringLiteral("Add Title, Summary, Notes"));
        // Style rows (loader defaults).
        QCOMPARE(p->cmbFont[0]->currentText(), QStringLiteral("Times New Roman, Times, serif"));
        QCOMPARE(p->cmbFontSize[0]->currentText(), QStringLiteral("4"));
        QCOMPARE(p->cmbFontStyle[0]->currentText(), QStringLiteral("Bold"));
        QCOMPARE(p->cmbColor[1]->currentText(), QStringLiteral("Blue"));
        QCOMPARE(p->cmbColor[2]->currentText(), QStringLiteral("Black"));
        QCOMPARE(p->cmbAlign[4]->currentText(), QStringLiteral("Left"));
        QCOMPARE(p->LwfontName[0]->text(), QStringLiteral("Times New Roman"));
        QCOMPARE(p->LwfontName[1]->text(), QStringLiteral("Arial"));
        QCOMPARE(p->LwfontSize[0]->text(), QStringLiteral("18"));
        QVERIFY(p->chkWBold[0]->isChecked() && !p->chkWBold[1]->isChecked() && p->chkWitalic[0]->isChecked());
        QCOMPARE(p->cmbwAlign[0]->currentText(), QStringLiteral("Center"));
        QCOMPARE(p->cmbwAlign[1]->currentText(), QStringLiteral("Right"));
        QCOMPARE(p->cmbwColor[0]->currentText(), QStringLiteral("Black"));
        QCOMPARE(p->cmbwColor[2]->currentText(), QStringLiteral("Teal"));
        QCOMPARE(p->findChild<QComboBox*>(QStringLiteral("cmbwColor(2)")), p->cmbwColor[2]);
        QCOMPARE(p->findChild<QRadioButton*>(QStringLiteral("optReduce(3)")), p->optReduce[3]);
    }

    // Loading can already change settings in memory.
    void loadChangesSettings_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("after");
        QTest::newRow("85") << 85 << 2 << 80;
        QTest::newRow("95") << 95 << 0 << 100;
        QTest::newRow("90") << 90 << 1 << 90;
        QTest::newRow("40 out of range") << 40 << 3 << 70;
    }
    void loadChangesSettings()
    {
        QFETCH(int, stored);
        QFETCH(int, index);
        QFETCH(int, after);
        gBigPicSize = int16_t(stored);
        gUseSystemMouseShape = true;
        std::unique_ptr<frmOption> p(page());
        QVERIFY(p->optReduce[size_t(index)]->isChecked());
        QCOMPARE(int(gBigPicSize), after);
        QVERIFY(!p->chkDefMouse->isChecked());
        QVERIFY(p->frameMouseColor->isHidden());
        QVERIFY(gUseSystemMouseShape);
        p->cmdCancel_Click();
        QCOMPARE(int(gBigPicSize), after);
        QCOMPARE(closeSelected, 1);
        QVERIFY(!QFile::exists(gIniFile));
    }

    void loadNoLayout()
    {
        gOption[optPageLayout] = 0;
        std::unique_ptr<frmOption> p(page());
        QCOMPARE(p->cmbLayout->currentIndex(), -1);
        QCOMPARE(SelectedItem(p->cmbLayout), -1);
        QCOMPARE(env->prompts().size(), 0);
    }

    void loadMessages()
    {
        gHTMLFont[styleTitle].Color = QStringLiteral("Purple");
        gBaseDirectory = env->path("missing");
        gFinalDocumentFormat = 1;
        gWordColor[3] = 20;
        word = false;
        std::unique_ptr<frmOption> p(page());
        const QStringList shown = texts(env->prompts());
        QCOMPARE(shown, (QStringList{kListMessage, kWordMessage, kFolderMessage}));
        QCOMPARE(p->cmbColor[0]->currentText(), QStringLiteral("Blue"));
        QCOMPARE(gHTMLFont[styleTitle].Color, QStringLiteral("Purple"));
        QVERIFY(p->optFormat[0]->isChecked());
        QCOMPARE(gFinalDocumentFormat, int16_t(0));
        QCOMPARE(p->lblBaseDir->text(), env->path("missing"));
        QCOMPARE(SelectedItem(p->cmbwColor[3]), -1);
        // Saving writes what the boxes show.
        p->cmdSave_Click();
        QCOMPARE(opt("HTMLTitleColor"), QStringLiteral("Blue"));
        QCOMPARE(opt("WordNote1Color"), QStringLiteral("-1"));
    }

    void saveWritesThePage()
    {
        std::unique_ptr<frmOption> p(page());
        QPointer<frmOption> alive = p.get();
        p->chkLoadLastWorkspace->setChecked(false);
        p->cmbLayout->setCurrentIndex(1);
        p->optMIcolor[3]->setChecked(true);
        p->optBrowser[0]->setChecked(true);
        p->optReduce[3]->setChecked(true);
        p->chkLessMsg->setChecked(true);
        p->optOneDoc[1]->setChecked(true);
        p->chkReturnMkPic->setChecked(true);
        p->txtFileNamePrefix->setText(QStringLiteral("doc"));
        p->cmbFontSize[2]->setCurrentIndex(6);
        p->chkWuline[4]->setChecked(true);
        p->cmbwColor[4]->setCurrentIndex(14);
        env->clearPrompts();
        p->cmdSave_Click();
        QCOMPARE(texts(env->prompts()), QStringList{kSaveDoneMessage});
        QCOMPARE(deleted, QStringList{QStringLiteral("7")});
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("[Options]\r\n"));
        QCOMPARE(opt("LoadLastWorkingSpace"), QStringLiteral("0"));
        QCOMPARE(opt("PageLayout"), QStringLiteral("2"));
        QCOMPARE(opt("PaintTool"), QStringLiteral("0"));
        QCOMPARE(opt("MouseInsideColor"), QStringLiteral("3"));
        QCOMPARE(opt("Browser"), QStringLiteral("0"));
        QCOMPARE(opt("BigPicSize"), QStringLiteral("70"));
        QCOMPARE(opt("ShowLessMessage"), QStringLiteral("1"));
        QCOMPARE(opt("OneWordDocumentIncludeAllPages"), QStringLiteral("False"));
        QCOMPARE(opt("SnapShotByPressReturn"), QStringLiteral("1"));
        QCOMPARE(opt("FileNamePrefix"), QStringLiteral("doc"));
        QCOMPARE(opt("BaseDirectory"), env->baseDir());
        QCOMPARE(opt("HTMLOtherFontSize"), QStringLiteral("7"));
        QCOMPARE(opt("WordNote2Underline"), QStringLiteral("1"));
        QCOMPARE(opt("WordNote2Color"), QStringLiteral("14"));
        QCOMPARE(opt("SingleScreenShotFileLocation"), QStringLiteral("Desktop"));
        QCOMPARE(opt("HideStopButtonDuringCapture"), QStringLiteral("0"));
        QCOMPARE(hot("UsePainterTool"), QStringLiteral("Ctrl-F11"));
        QCOMPARE(gFileNamePrefix, QStringLiteral("doc"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        p.release();
    }

    // A hand-edited choice outside its values: the page shows the default,
    // the setting in memory is the default, and Save writes it.
    void outOfRangeChoices_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        const auto row = [](const char* key, const char* stored, int expected) {
            QTest::addRow("%s=%s", key, stored) << QString::fromLatin1(key) << QString::fromLatin1(stored) << expected;
        };
        row("LoadLastWorkingSpace", "5", 0);
        row("MouseBorderColor", "7", 0);
        row("MouseInsideColor", "9", 0);
        row("PageLayout", "3", 0);
        row("PaintTool", "2", 0);
        row("Browser", "4", 1);
        row("Browser", "-1", 1);
        row("ChangeResolution", "2", 0);
        row("HideStopButtonDuringCapture", "3", 0);
        row("FinalDocumentFormat", "9", 0);
        row("ShowLessMessage", "2", 0);
        row("AutoConvertWord2PDF", "-1", 0);
        row("SnapShotByPressTab", "2", 0);
        row("SnapShotByPressReturn", "7", 0);
        row("BigPicSize", "250", 100);
        row("HTMLTitleFontSize", "8", 4);
        row("HTMLNote2FontSize", "0", 2);
        row("WordTitleFontBold", "2", 1);
        row("WordSubTitleFontItalic", "3", 0);
        row("WordOtherUnderline", "9", 0);
        row("WordTitleAlign", "-1", 1);
        row("WordNote1Align", "3", 0);
        row("WordNote2Color", "15", 1);
    }
    void outOfRangeChoices()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\nBaseDirectory=" + env->baseDir().toUtf8() + "\r\n" + key.toUtf8() + "=" + stored.toUtf8()
                + "\r\n");
        f.close();
        LoadOptions();

        std::unique_ptr<frmOption> p(page());
        QPointer<frmOption> alive = p.get();
        QCOMPARE(texts(env->prompts()), QStringList());
        const auto checked = [](const auto& group) {
            for (size_t i = 0; i < group.size(); ++i)
                if (group[i]->isChecked())
                    return int(i);
            return -1;
        };
        const auto box = [](const QCheckBox* c) { return c->isChecked() ? 1 : 0; };
        const std::map<QString, std::pair<std::function<int()>, int>> shown{
            {"LoadLastWorkingSpace", {[&] { return box(p->chkLoadLastWorkspace); }, gOption[0]}},
            {"MouseBorderColor", {[&] { return checked(p->optMBcolor); }, gOption[1]}},
            {"MouseInsideColor", {[&] { return checked(p->optMIcolor); }, gOption[2]}},
            {"PageLayout", {[&] { return SelectedItem(p->cmbLayout) + 1; }, gOption[3]}},
            {"PaintTool", {[&] { return SelectedItem(p->cmbPaintSoftware); }, gOption[4]}},
            {"Browser", {[&] { return checked(p->optBrowser); }, gOption[5]}},
            {"ChangeResolution", {[&] { return box(p->chkChangeResolution); }, gOption[6]}},
            {"HideStopButtonDuringCapture", {[&] { return box(p->chkNoStopToolbar); }, gOption[7]}},
            {"FinalDocumentFormat", {[&] { return checked(p->optFormat); }, gFinalDocumentFormat}},
            {"ShowLessMessage", {[&] { return box(p->chkLessMsg); }, gShowLessMessage}},
            {"AutoConvertWord2PDF", {[&] { return box(p->chkAutoConvertPDF); }, gAutoConvertWord2PDF}},
            {"SnapShotByPressTab", {[&] { return box(p->chkTabMkPic); }, gSnapShotByPressTab}},
            {"SnapShotByPressReturn", {[&] { return box(p->chkReturnMkPic); }, gSnapShotByPressReturn}},
            {"BigPicSize", {[&] { return 100 - 10 * checked(p->optReduce); }, gBigPicSize}},
            {"HTMLTitleFontSize", {[&] { return p->cmbFontSize[0]->currentText().toInt(); }, gHTMLFont[0].FontSize}},
            {"HTMLNote2FontSize", {[&] { return p->cmbFontSize[4]->currentText().toInt(); }, gHTMLFont[4].FontSize}},
            {"WordTitleFontBold", {[&] { return box(p->chkWBold[0]); }, gWordFont[0].FontBold}},
            {"WordSubTitleFontItalic", {[&] { return box(p->chkWitalic[1]); }, gWordFont[1].FontItalic}},
            {"WordOtherUnderline", {[&] { return box(p->chkWuline[2]); }, gWordFont[2].Underline}},
            {"WordTitleAlign", {[&] { return SelectedItem(p->cmbwAlign[0]); }, gWordFont[0].Align}},
            {"WordNote1Align", {[&] { return SelectedItem(p->cmbwAlign[3]); }, gWordFont[3].Align}},
            {"WordNote2Color", {[&] { return SelectedItem(p->cmbwColor[4]); }, gWordColor[4]}},
        };
        const auto it = shown.find(key);
        QVERIFY(it != shown.end());
        QCOMPARE(it->second.first(), expected); // what the page shows
        QCOMPARE(it->second.second, expected);  // what the program uses

        p->cmdSave->click();
        QCOMPARE(texts(env->prompts()), QStringList{kSaveDoneMessage});
        QCOMPARE(opt(key.toLatin1().constData()), QString::number(expected));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        p.release();
    }

    // Save rewrites only the lines of the keys it writes: a comment, a key it
    // does not write and an unknown key keep their bytes, Latin-1 included.
    void saveKeepsOtherLines()
    {
        const QByteArray comment = "; hand-made \xe9t\xe9 notes\r\n";
        const QByteArray project = "ProjectName=Pr\xf6j\r\n";
        const QByteArray unknown = "Fremd=Gr\xfc\xdf und \xbd\r\n";
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(comment + "[Options]\r\n" + project + unknown + "BigPicSize=80\r\n");
        f.close();
        LoadOptions();
        QCOMPARE(gProjectName, QString::fromLatin1("Pr\xf6j"));
        gBaseDirectory = env->baseDir();

        std::unique_ptr<frmOption> p(page());
        QPointer<frmOption> alive = p.get();
        p->cmdSave->click();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        f.close();
        QVERIFY2(written.startsWith(comment + "[Options]\r\n" + project + unknown + "BigPicSize=80\r\n"),
                 written.left(200).constData());
        QVERIFY(written.contains("\r\nBaseDirectory=" + env->baseDir().toUtf8() + "\r\n"));
        QCOMPARE(written.count('\n'), written.count("\r\n"));
        // The four kept lines, the 79 keys of Options, HotKeys and its 10 keys.
        QCOMPARE(written.count("\r\n"), 4 + 79 + 1 + 10);
        QCOMPARE(ReadIni(gIniFile, "Options", "Fremd", ""), QString::fromLatin1("Gr\xfc\xdf und \xbd"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        p.release();
    }

    // Step 1 of Save with the pointer setting and the Stop-button box.
    void saveStopButton_data()
    {
        QTest::addColumn<bool>("systemPointer");
        QTest::addColumn<bool>("noStop");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("prompts");
        QTest::newRow("system pointer, box clear") << true << false << ""
                                                   << "1" << 2;
        QTest::newRow("system pointer, box checked") << true << true << ""
                                                     << "1" << 1;
        QTest::newRow("drawn pointer, Yes") << false << true << "Yes"
                                            << "0" << 2;
        QTest::newRow("drawn pointer, No") << false << true << "No"
                                           << "1" << 2;
    }
    void saveStopButton()
    {
        QFETCH(bool, systemPointer);
        QFETCH(bool, noStop);
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(int, prompts);
        gUseSystemMouseShape = systemPointer;
        frmOption* p = page();
        p->chkNoStopToolbar->setChecked(noStop);
        env->clearPrompts();
        if (!answer.isEmpty())
            env->script({answer});
        p->cmdSave_Click();
        QCOMPARE(opt("HideStopButtonDuringCapture"), written);
        QCOMPARE(env->prompts().size(), prompts);
        QCOMPARE(env->prompts().last()["text"].toString(), kSaveDoneMessage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void saveStopsOnBlankPaintTool()
    {
        std::unique_ptr<frmOption> p(page());
        p->chkNoStopToolbar->setChecked(true);
        type(p->cmbPaintSoftware, QString()); // blank message, then item 0
        QCOMPARE(p->cmbPaintSoftware->currentText(), QStringLiteral("Built-in Paint Tool"));
        {
            const QSignalBlocker block(p->cmbPaintSoftware);
            p->cmbPaintSoftware->setEditText(QStringLiteral("  "));
        }
        env->clearPrompts();
        env->script({QStringLiteral("No")});
        p->cmdSave_Click();
        QCOMPARE(texts(env->prompts()), (QStringList{kStopQuestion, kPaintBlankMessage}));
        QVERIFY(!QFile::exists(gIniFile));
        QVERIFY(deleted.isEmpty());
        QCOMPARE(gOption[optHideStopButtonDuringCapture], int16_t(1));
    }

    void saveSingleShotFolder()
    {
        std::unique_ptr<frmOption> p(page());
        const QString chosen = env->path("single");
        env->script({QStringLiteral("PATH:") + chosen});
        p->cmdBrowseS_Click();
        QCOMPARE(p->cmbSpicFpath->currentText(), chosen);
        p->cmdSave_Click();
        QVERIFY(QDir(chosen).exists());
        QCOMPARE(opt("SingleScreenShotFileLocation"), chosen);
        QCOMPARE(gSingleShotLocation, chosen);
        p.release()->deleteLater();
    }

    void saveSingleShotBlank()
    {
        std::unique_ptr<frmOption> p(page());
        p->cmbSpicFpath->setEditText(QStringLiteral(" "));
        p->cmdSave_Click();
        QCOMPARE(env->prompts().first()["text"].toString(),
                 QStringLiteral("Single snapshot file location is not allowed to be blank.\r\nby default, it will be "
                                "set to Desktop"));
        QCOMPARE(opt("SingleScreenShotFileLocation"), QStringLiteral("Desktop"));
        p.release()->deleteLater();
    }

    void resetAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("No") << "No";
        QTest::newRow("Yes") << "Yes";
    }
    void resetAnswers()
    {
        QFETCH(QString, answer);
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\nProjectName=Mine\r\nSnapShotByPressTab=1\r\nBigPicSize=70\r\n");
        f.close();
        LoadOptions();
        gBaseDirectory = env->baseDir();
        std::unique_ptr<frmOption> p(page());
        env->clearPrompts();
        env->script({answer});
        p->cmdReset_Click();
        const auto log = env->prompts();
        QCOMPARE(log[0]["text"].toString(), kResetQuestion);
        QCOMPARE(log[0]["title"].toString(), kResetQuestionTitle);
        if (answer == "No") {
            QCOMPARE(log.size(), 1);
            QCOMPARE(opt("BigPicSize"), QStringLiteral("70"));
            QVERIFY(deleted.isEmpty());
            return;
        }
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1]["text"].toString(), kResetDoneMessage);
        QCOMPARE(opt("BigPicSize"), QStringLiteral("100"));
        QCOMPARE(opt("ProjectName"), QStringLiteral("Mine"));
        QCOMPARE(opt("SnapShotByPressTab"), QStringLiteral("1"));
        QCOMPARE(deleted, QStringList{QStringLiteral("7")});
        p.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Typed text in the combo boxes, as the user types it.
    void typedChecks()
    {
        std::unique_ptr<frmOption> p(page());
        env->clearPrompts();
        type(p->cmbLayout, p->cmbLayout->currentText() + "x");
        QCOMPARE(texts(env->prompts()), QStringList{kListMessage});
        QCOMPARE(p->cmbLayout->currentText(), QStringLiteral("1.Put Sub Title below the Screen Shot"));

        env->clearPrompts();
        type(p->cmbAction, QString());
        QCOMPARE(texts(env->prompts()), QStringList{kBlankMessage});
        QCOMPARE(p->cmbAction->currentText(), QStringLiteral("Single Screen Region Snap Shot"));

        env->clearPrompts();
        type(p->cmbHotKey, QStringLiteral("Q"));
        QCOMPARE(env->prompts().size(), 0);
        type(p->cmbHotKey, QStringLiteral("Q1"));
        QCOMPARE(texts(env->prompts()), QStringList{kListMessage});
        QCOMPARE(p->cmbHotKey->currentText(), QStringLiteral("Q1"));

        env->clearPrompts();
        type(p->cmbwColor[1], QString());
        QCOMPARE(env->prompts().size(), 0);
        focusOut(p->cmbwColor[1]);
        QCOMPARE(texts(env->prompts()), QStringList{kBlankMessage});
        QCOMPARE(p->cmbwColor[1]->currentText(), QStringLiteral("AutoColor"));

        env->clearPrompts();
        type(p->cmbwAlign[0], QStringLiteral("Middle"));
        QCOMPARE(texts(env->prompts()), QStringList{kListMessage});
        QCOMPARE(p->cmbwAlign[0]->currentText(), QStringLiteral("Left"));

        env->clearPrompts();
        type(p->cmbFontSize[3], QStringLiteral("9"));
        QCOMPARE(texts(env->prompts()), QStringList{kListMessage});
        QCOMPARE(p->cmbFontSize[3]->currentText(), QStringLiteral("1"));

        // A blank layout box passes its change check only through Validate.
        env->clearPrompts();
        {
            const QSignalBlocker block(p->cmbLayout);
            p->cmbLayout->setEditText(QString());
        }
        focusOut(p->cmbLayout);
        QCOMPARE(texts(env->prompts()), QStringList{kBlankMessage});
        QCOMPARE(p->cmbLayout->currentIndex(), 0);

        p->cmbwColor[2]->setCurrentIndex(-1);
        p->cmdSave_Click();
        QCOMPARE(opt("WordOtherColor"), QStringLiteral("-1"));
        QCOMPARE(opt("WordSubTitleColor"), QStringLiteral("0"));
        p.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void singleShotValidate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QString>("setting");
        QTest::newRow("blank") << " " << kBlankMessage << "Desktop"
                               << "old";
        QTest::newRow("lower-case desktop") << "desktop" << kFolderMessage << "desktop"
                                            << "old";
        QTest::newRow("missing folder") << "<missing>" << kFolderMessage << "<missing>"
                                        << "old";
        QTest::newRow("Desktop") << "Desktop"
                                 << ""
                                 << "Desktop"
                                 << "Desktop";
        QTest::newRow("existing folder") << "<base>"
                                         << ""
                                         << "<base>"
                                         << "<base>";
    }
    void singleShotValidate()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, boxAfter);
        QFETCH(QString, setting);
        auto fill = [this](QString s) {
            return s.replace(QStringLiteral("<missing>"), env->path("nope"))
                .replace(QStringLiteral("<base>"), env->baseDir());
        };
        gSingleShotLocation = QStringLiteral("old");
        QDir::setCurrent(env->path(QString()));
        std::unique_ptr<frmOption> p(page());
        env->clearPrompts();
        p->cmbSpicFpath->setEditText(fill(text));
        focusOut(p->cmbSpicFpath);
        QCOMPARE(texts(env->prompts()), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(p->cmbSpicFpath->currentText(), fill(boxAfter));
        QCOMPARE(gSingleShotLocation, fill(setting));
    }

    // Typed into the prefix box, then Tab.
    void prefixValidate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("boxAfter");
        const QString pagrex = QStringLiteral("Pagrex");
        QTest::newRow("blank") << "  " << kPrefixMessage << pagrex;
        QTest::newRow("parent folder") << "../x" << kPrefixNameMessage << pagrex;
        QTest::newRow("into a folder") << "sub/pg" << kPrefixNameMessage << pagrex;
        QTest::newRow("backslash") << "a\\b" << kPrefixNameMessage << pagrex;
        QTest::newRow("dot") << "." << kPrefixNameMessage << pagrex;
        QTest::newRow("dots") << ".." << kPrefixNameMessage << pagrex;
        QTest::newRow("inner dots") << "v1..2" << QString() << "v1..2";
        QTest::newRow("leading dots") << "..shot" << QString() << "..shot";
    }
    void prefixValidate()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, boxAfter);
        std::unique_ptr<frmOption> p(page());
        p->show();
        QApplication::setActiveWindow(p.get());
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        p->txtFileNamePrefix->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(p->txtFileNamePrefix->hasFocus());
        QTest::keyClick(p->txtFileNamePrefix, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p->txtFileNamePrefix, text);
        QCOMPARE(p->txtFileNamePrefix->text(), text);
        env->clearPrompts();
        QTest::keyClick(p->txtFileNamePrefix, Qt::Key_Tab);
        QTRY_VERIFY(!p->txtFileNamePrefix->hasFocus());
        QCOMPARE(texts(env->prompts()), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(p->txtFileNamePrefix->text(), boxAfter);
        QCOMPARE(gFileNamePrefix, QStringLiteral("pg"));
    }

    void baseDirectoryBrowse()
    {
        std::unique_ptr<frmOption> p(page());
        const QString other = env->path("other");
        QVERIFY(QDir().mkpath(other));
        env->script({QStringLiteral("PATH:") + other, QStringLiteral("CANCEL")});
        p->cmdBrowseM_Click();
        QCOMPARE(p->lblBaseDir->text(), other);
        QCOMPARE(gBaseDirectory, other);
        QCOMPARE(env->prompts().size(), 1); // the folder dialog only

        env->clearPrompts();
        p->cmdBrowseM_Click();
        const auto log = env->prompts();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("folder"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Select a Folder"));
        QCOMPARE(log[1]["text"].toString(), kBlankMessage);
        QCOMPARE(log[2]["text"].toString(), kFolderMessage); // the default does not exist here
        QCOMPARE(p->lblBaseDir->text(), env->userHome() + "/Pagrex");
        QCOMPARE(gBaseDirectory, env->userHome() + "/Pagrex");
    }

    // The document-format guard and the PDF guard.
    void formatGuard_data()
    {
        QTest::addColumn<bool>("wordThere");
        QTest::addColumn<bool>("printerThere");
        QTest::addColumn<int>("format"); // option chosen first (-1 none)
        QTest::addColumn<bool>("checkPdf");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("formatAfter");
        QTest::addColumn<bool>("pdfAfter");
        const QStringList none;
        QTest::newRow("no Word, Word") << false << true << 1 << false << QStringList{kWordMessage} << 0 << false;
        QTest::newRow("no Word, ask") << false << true << 2 << false << QStringList{kWordMessage} << 0 << false;
        QTest::newRow("no Word, both") << false << true << 3 << false << QStringList{kWordMessage} << 0 << false;
        QTest::newRow("no Word, PDF") << false << true << -1 << true << QStringList{kWordMessage} << 0 << false;
        QTest::newRow("Word, HTML, PDF") << true << true << -1 << true << QStringList{kPdfMessage} << 0 << false;
        QTest::newRow("Word, Word, PDF") << true << true << 1 << true << none << 1 << true;
        QTest::newRow("Word, Word, PDF, no printer")
            << true << false << 1 << true << QStringList{QStringLiteral("<printer>")} << 1 << false;
        QTest::newRow("Word, both") << true << true << 3 << false << none << 3 << false;
    }
    void formatGuard()
    {
        QFETCH(bool, wordThere);
        QFETCH(bool, printerThere);
        QFETCH(int, format);
        QFETCH(bool, checkPdf);
        QFETCH(QStringList, messages);
        QFETCH(int, formatAfter);
        QFETCH(bool, pdfAfter);
        word = wordThere;
        FixedPrinters office({QStringLiteral("Office")});
        std::optional<platform::Printers::Install> noPdfPrinter;
        if (!printerThere)
            noPdfPrinter.emplace(office);
        std::unique_ptr<frmOption> p(page());
        env->clearPrompts();
        if (format >= 0)
            p->optFormat[size_t(format)]->setChecked(true);
        if (checkPdf)
            p->chkAutoConvertPDF->setChecked(true);
        if (messages == QStringList{QStringLiteral("<printer>")})
            messages = QStringList{MissingPdfPrinterMessage()};
        QCOMPARE(texts(env->prompts()), messages);
        QCOMPARE(int(gFinalDocumentFormat), formatAfter);
        QVERIFY(p->optFormat[size_t(formatAfter)]->isChecked());
        QCOMPARE(p->chkAutoConvertPDF->isChecked(), pdfAfter);
        // The guard never sets the setting; a checked box becomes it at Save.
        QCOMPARE(gAutoConvertWord2PDF, int16_t(0));
    }

    void immediateSettings()
    {
        std::unique_ptr<frmOption> p(page());
        p->optReduce[3]->setChecked(true);
        QCOMPARE(gBigPicSize, int16_t(70));
        p->optMBcolor[1]->setChecked(true);
        QCOMPARE(gOption[optMouseBorderColor], int16_t(1));
        p->optMIcolor[1]->setChecked(true);
        QCOMPARE(gOption[optMouseInsideColor], int16_t(1));
        p->optBrowser[0]->setChecked(true);
        QCOMPARE(gOption[::optBrowser], int16_t(0));
        p->optOneDoc[1]->setChecked(true);
        QVERIFY(!gOneWordDocAllPages);
        p->chkLessMsg->setChecked(true);
        QCOMPARE(gShowLessMessage, int16_t(1));
        p->chkDefMouse->setChecked(false);
        QVERIFY(gUseSystemMouseShape);
        QVERIFY(p->frameMouseColor->isHidden());
        // Controls read only by Save change nothing now.
        p->chkLoadLastWorkspace->setChecked(false);
        p->chkNoStopToolbar->setChecked(true);
        QCOMPARE(gOption[optLoadLastWorkingSpace], int16_t(0));
        QCOMPARE(gOption[optHideStopButtonDuringCapture], int16_t(0));
        p->cmdCancel_Click();
        QVERIFY(!QFile::exists(gIniFile));
        QCOMPARE(gBigPicSize, int16_t(70));
    }

    void hotKeyComposing()
    {
        std::unique_ptr<frmOption> p(page());
        p->cmbAction->setCurrentIndex(4); // End Capture Multi Screens
        p->cmbKey1->setCurrentIndex(1);   // Alt
        QCOMPARE(p->lblHotKey[4]->text(), QStringLiteral("Alt-F1"));
        p->cmbHotKey->setCurrentIndex(p->cmbHotKey->findText(QStringLiteral("K")));
        QCOMPARE(p->lblHotKey[4]->text(), QStringLiteral("Alt-K"));
        // Choosing another action keeps the boxes as they are.
        p->cmbAction->setCurrentIndex(9);
        QCOMPARE(p->cmbKey1->currentText(), QStringLiteral("Alt"));
        QCOMPARE(p->lblHotKey[9]->text(), QStringLiteral("Ctrl-F11"));
        p->cmbKey1->setCurrentIndex(0);
        p->cmbHotKey->setCurrentIndex(p->cmbHotKey->findText(QStringLiteral("F12")));
        QCOMPARE(p->lblHotKey[9]->text(), QStringLiteral("Ctrl-F12"));
        // Two actions may get the same text; both are written.
        p->cmbAction->setCurrentIndex(0);
        p->cmbHotKey->setCurrentIndex(p->cmbHotKey->findText(QStringLiteral("F11")));
        p->cmbHotKey->setCurrentIndex(p->cmbHotKey->findText(QStringLiteral("F12")));
        QCOMPARE(p->lblHotKey[0]->text(), QStringLiteral("Ctrl-F12"));
        // A typed modifier that is no item: the message, then it is used as typed.
        env->clearPrompts();
        p->cmbAction->setCurrentIndex(2);
        type(p->cmbKey1, QStringLiteral("Win"));
        QCOMPARE(texts(env->prompts()), QStringList{kListMessage});
        p->cmbHotKey->setCurrentIndex(p->cmbHotKey->findText(QStringLiteral("7")));
        QCOMPARE(p->lblHotKey[2]->text(), QStringLiteral("Win-7"));

        p->cmdSave_Click();
        QCOMPARE(hot("UsePainterTool"), QStringLiteral("Ctrl-F12"));
        QCOMPARE(hot("SingleRegionCapture"), QStringLiteral("Ctrl-F12"));
        QCOMPARE(hot("EndMultiScreenCapture"), QStringLiteral("Alt-K"));
        QCOMPARE(hot("SingleDesktopCapture"), QStringLiteral("Win-7"));
        QCOMPARE(gHotKeys[9], QStringLiteral("Ctrl-F12"));
        p.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void choosingTheShownKeyComposes()
    {
        // Picked from the open list with the keyboard, as a person does.
        std::unique_ptr<frmOption> p(page());
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        p->cmbAction->setCurrentIndex(1); // label "Ctrl-F2"; the boxes still show Ctrl and F1
        QCOMPARE(p->cmbHotKey->currentText(), QStringLiteral("F1"));
        QCOMPARE(p->lblHotKey[1]->text(), QStringLiteral("Ctrl-F2"));
        p->cmbHotKey->setFocus();
        p->cmbHotKey->showPopup();
        QAbstractItemView* list = p->cmbHotKey->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->window()->isVisible());
        QCOMPARE(p->lblHotKey[1]->text(), QStringLiteral("Ctrl-F1"));
        // The same for the modifier box.
        p->cmbAction->setCurrentIndex(2);
        p->cmbKey1->showPopup();
        list = p->cmbKey1->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(p->lblHotKey[2]->text(), QStringLiteral("Ctrl-F1"));
    }

    void hotKeyDefaultsThenCancel()
    {
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\n[HotKeys]\r\nViewIndexPage=Alt-I\r\n");
        f.close();
        LoadOptions();
        gBaseDirectory = env->baseDir();
        std::unique_ptr<frmOption> p(page());
        QCOMPARE(p->lblHotKey[7]->text(), QStringLiteral("Alt-I"));
        p->Command1_Click();
        QStringList shown;
        for (QLabel* l : p->lblHotKey)
            shown << l->text();
        QCOMPARE(shown, (QStringList{"Ctrl-F1", "Ctrl-F2", "Ctrl-F3", "Ctrl-F5", "Ctrl-F6", "Ctrl-F7", "Ctrl-F8",
                                     "Ctrl-F9", "Ctrl-F10", "Ctrl-F11"}));
        p->cmdCancel_Click();
        QCOMPARE(hot("ViewIndexPage"), QStringLiteral("Alt-I"));
        QCOMPARE(gHotKeys[7], QStringLiteral("Alt-I"));
    }

    void wordFontDialog()
    {
        std::unique_ptr<frmOption> p(page());
        env->script({QStringLiteral("CANCEL"), QStringLiteral("FONT:Liberation Mono,14,italic")});
        p->cmdWfont_Click(1);
        QCOMPARE(p->LwfontName[1]->text(), QStringLiteral("Arial"));
        QCOMPARE(p->LwfontSize[1]->text(), QStringLiteral("12"));
        QVERIFY(!p->chkWitalic[1]->isChecked());
        p->chkWuline[1]->setChecked(true);
        p->cmdWfont_Click(1);
        QCOMPARE(p->LwfontName[1]->text(), QStringLiteral("Liberation Mono"));
        QCOMPARE(p->LwfontSize[1]->text(), QStringLiteral("14"));
        QVERIFY(p->chkWitalic[1]->isChecked());
        QVERIFY(!p->chkWBold[1]->isChecked());
        QVERIFY(p->chkWuline[1]->isChecked()); // the dialog leaves underline alone
        p->LwfontSize[1]->setText(QStringLiteral("10.5"));
        p->cmdSave_Click();
        QCOMPARE(opt("WordSubTitleFont"), QStringLiteral("Liberation Mono"));
        QCOMPARE(opt("WordSubTitleFontSize"), QStringLiteral("10"));
        QCOMPARE(opt("WordSubTitleFontItalic"), QStringLiteral("1"));
        QCOMPARE(opt("WordSubTitleUnderline"), QStringLiteral("1"));
        p.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A decimal size typed key by key into the real font dialog's size box:
    // the row shows it, Save writes the nearest whole number (a half to the
    // even neighbour).
    void wordFontDecimalSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("10.5") << "10.5"
                              << "10";
        QTest::newRow("11.5") << "11.5"
                              << "12";
        QTest::newRow("whole") << "14"
                               << "14";
    }
    void wordFontDecimalSize()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        std::unique_ptr<frmOption> p(page());
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        // No scripted answers: the dialog itself.
        qunsetenv("PAGREX_PROMPT_SCRIPT");
        prompts::reset();
        QString inBox;
        bool answered = false;
        QTimer driver;
        driver.setInterval(50);
        connect(&driver, &QTimer::timeout, this, [&] {
            auto* dlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dlg || answered)
                return;
            answered = true;
            QLineEdit* sizeBox = nullptr;
            for (QLineEdit* e : dlg->findChildren<QLineEdit*>())
                if (!e->isReadOnly() && e->objectName() != QLatin1String("qt_fontDialog_sampleEdit"))
                    sizeBox = e;
            auto* buttons = dlg->findChild<QDialogButtonBox*>();
            if (!sizeBox || !buttons) {
                dlg->reject();
                return;
            }
            QTest::mouseClick(sizeBox, Qt::LeftButton);
            QTest::keyClick(sizeBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(sizeBox, typed);
            inBox = sizeBox->text();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        driver.start();
        QTest::mouseClick(p->cmdWfont[0], Qt::LeftButton);
        driver.stop();
        env->script({});
        QVERIFY(answered);
        QCOMPARE(inBox, typed);
        QCOMPARE(p->LwfontSize[0]->text(), typed);
        QTest::mouseClick(p->cmdSave, Qt::LeftButton);
        QCOMPARE(opt("WordTitleFontSize"), saved);
        p.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A program font set in pixels: the font dialog starts at its size in
    // points.
    void wordFontDialogStartsInPoints()
    {
        const QFont before = QApplication::font();
        QFont pixels(QStringLiteral("Liberation Sans Narrow"));
        pixels.setPixelSize(12);
        QApplication::setFont(pixels);
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        std::unique_ptr<frmOption> p(page());
        env->script({QStringLiteral("CANCEL")});
        env->clearPrompts();
        p->cmdWfont_Click(0);
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("font"));
        QCOMPARE(log[0]["text"].toString(), QStringLiteral("Liberation Sans Narrow,9"));
        p->cmdCancel_Click();
        p.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void paintToolTest_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("viewers");
        QTest::addColumn<QString>("message");
        QTest::newRow("built-in") << 0 << true << 1 << "";
        QTest::newRow("built-in fails") << 0 << false << 1 << PaintMissingMessage("Built-in Paint Tool");
        QTest::newRow("external missing") << 1 << false << 0 << PaintMissingMessage("Microsoft Paint");
        QTest::newRow("none selected") << -1 << false << 0 << "";
    }
    void paintToolTest()
    {
        QFETCH(int, item);
        QFETCH(bool, ok);
        QFETCH(int, viewers);
        QFETCH(QString, message);
        viewerOk = ok;
        QString started;
        fakeMainWindow().hooks.startPaint = [&](const QString& pic) {
            started = pic;
            return false;
        };
        gCurrentPicturePath = QStringLiteral("/tmp/x.bmp");
        std::unique_ptr<frmOption> p(page());
        {
            const QSignalBlocker block(p->cmbPaintSoftware);
            p->cmbPaintSoftware->setCurrentIndex(item);
        }
        p->cmdPaintTest_Click();
        QCOMPARE(viewersOpened, viewers);
        QCOMPARE(texts(env->prompts()), message.isEmpty() ? QStringList{} : QStringList{message});
        if (item == 1)
            QCOMPARE(started, QStringLiteral("/tmp/x.bmp"));
    }

    void helpTopics_()
    {
        std::unique_ptr<frmOption> p(page());
        p->cmdHelp->click();
        p->cmbLayout->setCurrentIndex(1);
        p->cmdLayout_Click();
        p->cmbLayout->setCurrentIndex(0);
        p->cmdLayout_Click();
        {
            const QSignalBlocker block(p->cmbLayout);
            p->cmbLayout->setCurrentIndex(-1);
        }
        p->cmdLayout_Click();
        QCOMPARE(helpTopics, (QStringList{"::/option.htm", "::/style2.htm", "::/style1.htm"}));
    }

    void tabsAndResize()
    {
        std::unique_ptr<frmOption> p(page());
        QVERIFY(p->fmOpt[0]->isVisibleTo(p.get()));
        p->TabStrip1->setCurrentIndex(2);
        QVERIFY(p->fmOpt[2]->isVisibleTo(p.get()));
        QVERIFY(!p->fmOpt[0]->isVisibleTo(p.get()));
        const int top = p->fmButtons->y();
        p->resize(1000, 600);
        p->Form_Resize();
        const int left = (1000 - p->TabStrip1->width()) / 2;
        QCOMPARE(p->TabStrip1->x(), left);
        QCOMPARE(p->fmOpt[1]->x(), left + 80 / 15);
        QCOMPARE(p->fmButtons->x(), left);
        QCOMPARE(p->fmButtons->y(), top);
    }

    void optionsCommandOpensNewPages()
    {
        frmOption* a = OpenOptionsPage();
        frmOption* b = OpenOptionsPage();
        QVERIFY(a != b);
        QCOMPARE(added.size(), 2);
        QCOMPARE(a->windowTitle(), QStringLiteral("Set Options"));
        QVERIFY(a->cmbLayout != b->cmbLayout);
    }
};

QTEST_MAIN(TestOptionPage)
#include "test_option_page.moc"
