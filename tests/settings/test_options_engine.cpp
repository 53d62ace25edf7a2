#include "base/VbError.h"
#include "core/AppState.h"
#include "core/Options.h"
#include "platform/IniFile.h"
#include "settings/OptionsEngine.h"
#include "testsupport/TestEnv.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace settings;

namespace {

// The keys of one section in file order.
QStringList keysOf(const QString& file, const QString& section)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside && line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

QString opt(const char* key)
{
    return ReadIni(gIniFile, QStringLiteral("Options"), QLatin1String(key), QStringLiteral("<missing>"));
}

PageValues sampleValues()
{
    PageValues v;
    v.loadLastWorkspace = 1;
    v.layoutItem = 1;
    v.paintItem = 0;
    v.changeResolution = 1;
    v.baseDirectory = QStringLiteral("/tmp/base");
    v.fileNamePrefix = QStringLiteral("shot");
    v.autoConvertPdf = 1;
    v.snapTab = 1;
    v.snapReturn = 0;
    v.singleShotLocation = QStringLiteral("Desktop");
    for (size_t i = 0; i < 5; ++i) {
        v.html[i] = {QStringLiteral("Arial, Helvetica, sans-serif"), QString::number(i + 1), QStringLiteral("Bold"),
                     QStringLiteral("Red"), QStringLiteral("Right")};
        v.word[i] = {QStringLiteral("  Courier New "), QStringLiteral("10.5"), 1, 0, 1, 2, int(i)};
    }
    v.word[1].fontSize = QStringLiteral("11.5");
    v.word[2].color = -1;
    for (size_t k = 0; k < 10; ++k)
        v.hotKeys[k] = QStringLiteral("Alt-%1").arg(k);
    return v;
}

} // namespace

