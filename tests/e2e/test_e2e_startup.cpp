#include "testsupport/ProgramRun.h"

#include <QDir>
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
};

QTEST_MAIN(TestE2eStartup)
#include "test_e2e_startup.moc"
