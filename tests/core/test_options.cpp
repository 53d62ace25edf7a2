#include "app/Startup.h"
#include "core/AppState.h"
#include "core/OptionTable.h"
#include "core/Options.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "testsupport/TestEnv.h"

#include <QFile>
#include <QtTest>

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutFile()
    {
        TestEnv env;
        env.initPaths();
        LoadOptions();
        QCOMPARE(gOption[optLoadLastWorkingSpace], int16_t(0));
        QCOMPARE(gOption[optBrowser], int16_t(1));
        QCOMPARE(gOption[optHideStopButtonDuringCapture], int16_t(0));
        QCOMPARE(gBigPicSize, int16_t(90));
        QCOMPARE(gFileNamePrefix, QStringLiteral("pg"));
        QCOMPARE(gBaseDirectory, platform::defaultBaseDirectory());
        QCOMPARE(gSingleShotLocation, QStringLiteral("Desktop"));
        QCOMPARE(gProjectName, QString());
        QCOMPARE(gUseSystemMouseShape, false);
        QCOMPARE(gOneWordDocAllPages, true);
        QCOMPARE(gFinalDocumentFormat, int16_t(0));
        QCOMPARE(gHotKeys[0], QStringLiteral("Ctrl-F1"));
        QCOMPARE(gHotKeys[3], QStringLiteral("Ctrl-F5"));
        QCOMPARE(gHotKeys[9], QStringLiteral("Ctrl-F11"));

        QCOMPARE(gHTMLFont[styleTitle].FontSize, int16_t(4));
        QCOMPARE(gHTMLFont[styleTitle].FontStyle, QStringLiteral("Bold"));
        QCOMPARE(gHTMLFont[styleSubTitle].Color, QStringLiteral("Blue"));
        QCOMPARE(gHTMLFont[styleOther].Color, QStringLiteral("Black"));
        QCOMPARE(gHTMLFont[styleNote2].FontSize, int16_t(2));
        QCOMPARE(gHTMLFont[styleNote1].Font, QStringLiteral("Times New Roman, Times, serif"));
        QCOMPARE(gHTMLFont[styleOther].Align, QStringLiteral("Left"));

        QCOMPARE(gWordFont[styleTitle].Font, QStringLiteral("Times New Roman"));
        QCOMPARE(gWordFont[styleOther].Font, QStringLiteral("Arial"));
        QCOMPARE(gWordFont[styleTitle].FontSize, int16_t(18));
        QCOMPARE(gWordFont[styleSubTitle].FontSize, int16_t(12));
        QCOMPARE(gWordFont[styleNote2].FontSize, int16_t(10));
        QCOMPARE(gWordFont[styleTitle].FontBold, int16_t(1));
        QCOMPARE(gWordFont[styleOther].FontBold, int16_t(0));
        QCOMPARE(gWordFont[styleSubTitle].Align, int16_t(1));
        QCOMPARE(gWordFont[styleOther].Align, int16_t(0));
        QCOMPARE(gWordColor[styleNote1], int16_t(1));
    }

    void valuesFromFile()
    {
        TestEnv env;
        env.initPaths();
        WriteIni(gIniFile, "Options", "ShowLessMessage", "1");
        WriteIni(gIniFile, "Options", "BigPicSize", "70");
        WriteIni(gIniFile, "Options", "PaintTool", "1");
        WriteIni(gIniFile, "Options", "WordTitleUnderline", "1");
        WriteIni(gIniFile, "Options", "WordNote2Color", "6");
        WriteIni(gIniFile, "Options", "HTMLSubTitleFontSize", "5");
        WriteIni(gIniFile, "HotKeys", "ShowPageList", "Alt-P");
        LoadOptions();
        QCOMPARE(gShowLessMessage, int16_t(1));
        QCOMPARE(gBigPicSize, int16_t(70));
        QCOMPARE(gOption[optPaintTool], int16_t(1));
        QCOMPARE(gWordFont[styleTitle].Underline, int16_t(1));
        QCOMPARE(gWordColor[styleNote2], int16_t(6));
        QCOMPARE(gHTMLFont[styleSubTitle].FontSize, int16_t(5));
        QCOMPARE(gHotKeys[5], QStringLiteral("Alt-P"));
    }

    void truthValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("lower true") << "true" << true;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("number nonzero") << "-1" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("not a truth value keeps default") << "maybe" << false;
        QTest::newRow("empty keeps default") << "" << false;
    }
    void truthValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        TestEnv env;
        env.initPaths();
        WriteIni(gIniFile, "Options", "UseSystemMouseShape", text);
        LoadOptions();
        QCOMPARE(gUseSystemMouseShape, expected);
    }

    void brokenNumbersKeepDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("letters") << "BigPicSize"
                                 << "abc" << 90;
        QTest::newRow("beyond 16 bits") << "ShowLessMessage"
                                        << "99999" << 0;
        QTest::newRow("fraction") << "BigPicSize"
                                  << "80.5" << 90;
        QTest::newRow("blanks around a number") << "BigPicSize"
                                                << " 80 " << 80;
        QTest::newRow("negative, no format") << "FinalDocumentFormat"
                                             << "-2" << 0;
    }
    void brokenNumbersKeepDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, expected);
        TestEnv env;
        env.initPaths();
        WriteIni(gIniFile, "Options", key, text);
        LoadOptions();
        const int actual = key == "BigPicSize"        ? gBigPicSize
                           : key == "ShowLessMessage" ? gShowLessMessage
                                                      : gFinalDocumentFormat;
        QCOMPARE(actual, expected);
    }

    // A choice keeps each of its values; one past either end gives the default.
    void choiceEnds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("def");
        QTest::newRow("LoadLastWorkingSpace") << "LoadLastWorkingSpace" << 0 << 1 << 0;
        QTest::newRow("MouseBorderColor") << "MouseBorderColor" << 0 << 1 << 0;
        QTest::newRow("MouseInsideColor") << "MouseInsideColor" << 0 << 3 << 0;
        QTest::newRow("PageLayout") << "PageLayout" << 0 << 2 << 0;
        QTest::newRow("PaintTool") << "PaintTool" << 0 << 1 << 0;
        QTest::newRow("Browser") << "Browser" << 0 << 1 << 1;
        QTest::newRow("ChangeResolution") << "ChangeResolution" << 0 << 1 << 0;
        QTest::newRow("HideStopButtonDuringCapture") << "HideStopButtonDuringCapture" << 0 << 1 << 0;
        QTest::newRow("FinalDocumentFormat") << "FinalDocumentFormat" << 0 << 3 << 0;
        QTest::newRow("ShowLessMessage") << "ShowLessMessage" << 0 << 1 << 0;
        QTest::newRow("AutoConvertWord2PDF") << "AutoConvertWord2PDF" << 0 << 1 << 0;
        QTest::newRow("SnapShotByPressTab") << "SnapShotByPressTab" << 0 << 1 << 0;
        QTest::newRow("SnapShotByPressReturn") << "SnapShotByPressReturn" << 0 << 1 << 0;
        QTest::newRow("HTMLTitleFontSize") << "HTMLTitleFontSize" << 1 << 7 << 4;
        QTest::newRow("HTMLOtherFontSize") << "HTMLOtherFontSize" << 1 << 7 << 2;
        QTest::newRow("WordTitleFontBold") << "WordTitleFontBold" << 0 << 1 << 1;
        QTest::newRow("WordNote1FontItalic") << "WordNote1FontItalic" << 0 << 1 << 0;
        QTest::newRow("WordSubTitleUnderline") << "WordSubTitleUnderline" << 0 << 1 << 0;
        QTest::newRow("WordSubTitleAlign") << "WordSubTitleAlign" << 0 << 2 << 1;
        QTest::newRow("WordNote2Align") << "WordNote2Align" << 0 << 2 << 0;
        QTest::newRow("WordOtherColor") << "WordOtherColor" << 0 << 14 << 1;
    }
    void choiceEnds()
    {
        QFETCH(QString, key);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, def);
        TestEnv env;
        env.initPaths();
        int16_t* variable = nullptr;
        for (const OptionEntry& e : OptionTable())
            if (e.key == key)
                variable = std::get<int16_t*>(e.variable);
        QVERIFY(variable);
        const QList<std::pair<int, int>> cases{{first, first}, {last, last}, {first - 1, def}, {last + 1, def}};
        for (const auto& [stored, loaded] : cases) {
            QVERIFY(WriteIni(gIniFile, "Options", key, QString::number(stored)));
            LoadOptions();
            QCOMPARE(int(*variable), loaded);
        }
    }

    // Values that cannot be right are replaced as the program loads them.
    void unusableValuesReplaced_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: the default base directory
        QTest::newRow("size zero") << "BigPicSize"
                                   << "0"
                                   << "70";
        QTest::newRow("size negative") << "BigPicSize"
                                       << "-50"
                                       << "70";
        QTest::newRow("size above 100") << "BigPicSize"
                                        << "250"
                                        << "100";
        QTest::newRow("size between") << "BigPicSize"
                                      << "84"
                                      << "80";
        QTest::newRow("prefix with a slash") << "FileNamePrefix"
                                             << "../x"
                                             << "pg";
        QTest::newRow("prefix into a folder") << "FileNamePrefix"
                                              << "sub/pg"
                                              << "pg";
        QTest::newRow("prefix with a backslash") << "FileNamePrefix"
                                                 << "a\\b"
                                                 << "pg";
        QTest::newRow("prefix dots") << "FileNamePrefix"
                                     << ".."
                                     << "pg";
        QTest::newRow("prefix inner dots") << "FileNamePrefix"
                                           << "a..b"
                                           << "a..b";
        QTest::newRow("prefix with a tab") << "FileNamePrefix"
                                           << "a\tb"
                                           << "pg";
        QTest::newRow("prefix kept") << "FileNamePrefix"
                                     << "shot-A_1"
                                     << "shot-A_1";
        QTest::newRow("base directory empty") << "BaseDirectory"
                                              << ""
                                              << "";
        QTest::newRow("base directory blank") << "BaseDirectory"
                                              << "   "
                                              << "";
    }
    void unusableValuesReplaced()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TestEnv env;
        env.initPaths();
        WriteIni(gIniFile, "Options", key, text);
        LoadOptions();
        const QString actual = key == "BigPicSize"       ? QString::number(gBigPicSize)
                               : key == "FileNamePrefix" ? gFileNamePrefix
                                                         : gBaseDirectory;
        QCOMPARE(actual, expected.isEmpty() ? platform::defaultBaseDirectory() : expected);
    }

    // One key written from its variable into its own section; a key the
    // table lacks writes nothing.
    void saveOptionWritesOneKey()
    {
        TestEnv env;
        env.initPaths();
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[HotKeys]\nShowPageList=Ctrl-F7\n[Options]\nPaintTool=1\n");
        f.close();
        gHotKeys[5] = QStringLiteral("Alt-P");
        gFinalDocumentFormat = 3;
        QVERIFY(SaveOption(gIniFile, QStringLiteral("showpagelist")));
        QVERIFY(SaveOption(gIniFile, QStringLiteral("FinalDocumentFormat")));
        const QByteArray written = "[HotKeys]\nShowPageList=Alt-P\n[Options]\nPaintTool=1\nFinalDocumentFormat=3\r\n";
        QVERIFY(!SaveOption(gIniFile, QStringLiteral("NoSuchKey")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), written);
    }
};

QTEST_MAIN(TestOptions)
#include "test_options.moc"
