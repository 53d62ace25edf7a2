// The real program under an X server: Step 1 by its hot key, clicks,
// Step 2 by its hot key or the stop bar; a burst of clicks; a file-size
// limit; real message boxes under a window manager.

#include "testsupport/ProgramRun.h"
#include "testsupport/XTools.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using xtools::windowManagerRuns;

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

// options.ini naming the project "demo" (and holding more lines); the base
// directory made.
bool prepareDemo(TestEnv& env, const QByteArray& more = {})
{
    QDir().mkpath(env.userHome() + "/Pagrex");
    QFile ini(env.home() + "/options.ini");
    return ini.open(QIODevice::WriteOnly) && ini.write("[Options]\r\nProjectName=demo\r\n" + more) > 0;
}

// The program starts with files limited to kb KiB, SIGXFSZ at its default
// (ending the process) as a shell's ulimit -f leaves it.
void limitFileSize(ProgramRun& run, rlim_t kb)
{
    run.process().setChildProcessModifier([kb] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kb * 1024, kb * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

int fileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QString runTool(const QString& program, const QStringList& args)
{
    return xtools::run(program, args).trimmed();
}

// x, y, width, height of a window (its client area, as xdotool tells it).
QRect windowGeometry(const QString& id)
{
    const QString g = runTool("xdotool", {"getwindowgeometry", "--shell", id});
    auto value = [&](const char* key) {
        return QRegularExpression(QString("%1=(-?\\d+)").arg(key)).match(g).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

// The program's shown windows titled Pagrex other than its main window and
// the stop bar: its message boxes.
QStringList messageBoxes(ProgramRun& run)
{
    QStringList boxes;
    const QString ids = runTool("xdotool", {"search", "--onlyvisible", "--pid",
                                            QString::number(run.process().processId()), "--name", "^Pagrex$"});
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (id != run.windowId() && windowGeometry(id).width() >= 200)
            boxes << id;
    return boxes;
}

// An xmessage window of width x height at (x, y), once the window manager
// manages it; a window mapped while the manager still starts is tried again.
QString xmessage(QList<QProcess*>& clients, const QString& title, const QRect& at)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto* p = new QProcess;
        clients << p;
        p->start("xmessage",
                 {"-geometry", QString("%1x%2+%3+%4").arg(at.width()).arg(at.height()).arg(at.x()).arg(at.y()),
                  "-title", title, "a window of an ordinary program"});
        QString id;
        if (ProgramRun::waitFor(
                [&] {
                    id = runTool("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"})
                             .section('\n', 0, 0);
                    return !id.isEmpty()
                           && runTool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}).contains(QLatin1Char('='));
                },
                3000))
            return id;
        p->kill();
        p->waitForFinished();
    }
    return {};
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

    // Killed with kill -9 after the third shot, in Step 2's marks (two shots
    // marked) or between its second and third row: the next start makes the
    // other shots pages, marked once, and says so once; the next shot is
    // page 4. gdb stops the program where it is to be killed.
    void killedCaptureBecomesPages_data()
    {
        QTest::addColumn<QString>("stopIn"); // empty: killed after the shots
        QTest::addColumn<int>("marked");     // shots marked before the kill
        QTest::addColumn<int>("rows");       // rows made before the kill
        QTest::newRow("after a shot") << QString() << 0 << 0;
        QTest::newRow("during the marks") << "ShotMarks.cpp:DrawMouseOnShot(ShotTable&, int, int, int)" << 2 << 0;
        QTest::newRow("between two row commits") << "PageTable.cpp:PageTable::insertShotRow" << 3 << 2;
    }
    void killedCaptureBecomesPages()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        QFETCH(QString, stopIn);
        QFETCH(int, marked);
        QFETCH(int, rows);
        const QString gdb = QStandardPaths::findExecutable("gdb");
        if (!stopIn.isEmpty() && gdb.isEmpty())
            QSKIP("needs gdb");
        TestEnv env;
        const QString dir = env.userHome() + "/Pagrex/demo";
        const QString db = env.home() + "/Pagrex.db";
        const QString journals = env.home() + "/CaptureJournal";
        QVERIFY(prepareDemo(env, "MouseInsideColor=3\r\n")); // red
        env.script({"OK"});
        const QStringList names{"pg0001.bmp", "pg0002.bmp", "pg0003.bmp"};
        QList<QByteArray> taken, atKill;
        {
            ProgramRun run(env);
            QVERIFY(startStepOne(run, 1));
            QTest::qWait(500);
            for (const QString& name : names) {
                QVERIFY(shoot(run, dir + "/" + name));
                QTest::qWait(300);
            }
            // The three shots are in the journal.
            QVERIFY(ProgramRun::waitFor([&] {
                const QStringList files = QDir(journals).entryList({"*.shots"}, QDir::Files);
                return files.size() == 1 && readAll(journals + "/" + files.first()).count('\n') == 3;
            }));
            for (const QString& name : names)
                taken << readAll(dir + "/" + name);
            const QString pid = QString::number(run.process().processId());
            if (stopIn.isEmpty()) {
                ::kill(pid_t(run.process().processId()), SIGKILL);
            } else {
                // gdb holds the program until the breakpoint is set; the hot
                // key waits in the program's queue meanwhile.
                const QString ready = env.path("gdb-ready");
                QProcess debugger;
                debugger.setProcessChannelMode(QProcess::MergedChannels);
                debugger.start(gdb, {"-nx", "-batch", "-iex", "set debuginfod enabled off", "-p", pid, "-ex",
                                     "set pagination off", "-ex", "break " + stopIn, "-ex", "ignore 1 2", "-ex",
                                     "shell touch '" + ready + "'", "-ex", "continue", "-ex", "kill"});
                if (!ProgramRun::waitFor(
                        [&] { return QFile::exists(ready) || debugger.state() == QProcess::NotRunning; }, 60000)
                    || !QFile::exists(ready))
                    QSKIP(qPrintable("gdb cannot stop the program: "
                                     + QString::fromLocal8Bit(debugger.readAll().right(300))));
                QVERIFY(run.key("ctrl+F6"));
                QVERIFY(debugger.waitForFinished(60000));
            }
            QVERIFY(run.process().waitForFinished(10000));
            QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
        }
        // Killed where the row says.
        int markedAtKill = 0;
        for (int i = 0; i < names.size(); ++i) {
            atKill << readAll(dir + "/" + names[i]);
            markedAtKill += atKill[i] != taken[i];
        }
        QCOMPARE(markedAtKill, marked);
        QCOMPARE(pageRows(db, "demo"), rows);

        env.clearPrompts();
        env.script({"OK", "Yes", "OK"}); // pages made; keep pages; saved at
        ProgramRun run(env);
        QVERIFY(run.start());
        QVERIFY(run.waitForPrompts(1));
        const QJsonObject told = env.prompts().first();
        QCOMPARE(told["title"].toString(), QString("Capture finished"));
        QCOMPARE(told["text"].toString(),
                 QString("A capture was not finished. Its screen shots are pages now:\r\n\r\n%1 of the project demo")
                     .arg(rows == 2 ? "1 screen shot" : "3 screen shots"));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(db, "demo") == 3; }));
        QCOMPARE(pageSummary(db, "demo"), QStringList({"1|OK|" + today, "2|OK|" + today, "3|OK|" + today}));
        for (int i = 0; i < names.size(); ++i) {
            const QByteArray now = readAll(dir + "/" + names[i]);
            // A shot marked before the kill is not marked again.
            if (atKill[i] != taken[i])
                QCOMPARE(now, atKill[i]);
            // The pointer's red inside where the click was (1200, 1000 of the
            // screen, the shot at 90 %).
            QImage shot;
            QVERIFY(shot.loadFromData(now, "BMP"));
            QCOMPARE(shot.size(), QSize(1152, 922));
            QCOMPARE(QColor(shot.pixel(1080 + 2, 900 + 10)), QColor(255, 0, 0));
        }
        QVERIFY(QDir(journals).entryList({"*.shots"}, QDir::Files).isEmpty());

        // The next capture goes on at page 4.
        QVERIFY(run.key("ctrl+F5"));
        QVERIFY(run.waitForPrompts(3));
        QCOMPARE(env.prompts().at(1)["title"].toString(), QString("Keep existing pages?"));
        QTest::qWait(500);
        QVERIFY(shoot(run, dir + "/pg0004.bmp"));
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F6"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(db, "demo") == 4; }));
        QCOMPARE(pageSummary(db, "demo").last(), "4|OK|" + today);
        QCOMPARE(QDir(dir).entryList({"*.bmp"}, QDir::Files, QDir::Name), names + QStringList{"pg0004.bmp"});
        QVERIFY(run.quit());
        int toldTimes = 0;
        for (const QJsonObject& p : env.prompts())
            toldTimes += p["title"].toString() == "Capture finished";
        QCOMPARE(toldTimes, 1);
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
        // Killed before the shot went into the capture's journal.
        QVERIFY(QDir(env.home() + "/CaptureJournal").removeRecursively());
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
    // Ten clicks within 0.3 s, then the hot key at once: every click gets its
    // shot and its row, in order; shot files take the mode of every other
    // file (0666 less the umask).
    void burstOfClicksThenHotKeyStop()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        const QString dir = env.userHome() + "/Pagrex/demo";
        QVERIFY(prepareDemo(env));
        env.script({"OK"});
        ProgramRun run(env);
        run.process().setChildProcessModifier([] { ::umask(022); });
        QVERIFY(startStepOne(run, 1));
        QTest::qWait(500);
        QVERIFY(ProgramRun::xdotool({"mousemove", "1200", "1000"}));
        QVERIFY(ProgramRun::xdotool({"click", "--repeat", "10", "--delay", "30", "1"}));
        QVERIFY(run.key("ctrl+F6"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") >= 10; }, 60000));
        QTest::qWait(500);
        QStringList expected, pages;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        for (int n = 1; n <= 10; ++n) {
            expected << QString("pg%1.bmp").arg(n, 4, 10, QLatin1Char('0'));
            pages << QString("%1|OK|%2").arg(n).arg(today);
        }
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        QCOMPARE(pageSummary(env.home() + "/Pagrex.db", "demo"), pages);
        for (const QString& name : expected)
            QCOMPARE(fileMode(dir + "/" + name), 0644);
        QCOMPARE(fileMode(env.home() + "/Pagrex.db"), 0644);
        QVERIFY(run.quit());
    }

    // Started under ulimit -f: a shot past the limit fails like one on a full
    // disk, and the program goes on.
    void fileSizeLimitFailsTheShotOnly()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        TestEnv env;
        const QString dir = env.userHome() + "/Pagrex/demo";
        QVERIFY(prepareDemo(env));
        env.script({"OK", "OK"}); // saved at; could not be saved
        ProgramRun run(env);
        limitFileSize(run, 2000); // a whole-screen shot is 3.2 MB
        QVERIFY(startStepOne(run, 1));
        QTest::qWait(500);
        QVERIFY(ProgramRun::xdotool({"mousemove", "1200", "1000"}) && run.click(1));
        QVERIFY(run.waitForPrompts(2));
        QVERIFY(env.prompts().last()["text"].toString().startsWith("The screen shot could not be saved:"));
        QVERIFY(run.running());
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(run.key("ctrl+F6"));
        QTest::qWait(1000);
        QVERIFY(run.running());
        QCOMPARE(pageRows(env.home() + "/Pagrex.db", "demo"), 0);
        QVERIFY(run.quit());
        QCOMPARE(run.process().exitCode(), 0);
    }

    // Under a window manager, with real message boxes: OK of the failure
    // message clicked with the mouse closes it and takes no shot.
    void failureMessageClosesOnOneClick()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        for (const char* tool : {"openbox", "xmessage", "xprop"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        QVERIFY2(!windowManagerRuns(), "another window manager runs on this display");
        xtools::WindowManager wm;
        QList<QProcess*> clients;
        auto cleanup = qScopeGuard([&] {
            for (QProcess* p : clients) {
                p->kill();
                p->waitForFinished();
                delete p;
            }
            wm.stop();
        });
        QVERIFY(wm.start());

        // A small window's shot fits under the limit, a big one's does not.
        const QString small = xmessage(clients, "pagrex-small", QRect(800, 100, 300, 100));
        const QString big = xmessage(clients, "pagrex-big", QRect(100, 300, 1000, 650));
        QVERIFY(!small.isEmpty() && !big.isEmpty());

        TestEnv env;
        const QString dir = env.userHome() + "/Pagrex/demo";
        QVERIFY(prepareDemo(env, "ShowLessMessage=1\r\n"));
        qunsetenv("PAGREX_PROMPT_SCRIPT"); // message boxes are shown
        ProgramRun run(env);
        limitFileSize(run, 1000);
        QVERIFY(run.start());
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F5"));
        QVERIFY(ProgramRun::waitFor([&] { return QFileInfo(dir).isDir(); }));
        QTest::qWait(800);

        const QRect s = windowGeometry(small);
        QVERIFY(ProgramRun::xdotool({"mousemove", QString::number(s.center().x()), QString::number(s.center().y())})
                && run.click(1));
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(dir + "/pg0001.bmp"); }));
        QTest::qWait(300);

        const QRect b = windowGeometry(big);
        QVERIFY(ProgramRun::xdotool({"mousemove", QString::number(b.center().x()), QString::number(b.center().y())})
                && run.click(1));
        QStringList boxes;
        QVERIFY(ProgramRun::waitFor([&] { return (boxes = messageBoxes(run)).size() == 1; }));
        QTest::qWait(500);
        const QRect box = windowGeometry(boxes.first());
        // OK: the only button, at the box's bottom right.
        QVERIFY(ProgramRun::xdotool({"mousemove", "--window", boxes.first(), QString::number(box.width() - 52),
                                     QString::number(box.height() - 23), "click", "1"}));
        QVERIFY(ProgramRun::waitFor([&] { return messageBoxes(run).isEmpty(); }, 5000));
        QTest::qWait(1500);
        QCOMPARE(messageBoxes(run), QStringList{});
        const QList<QJsonObject> shown = env.prompts();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first()["text"].toString().startsWith("The screen shot could not be saved:"));

        // The capture goes on.
        QVERIFY(ProgramRun::xdotool({"mousemove", QString::number(s.center().x()), QString::number(s.center().y())})
                && run.click(1));
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(dir + "/pg0002.bmp"); }));
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F6"));
        QVERIFY(ProgramRun::waitFor([&] { return pageRows(env.home() + "/Pagrex.db", "demo") == 2; }));
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"pg0001.bmp", "pg0002.bmp"}));
        for (const char* name : {"pg0001.bmp", "pg0002.bmp"})
            QVERIFY(!QImage(dir + "/" + QLatin1String(name)).isNull());
        QVERIFY(run.quit());
    }
};

QTEST_MAIN(TestCaptureE2e)
#include "test_capture_e2e.moc"
