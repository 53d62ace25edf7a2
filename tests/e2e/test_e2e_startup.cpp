#include "testsupport/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

class TestE2eStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesBaseDirectory()
    {
        TestEnv env;
        {
            ProgramRun run(env);
            QVERIFY(run.start());
            QVERIFY(run.waitForPrompts(1));
            const auto log = env.prompts();
            QCOMPARE(log[0]["text"].toString(),
                     QStringLiteral("Pagrex's base directory is not exist, it will be created now."));
            QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
            QVERIFY(QDir(env.userHome() + "/Pagrex").exists());
            QVERIFY(run.quit());
        }
        env.clearPrompts();
        ProgramRun again(env);
        QVERIFY(again.start());
        QTest::qWait(500);
        QCOMPARE(env.prompts().size(), 0);
        QVERIFY(again.quit());
    }

    // A termination signal while a dialog of start-up is up (real dialogs,
    // no answers scripted) ends the program at once: no main window, and
    // options.ini and the page database as they were.
    void terminationSignalDuringStartupDialogEnds_data()
    {
        QTest::addColumn<bool>("defaultFolder"); // else a missing folder of the user's
        QTest::addColumn<bool>("browse");        // the chooser's folder picker is opened first
        QTest::addColumn<QString>("dialog");
        QTest::newRow("base-directory chooser") << false << false << "Select Base Directory";
        QTest::newRow("the chooser's folder picker") << false << true << "Select a Folder";
        QTest::newRow("base directory message") << true << false << "Pagrex";
    }
    void terminationSignalDuringStartupDialogEnds()
    {
        QFETCH(bool, defaultFolder);
        QFETCH(bool, browse);
        QFETCH(QString, dialog);
        TestEnv env;
        qunsetenv("PAGREX_PROMPT_SCRIPT");
        const QString folder = defaultFolder ? env.userHome() + "/Pagrex" : env.path("gone/Projects");
        const QByteArray options = "[Options]\r\nBaseDirectory=" + folder.toUtf8() + "\r\nPageLayout=1\r\n";
        const QString ini = env.home() + "/options.ini";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(options);
        f.close();

        ProgramRun run(env);
        QVERIFY(run.launch());
        QString window = run.waitForWindow(browse ? "Select Base Directory" : dialog);
        QVERIFY2(!window.isEmpty(), "no start-up dialog");
        if (browse) {
            // The Browse button, clicked.
            QVERIFY(ProgramRun::xdotool({"mousemove", "--window", window, "358", "180", "click", "1"}));
            window = run.waitForWindow(dialog);
            QVERIFY2(!window.isEmpty(), "no folder picker");
        }
        run.process().terminate();
        QVERIFY2(run.process().waitForFinished(5000), "still running after SIGTERM");
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);

        // The main window never opened: it keeps its place when it closes.
        QFile store(env.path("config/Pagrex/registry.json"));
        if (store.open(QIODevice::ReadOnly))
            QVERIFY(!store.readAll().contains("MainLeft"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), options);
        f.close();
        QVERIFY(!QDir(folder).exists());
        QProcess sqlite;
        sqlite.start("sqlite3", {env.home() + "/Pagrex.db", "PRAGMA integrity_check;"});
        QVERIFY(sqlite.waitForFinished(10000));
        QCOMPARE(sqlite.readAllStandardOutput().trimmed(), QByteArray("ok"));
        const QStringList left = QDir(env.home()).entryList(QDir::Files);
        for (const QString& name : left)
            QVERIFY2(name == "options.ini" || name == "Pagrex.db", qPrintable(name));
    }
};

QTEST_MAIN(TestE2eStartup)
#include "test_e2e_startup.moc"
