// The real program under an X server: Step 1 by its hot key, two clicks,
// Step 2 by its hot key.

#include "testsupport/ProgramRun.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {
int pageRows(const QString& dbFile, const QString& project)
{
    int n = -1;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(dbFile);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE ProjectName = ? AND PageStatus = 'OK'"));
            q.addBindValue(project);
            if (q.exec() && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return n;
}
// "PageNumber|PageStatus|Date" of the project's rows in page order.
QStringList pageSummary(const QString& dbFile, const QString& project)
{
    QStringList out;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("summary"));
        db.setDatabaseName(dbFile);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT PageNumber, PageStatus, [Date] FROM PageData WHERE ProjectName = ? "
                                     "ORDER BY PageNumber"));
            q.addBindValue(project);
            if (q.exec())
                while (q.next())
                    out << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("summary"));
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestCaptureE2e : public QObject {
    Q_OBJECT
private slots:
    void emptyProjectBoxRefusesStepOne()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        QDir().mkpath(env.userHome() + "/Pagrex");
        env.script({"OK"});
        ProgramRun run(env);
        QVERIFY(run.start());
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F5"));
        QVERIFY(run.waitForPrompts(1));
        QCOMPARE(env.prompts().first()["title"].toString(), QString("Enter or Select a Project Name"));
        QVERIFY(run.quit());
    }

    void hotKeysAndTwoClicks()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        const QString base = env.userHome() + "/Pagrex";
        QDir().mkpath(base);
        QFile ini(env.home() + "/options.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Options]\r\nProjectName=demo\r\n");
        ini.close();
        env.script({"OK"});

        ProgramRun run(env);
        QVERIFY(run.start());
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F5"));
        QVERIFY(run.waitForPrompts(1));
        QCOMPARE(env.prompts().last()["text"].toString(), "All screen-shots will be saved at " + base + "/demo");
        QTest::qWait(500);
        QVERIFY(ProgramRun::xdotool({"mousemove", "1200", "1000"}));
        QVERIFY(run.click(1));
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(base + "/demo/pg0001.bmp"); }));
        QTest::qWait(300);
        QVERIFY(run.click(1));
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(base + "/demo/pg0002.bmp"); }));
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F6"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") == 2; }));
        QCOMPARE(QDir(base + "/demo").entryList({"*.bmp"}, QDir::Files, QDir::Name),
                 QStringList({"pg0001.bmp", "pg0002.bmp"}));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(pageSummary(env.home() + "/Pagrex.db", "demo"),
                 QStringList({"1|OK|" + today, "2|OK|" + today}));
        // No window manager: the shot is of the whole 1280x1024 screen, at 90 %.
        const QImage shot(base + "/demo/pg0001.bmp");
        QCOMPARE(shot.size(), QSize(1152, 922));

        // Again, keeping the pages; the stop bar's stop button ends it.
        env.clearPrompts();
        env.script({"Yes", "OK"});
        QVERIFY(run.key("ctrl+F5"));
        QVERIFY(run.waitForPrompts(2));
        QCOMPARE(env.prompts().first()["title"].toString(), QString("Keep existing pages?"));
        QTest::qWait(500);
        QVERIFY(ProgramRun::xdotool({"mousemove", "1200", "1000", "click", "1"}));
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(base + "/demo/pg0003.bmp"); }));
        QTest::qWait(300);
        QVERIFY(ProgramRun::xdotool({"mousemove", "50", "22", "click", "1"}));   // picStop
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") >= 3; }));
        QTest::qWait(300);
        // The stop click itself takes no shot.
        QCOMPARE(pageRows(env.home() + "/Pagrex.db", "demo"), 3);
        QCOMPARE(QDir(base + "/demo").entryList({"*.bmp"}, QDir::Files).size(), 3);
        QVERIFY(run.quit());
        // Step 2 opened the viewer on the shots: its tab was part of the saved working space.
        QVERIFY(readAll(env.path("config") + "/Pagrex/registry.json").contains("Screen Shots"));
    }
};

QTEST_MAIN(TestCaptureE2e)
#include "test_capture_e2e.moc"
