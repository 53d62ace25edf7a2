#include "core/ErrorMessages.h"
#include "core/SharedRoutines.h"
#include "testsupport/TestEnv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

class TestSharedRoutines : public QObject {
    Q_OBJECT
private slots:
    void isInList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("listed");
        QTest::newRow("exact") << "Alpha" << true;
        QTest::newRow("blanks around") << "  Beta " << true;
        QTest::newRow("other case") << "beta" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks only") << "   " << true;
        QTest::newRow("unknown") << "Gamma" << false;
    }
    void isInList()
    {
        QFETCH(QString, text);
        QFETCH(bool, listed);
        QComboBox combo;
        combo.addItems({"Alpha", "Beta "});
        QCOMPARE(IsInList(&combo, text), listed);
    }

    void textAfterLast_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("path") << "/home/u/Pagrex/demo/pg0001.bmp"
                              << "pg0001.bmp";
        QTest::newRow("no separator") << "pg0001.bmp"
                                      << "pg0001.bmp";
        QTest::newRow("trailing separator") << "/home/u/"
                                            << "";
    }
    void textAfterLast()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextAfterLast(text, QLatin1Char('/')), expected);
    }

    void getFileTitle()
    {
        QCOMPARE(GetFileTitle("/a/b/my.shot.bmp", true, false), QStringLiteral("/a/b/my.shot"));
        QCOMPARE(GetFileTitle("/a/b/noext", true, false), QStringLiteral("/a/b/noext"));
        QCOMPARE(GetFileTitle("/a/b/x.bmp", false, false), QStringLiteral("/a/b/x.bmp"));
        QTemporaryDir dir;
        QFile(dir.filePath("b.htm")).open(QIODevice::WriteOnly);
        QFile(dir.filePath("a.htm")).open(QIODevice::WriteOnly);
        QFile(dir.filePath(".hidden.htm")).open(QIODevice::WriteOnly);
        QCOMPARE(GetFileTitle(dir.filePath("*.htm"), false, true), QStringLiteral("a.htm"));
        QCOMPARE(GetFileTitle(dir.filePath("*.htm"), true, true), QStringLiteral("a"));
        QCOMPARE(GetFileTitle(dir.filePath("*.doc"), false, true), QString());
    }

    void replace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("all");
        QTest::newRow("two lt") << "a<b<c"
                                << "<"
                                << "&lt;"
                                << "a&lt;b<c"
                                << "a&lt;b&lt;c";
        QTest::newRow("none") << "abc"
                              << "x"
                              << "y"
                              << "abc"
                              << "abc";
        QTest::newRow("case-sensitive") << "aAa"
                                        << "A"
                                        << "b"
                                        << "aba"
                                        << "aba";
        QTest::newRow("created occurrence replaced too") << "aaab"
                                                         << "ab"
                                                         << "b"
                                                         << "aab"
                                                         << "b";
        QTest::newRow("replacement holds searched ends") << "a&b"
                                                         << "&"
                                                         << "&amp;"
                                                         << "a&amp;b"
                                                         << "a&amp;b";
        QTest::newRow("empty searched ends") << "abc"
                                             << ""
                                             << "x"
                                             << "abc"
                                             << "abc";
    }
    void replace()
    {
        QFETCH(QString, text);
        QFETCH(QString, searched);
        QFETCH(QString, replacement);
        QFETCH(QString, first);
        QFETCH(QString, all);
        QCOMPARE(ReplaceFirst(text, searched, replacement), first);
        QCOMPARE(ReplaceAll(text, searched, replacement), all);
    }

    void limitTextLength()
    {
        TestEnv env;
        QLineEdit box;
        box.setMaxLength(32767);
        int changesOverLimit = 0;
        connect(&box, &QLineEdit::textChanged, this, [&](const QString& t) {
            if (t.size() > 255)
                ++changesOverLimit;
            LimitTextLength(&box, 255);
        });
        const QString text(260, QLatin1Char('y'));
        box.setText(text);
        QCOMPARE(box.text().size(), 255);
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 "Over size limitation of this text box. The extra letters will be automatically removed. "
                 "The size limitation for this box is 255. Your input was: \r\n\r\n"
                     + text);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
    }

    void checkFolderCombo()
    {
        TestEnv env;
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText("   ");
        CheckFolderCombo(&combo, "Single snapshot file location", "Desktop");
        QCOMPARE(combo.currentText(), QStringLiteral("Desktop"));
        const QString fresh = env.path("new-folder");
        combo.setEditText(fresh);
        CheckFolderCombo(&combo, "Single snapshot file location", "Desktop");
        QVERIFY(QDir(fresh).exists());
        QCOMPARE(combo.currentText(), fresh);
        QFile(env.path("plain")).open(QIODevice::WriteOnly);
        const QString impossible = env.path("plain/sub");
        combo.setEditText(impossible);
        CheckFolderCombo(&combo, "Single snapshot file location", "Desktop");
        QCOMPARE(combo.currentText(), QStringLiteral("Desktop"));
        const auto log = env.prompts();
        QCOMPARE(log.size(), 2);
        QCOMPARE(
            log[0]["text"].toString(),
            QStringLiteral(
                "Single snapshot file location is not allowed to be blank.\r\nby default, it will be set to Desktop"));
        QCOMPARE(log[1]["text"].toString(), "Single snapshot file location " + impossible
                                                + " cannot be created.\r\nby default, it will be set to Desktop");
    }

    void browseForFolderCancelled()
    {
        TestEnv env;
        env.script({"CANCEL"});
        QCOMPARE(BrowseForFolder(nullptr, "Pick"), QString());
    }

    void automationError_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::newRow("429") << 429 << "x.doc"
                             << "Microsoft Word is not installed or is not functioning right. Error Number: 429"
                             << "none"
                             << "Pagrex";
        QTest::newRow("4198") << 4198 << "/p/demo.doc"
                              << "File does not exist: /p/demo.doc Error Number: 4198"
                              << "none"
                              << "Pagrex";
        QTest::newRow("4198 no file") << 4198 << ""
                                      << "File does not exist:  Error Number: 4198"
                                      << "none"
                                      << "Pagrex";
        QTest::newRow("5216") << 5216 << "x"
                              << "Could not find Acrobat Distiller"
                              << "critical"
                              << "ERROR";
        QTest::newRow("other") << 53 << "x"
                               << "Error 53: File not found"
                               << "critical"
                               << "Pagrex";
    }
    void automationError()
    {
        QFETCH(int, number);
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        TestEnv env;
        ShowAutomationError(VbError{number, "File not found"}, file);
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(), text);
        QCOMPARE(log[0]["icon"].toString(), icon);
        QCOMPARE(log[0]["title"].toString(), title);
        QCOMPARE(log[0]["buttons"].toString(), QStringLiteral("OK"));
    }

    void noErrorShowsNothing()
    {
        TestEnv env;
        ShowAutomationError(VbError{}, "x");
        ShowPaintError(5);
        ShowPaintError(-1);
        QCOMPARE(env.prompts().size(), 0);
    }

    void paintError_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 given") << 0 << "";
        QTest::newRow("1") << 1
                           << "Cannot write to the disk.\r\n\r\nMake sure the disk is not full or write-protected.";
        QTest::newRow("2") << 2 << "Cannot print the file.\r\n\r\nMake sure the print is ready.";
        QTest::newRow("3") << 3 << "Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file.";
        QTest::newRow("4") << 4 << "Cannot drawing using the selected tool.\r\n\r\nThe needed file may be missing.";
    }
    void paintError()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TestEnv env;
        ShowPaintError(kind, QString());
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(), text);
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("critical"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
    }

    void confirmClearReadOnly()
    {
        TestEnv env;
        const QString f = env.path("ro.bmp");
        QFile(f).open(QIODevice::WriteOnly);
        QFile::setPermissions(f, QFileDevice::ReadOwner);
        env.script({"No", "Yes"});
        QVERIFY(!ConfirmClearReadOnly(f));
        QVERIFY(!(QFile::permissions(f) & QFileDevice::WriteOwner));
        QVERIFY(ConfirmClearReadOnly(f));
        QVERIFY(QFile::permissions(f) & QFileDevice::WriteOwner);
        const auto log = env.prompts();
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("The file is read-only/hidden. \r\nAre you sure you want to write into the file "
                                "and remove the read-only/hidden property?"));
        QCOMPARE(log[0]["buttons"].toString(), QStringLiteral("YesNo"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("question"));
    }
};

QTEST_MAIN(TestSharedRoutines)
#include "test_shared_routines.moc"
