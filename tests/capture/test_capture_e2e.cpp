// The real program under an X server: Step 1 by its hot key, two clicks,
// Step 2 by its hot key.

#include "testsupport/ProgramRun.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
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

// options.ini naming the project "demo"; the base directory made.
bool prepareDemo(TestEnv& env)
{
    QDir().mkpath(env.userHome() + "/Pagrex");
    QFile ini(env.home() + "/options.ini");
    return ini.open(QIODevice::WriteOnly) && ini.write("[Options]\r\nProjectName=demo\r\n") > 0;
}

// Starts the program and Step 1 by its hot key; true once Step 1's prompts
// (answered from the script) have come.
bool startStepOne(ProgramRun& run, int prompts)
{
    if (!run.start())
        return false;
    QTest::qWait(300);
    return run.key("ctrl+F5") && run.waitForPrompts(prompts);
}

// A click far from the program's windows; true once the shot file is there.
bool shoot(ProgramRun& run, const QString& file)
{
    return ProgramRun::xdotool({"mousemove", "1200", "1000"}) && run.click(1)
           && ProgramRun::waitFor([&] { return QFile::exists(file); });
}
// A click on the stop bar's STOP, wherever a window manager put the bar:
// the bar is the program's other shown window "Pagrex", much smaller than
// the main window.
bool clickStop(ProgramRun& run)
{
    QString ids;
    if (!ProgramRun::xdotool({"search", "--onlyvisible", "--name", "^Pagrex$"}, &ids))
        return false;
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString geometry;
        if (id == run.windowId() || !ProgramRun::xdotool({"getwindowgeometry", "--shell", id}, &geometry))
            continue;
        const QRegularExpressionMatch w = QRegularExpression(QStringLiteral("WIDTH=(\\d+)")).match(geometry);
        if (w.hasMatch() && w.captured(1).toInt() < 200)
            return ProgramRun::xdotool({"mousemove", "--window", id, "50", "22", "click", "1"}); // picStop
    }
    return false;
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
        QVERIFY(startStepOne(run, 1));
        QCOMPARE(env.prompts().first()["title"].toString(), QString("Enter or Select a Project Name"));
        QVERIFY(run.quit());
    }

    void hotKeysAndTwoClicks()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        const QString base = env.userHome() + "/Pagrex";
        QVERIFY(prepareDemo(env));
        env.script({"OK"});

        ProgramRun run(env);
        QVERIFY(startStepOne(run, 1));
        QCOMPARE(env.prompts().last()["text"].toString(), "All screen-shots will be saved at " + base + "/demo");
        QTest::qWait(500);
        QVERIFY(shoot(run, base + "/demo/pg0001.bmp"));
        QTest::qWait(300);
        QVERIFY(shoot(run, base + "/demo/pg0002.bmp"));
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F6"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") == 2; }));
        QCOMPARE(QDir(base + "/demo").entryList({"*.bmp"}, QDir::Files, QDir::Name),
                 QStringList({"pg0001.bmp", "pg0002.bmp"}));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(pageSummary(env.home() + "/Pagrex.db", "demo"), QStringList({"1|OK|" + today, "2|OK|" + today}));
        // A click on the bare desktop: the shot is of the whole 1280x1024 screen, at 90 %.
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
        QVERIFY(clickStop(run));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") >= 3; }));
        QTest::qWait(300);
        // The stop click itself takes no shot.
        QCOMPARE(pageRows(env.home() + "/Pagrex.db", "demo"), 3);
        QCOMPARE(QDir(base + "/demo").entryList({"*.bmp"}, QDir::Files).size(), 3);
        QVERIFY(run.quit());
        // Step 2 opened the viewer on the shots: its tab was part of the saved working space.
        QVERIFY(readAll(env.path("config") + "/Pagrex/registry.json").contains("Screen Shots"));
    }

    // Killed before Step 2: the next run's shots go past the files left.
    void killedCaptureKeepsItsShots()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        const QString dir = env.userHome() + "/Pagrex/demo";
        QVERIFY(prepareDemo(env));
        env.script({"OK"});
        {
            ProgramRun run(env);
            QVERIFY(startStepOne(run, 1));
            QTest::qWait(500);
            QVERIFY(shoot(run, dir + "/pg0001.bmp"));
            QTest::qWait(300);
            run.process().kill();
            QVERIFY(run.process().waitForFinished(5000));
        }
        const QByteArray first = readAll(dir + "/pg0001.bmp");
        QVERIFY(!first.isEmpty());

        env.clearPrompts();
        env.script({"Yes", "OK", "OK"}); // keep pages; no page row yet; saved at
        ProgramRun run(env);
        QVERIFY(startStepOne(run, 3));
        QCOMPARE(env.prompts().first()["title"].toString(), QString("Keep existing pages?"));
        QTest::qWait(500);
        QVERIFY(shoot(run, dir + "/pg0002.bmp"));
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F6"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") == 1; }));
        QCOMPARE(readAll(dir + "/pg0001.bmp"), first);
        QCOMPARE(pageSummary(env.home() + "/Pagrex.db", "demo"),
                 QStringList({"2|OK|" + QDate::currentDate().toString(Qt::ISODate)}));
        QVERIFY(run.quit());
    }

    // Another program holds the database for 6 s at Step 2: every shot
    // still gets its row.
    void lockedDatabaseAtStepTwo()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        const QString dir = env.userHome() + "/Pagrex/demo";
        QVERIFY(prepareDemo(env));
        env.script({"OK"});
        ProgramRun run(env);
        QVERIFY(startStepOne(run, 1));
        QTest::qWait(500);
        QVERIFY(shoot(run, dir + "/pg0001.bmp"));
        QTest::qWait(300);
        QVERIFY(shoot(run, dir + "/pg0002.bmp"));
        QTest::qWait(300);
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(env.home() + "/Pagrex.db");
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(run.key("ctrl+F6"));
            QTest::qWait(6000);
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("COMMIT")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") == 2; }));
        for (const QJsonObject& p : env.prompts())
            QVERIFY2(!p["text"].toString().contains("have no page"), qPrintable(p["text"].toString()));
        QVERIFY(run.quit());
    }
};

QTEST_MAIN(TestCaptureE2e)
#include "test_capture_e2e.moc"