class TestOptionsEngine : public QObject {
    Q_OBJECT
private slots:
    void reduceIndex_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::newRow("100") << 100 << 0;
        QTest::newRow("90") << 90 << 1;
        QTest::newRow("85 half to even") << 85 << 2;
        QTest::newRow("95 half to even") << 95 << 0;
        QTest::newRow("75 half to even") << 75 << 2;
        QTest::newRow("105") << 105 << 0;
        QTest::newRow("70") << 70 << 3;
        QTest::newRow("50 kept in range") << 50 << 3;
        QTest::newRow("200 kept in range") << 200 << 0;
    }
    void reduceIndex()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        QCOMPARE(ReduceIndex(size), index);
    }

    void wordSizeRounding_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("size");
        QTest::newRow("10.5") << "10.5" << 10;
        QTest::newRow("11.5") << "11.5" << 12;
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("10.6") << "10.6" << 11;
        QTest::newRow("not a number") << "abc" << 0;
    }
    void wordSizeRounding()
    {
        QFETCH(QString, caption);
        QFETCH(int, size);
        QCOMPARE(int(RoundWordSize(caption)), size);
    }

    void lists()
    {
        const QStringList keys = HotKeyList();
        QCOMPARE(keys.size(), 52);
        QCOMPARE(keys.first(), QStringLiteral("F1"));
        QCOMPARE(keys[15], QStringLiteral("F16"));
        QCOMPARE(keys[16], QStringLiteral("A"));
        QCOMPARE(keys.last(), QStringLiteral("9"));
        QCOMPARE(WordColorList().size(), 15);
        QCOMPARE(WordColorList()[10], QStringLiteral("Teal"));
        QCOMPARE(ActionList()[5], QStringLiteral("Show Page List/Add Notes, Title"));
        QCOMPARE(ActionCaptions()[5], QStringLiteral("Add Title, Summary, Notes"));
        QCOMPARE(ComposeHotKey(QStringLiteral("Alt"), QStringLiteral("K")), QStringLiteral("Alt-K"));
        const auto defaults = DefaultHotKeys();
        QCOMPARE(defaults[3], QStringLiteral("Ctrl-F5"));
        QCOMPARE(defaults[9], QStringLiteral("Ctrl-F11"));
    }

    // The check family on a text change: which message, and what the box shows after.
    void comboChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blankCheck");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("item") << "Beta" << true << true << ""
                              << "Beta";
        QTest::newRow("item with blanks") << " Beta " << true << true << ""
                                          << " Beta ";
        QTest::newRow("no item, corrected") << "Gamma" << true << true << kListMessage << "Alpha";
        QTest::newRow("case counts") << "beta" << true << true << kListMessage << "Alpha";
        QTest::newRow("blank, corrected") << "  " << true << true << kBlankMessage << "Alpha";
        QTest::newRow("no item, kept") << "Q1" << true << false << kListMessage << "Q1";
        QTest::newRow("blank, kept") << "" << true << false << kBlankMessage << "";
        QTest::newRow("blank passes") << "" << false << true << ""
                                      << "";
    }
    void comboChange()
    {
        QFETCH(QString, text);
        QFETCH(bool, blankCheck);
        QFETCH(bool, correct);
        QFETCH(QString, message);
        QFETCH(QString, after);
        TestEnv env;
        QComboBox box;
        box.setEditable(true);
        FillList(&box, {QStringLiteral("Alpha"), QStringLiteral("Beta")}, false);
        {
            const QSignalBlocker block(&box);
            box.setEditText(text);
        }
        QCOMPARE(CheckComboChange(&box, blankCheck, correct), !message.isEmpty());
        const auto log = env.prompts();
        QCOMPARE(log.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(log[0]["text"].toString(), message);
            QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        }
        QCOMPARE(box.currentText(), after);
    }

    void comboValidate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("needSelection");
        QTest::addColumn<bool>("message");
        QTest::newRow("blank") << "" << false << true;
        QTest::newRow("item") << "Beta" << false << false;
        QTest::newRow("typed item needs no selection") << "Beta" << true << false;
        QTest::newRow("blank needs selection") << " " << true << true;
    }
    void comboValidate()
    {
        QFETCH(QString, text);
        QFETCH(bool, needSelection);
        QFETCH(bool, message);
        TestEnv env;
        QComboBox box;
        box.setEditable(true);
        FillList(&box, {QStringLiteral("Alpha"), QStringLiteral("Beta")}, false);
        box.setEditText(text);
        QCOMPARE(CheckComboValidate(&box, needSelection), message);
        QCOMPARE(env.prompts().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(env.prompts()[0]["text"].toString(), kBlankMessage);
            QCOMPARE(box.currentText(), QStringLiteral("Alpha"));
            QCOMPARE(SelectedItem(&box), 0);
        }
    }

    void stopButton_data()
    {
        QTest::addColumn<bool>("systemPointer");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("system pointer, clear") << true << 0 << "" << 1 << kStopHiddenMessage;
        QTest::newRow("system pointer, checked") << true << 1 << "" << 1 << "";
        QTest::newRow("drawn pointer, checked, Yes") << false << 1 << "Yes" << 0 << kStopQuestion;
        QTest::newRow("drawn pointer, checked, No") << false << 1 << "No" << 1 << kStopQuestion;
        QTest::newRow("drawn pointer, clear") << false << 0 << "" << 0 << "";
    }
    void stopButton()
    {
        QFETCH(bool, systemPointer);
        QFETCH(int, check);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(QString, prompt);
        TestEnv env;
        if (!answer.isEmpty())
            env.script({answer});
        gUseSystemMouseShape = systemPointer;
        QCOMPARE(int(StopButtonSetting(int16_t(check))), result);
        const auto log = env.prompts();
        QCOMPARE(log.size(), prompt.isEmpty() ? 0 : 1);
        if (prompt == kStopQuestion) {
            QCOMPARE(log[0]["title"].toString(), kStopQuestionTitle);
            QCOMPARE(log[0]["buttons"].toString(), QStringLiteral("YesNo"));
            QCOMPARE(log[0]["icon"].toString(), QStringLiteral("question"));
        }
        if (!prompt.isEmpty())
            QCOMPARE(log[0]["text"].toString(), prompt);
    }

    // Save writes a missing file with "[Options]" first, then every key in order.
    void saveWritesEveryKey()
    {
        TestEnv env;
        env.initPaths();
        QVERIFY(!QFile::exists(gIniFile));
        LoadOptions();
        gOption[optMouseBorderColor] = 1;
        gOption[optMouseInsideColor] = 3;
        gOption[::optBrowser] = 0;
        gOption[optHideStopButtonDuringCapture] = 1;
        gBigPicSize = 80;
        gUseSystemMouseShape = true;
        gFinalDocumentFormat = 3;
        gShowLessMessage = 1;
        gOneWordDocAllPages = false;
        gProjectName = QStringLiteral("keep");

        SaveOptions(sampleValues());

        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("[Options]\r\n"));
        const QStringList keys = keysOf(gIniFile, QStringLiteral("Options"));
        QCOMPARE(keys.size(), 18 + 60 + 1);
        const QStringList first{"AutoConvertWord2PDF",
                                "LoadLastWorkingSpace",
                                "MouseBorderColor",
                                "MouseInsideColor",
                                "PageLayout",
                                "PaintTool",
                                "Browser",
                                "ChangeResolution",
                                "HideStopButtonDuringCapture",
                                "BaseDirectory",
                                "FileNamePrefix",
                                "BigPicSize",
                                "UseSystemMouseShape",
                                "FinalDocumentFormat",
                                "ShowLessMessage",
                                "OneWordDocumentIncludeAllPages",
                                "SnapShotByPressTab",
                                "SnapShotByPressReturn"};
        QCOMPARE(keys.mid(0, 18), first);
        QCOMPARE(keys[18], QStringLiteral("HTMLTitleFont"));
        QCOMPARE(keys.mid(18, 5), (QStringList{"HTMLTitleFont", "HTMLTitleFontSize", "HTMLTitleFontStyle",
                                               "HTMLTitleColor", "HTMLTitleAlign"}));
        QCOMPARE(keys.mid(43, 5), (QStringList{"WordTitleFont", "WordTitleFontSize", "WordTitleFontBold",
                                               "WordTitleFontItalic", "WordTitleUnderline"}));
        QCOMPARE(keys[68], QStringLiteral("WordTitleAlign"));
        QCOMPARE(keys[72], QStringLiteral("WordNote2Align"));
        QCOMPARE(keys[73], QStringLiteral("WordTitleColor"));
        QCOMPARE(keys[77], QStringLiteral("WordNote2Color"));
        QCOMPARE(keys.last(), QStringLiteral("SingleScreenShotFileLocation"));
        QVERIFY(!keys.contains(QStringLiteral("ProjectName")));
        QCOMPARE(keysOf(gIniFile, QStringLiteral("HotKeys")).size(), 10);

        QCOMPARE(opt("AutoConvertWord2PDF"), QStringLiteral("1"));
        QCOMPARE(opt("PageLayout"), QStringLiteral("2"));
        QCOMPARE(opt("MouseInsideColor"), QStringLiteral("3"));
        QCOMPARE(opt("Browser"), QStringLiteral("0"));
        QCOMPARE(opt("BaseDirectory"), QStringLiteral("/tmp/base"));
        QCOMPARE(opt("BigPicSize"), QStringLiteral("80"));
        QCOMPARE(opt("UseSystemMouseShape"), QStringLiteral("True"));
        QCOMPARE(opt("OneWordDocumentIncludeAllPages"), QStringLiteral("False"));
        QCOMPARE(opt("HTMLNote2FontSize"), QStringLiteral("5"));
        QCOMPARE(opt("WordTitleFont"), QStringLiteral("Courier New"));
        QCOMPARE(opt("WordTitleFontSize"), QStringLiteral("10"));
        QCOMPARE(opt("WordSubTitleFontSize"), QStringLiteral("12"));
        QCOMPARE(opt("WordTitleUnderline"), QStringLiteral("1"));
        QCOMPARE(opt("WordOtherColor"), QStringLiteral("-1"));
        QCOMPARE(opt("WordNote2Color"), QStringLiteral("4"));
        QCOMPARE(ReadIni(gIniFile, "HotKeys", "UsePainterTool", ""), QStringLiteral("Alt-9"));

        // What was written is what the next start reads.
        LoadOptions();
        QCOMPARE(gShowLessMessage, int16_t(1));
        QCOMPARE(gBigPicSize, int16_t(80));
        QCOMPARE(gUseSystemMouseShape, true);
        QCOMPARE(gWordColor[2], int16_t(1)); // -1 is no Word colour: the default
        QCOMPARE(gHotKeys[0], QStringLiteral("Alt-0"));
        QCOMPARE(gFileNamePrefix, QStringLiteral("shot"));
    }

    void saveUpdatesExistingFileInPlace()
    {
        TestEnv env;
        env.initPaths();
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\nProjectName=Mine\r\nBigPicSize=70\r\n[HotKeys]\r\nShowPageList=Alt-P\r\n");
        f.close();
        LoadOptions();
        SaveOptions(sampleValues());
        QCOMPARE(opt("ProjectName"), QStringLiteral("Mine"));
        QCOMPARE(opt("BigPicSize"), QStringLiteral("70"));
        const QStringList keys = keysOf(gIniFile, QStringLiteral("Options"));
        QCOMPARE(keys.count(QStringLiteral("BigPicSize")), 1);
        QCOMPARE(ReadIni(gIniFile, "HotKeys", "ShowPageList", ""), QStringLiteral("Alt-5"));
    }

    void resetWritesFixedValues()
    {
        TestEnv env;
        env.initPaths();
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\nProjectName=Mine\r\nSnapShotByPressTab=1\r\nSnapShotByPressReturn=1\r\n"
                "[HotKeys]\r\nSingleRegionCapture=Alt-R\r\n");
        f.close();
        LoadOptions();
        ResetOptions();

        QCOMPARE(opt("ProjectName"), QStringLiteral("Mine"));
        QCOMPARE(opt("SnapShotByPressTab"), QStringLiteral("1"));
        QCOMPARE(opt("SnapShotByPressReturn"), QStringLiteral("1"));
        QCOMPARE(opt("MouseInsideColor"), QStringLiteral("1"));
        QCOMPARE(opt("PageLayout"), QStringLiteral("1"));
        QCOMPARE(opt("ChangeResolution"), QStringLiteral("1"));
        QCOMPARE(opt("Browser"), QStringLiteral("1"));
        QCOMPARE(opt("BigPicSize"), QStringLiteral("100"));
        QCOMPARE(opt("UseSystemMouseShape"), QStringLiteral("False"));
        QCOMPARE(opt("OneWordDocumentIncludeAllPages"), QStringLiteral("True"));
        QCOMPARE(opt("FileNamePrefix"), QStringLiteral("pg"));
        QCOMPARE(opt("BaseDirectory"), env.userHome() + "/Pagrex");
        QCOMPARE(opt("SingleScreenShotFileLocation"), QStringLiteral("Desktop"));
        QCOMPARE(opt("HTMLTitleFont"), QStringLiteral("Georgia, Times New Roman, Times, serif"));
        QCOMPARE(opt("HTMLTitleColor"), QStringLiteral("Gold"));
        QCOMPARE(opt("HTMLNote2FontSize"), QStringLiteral("1"));
        QCOMPARE(opt("WordTitleFont"), QStringLiteral("BauerBodni BT"));
        QCOMPARE(opt("WordNote1Color"), QStringLiteral("11"));
        QCOMPARE(opt("WordNote2FontItalic"), QStringLiteral("1"));
        QCOMPARE(opt("WordNote2Align"), QStringLiteral("1"));
        QCOMPARE(ReadIni(gIniFile, "HotKeys", "SingleRegionCapture", ""), QStringLiteral("Ctrl-F1"));
        QCOMPARE(ReadIni(gIniFile, "HotKeys", "ViewWordOrPDF", ""), QStringLiteral("Ctrl-F10"));
        QCOMPARE(keysOf(gIniFile, QStringLiteral("Options")).size(), 3 + 8 + 9 + 60);
        // Memory equals what was written.
        QCOMPARE(gHotKeys[0], QStringLiteral("Ctrl-F1"));
        QCOMPARE(gWordColor[0], int16_t(10));
        QCOMPARE(gHTMLFont[styleSubTitle].FontStyle, QStringLiteral("Italic"));
        QCOMPARE(gOption[optMouseInsideColor], int16_t(1));
        QCOMPARE(gSnapShotByPressTab, int16_t(1));
    }

    void unwritableFileIsNotReportedAsSaved()
    {
        TestEnv env;
        env.initPaths();
        QFile plain(env.home() + "/plain");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        gIniFile = env.home() + "/plain/options.ini";
        QVERIFY_THROWS_EXCEPTION(VbException, SaveOptions(sampleValues()));
        QVERIFY_THROWS_EXCEPTION(VbException, ResetOptions());
        QVERIFY(!QFile::exists(gIniFile));
    }

    void resetCreatesMissingFile()
    {
        TestEnv env;
        env.initPaths();
        ResetOptions();
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("[Options]\r\nLoadLastWorkingSpace=0\r\n"));
    }
};

QTEST_MAIN(TestOptionsEngine)
#include "test_options_engine.moc"
