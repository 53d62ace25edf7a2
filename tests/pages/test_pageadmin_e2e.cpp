// The real program: the page list acts on the row the user chose, and
// Delete All Projects never moves the program's own folder.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "testsupport/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

void writeOptions(TestEnv& env, const QString& base)
{
    QFile ini(env.home() + "/options.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nProjectName=Demo\r\nBaseDirectory=" + base.toUtf8() + "\r\nShowLessMessage=1\r\n");
}

void addPages(const QString& dir, int n)
{
    QVERIFY(EnsurePageDatabase());
    for (int i = 1; i <= n; ++i) {
        PageRecord r;
        r.ProjectName = "Demo";
        r.PageStatus = "OK";
        r.PageNumber = i;
        r.PageTitle = QStringLiteral("Page %1").arg(i);
        r.ScreenShotFilePath = dir + QStringLiteral("/pg%1.bmp").arg(i, 4, 10, QLatin1Char('0'));
        r.ProjectDirectory = dir;
        QVERIFY(PageTable::insertPage(r));
    }
}

// The page numbers left in the database, read by a connection of its own.
QList<int> pageNumbers(const QString& db)
{
    QList<int> out;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "check");
        c.setDatabaseName(db);
        if (c.open()) {
            QSqlQuery q(c);
            q.exec("SELECT PageNumber FROM PageData ORDER BY PageNumber");
            while (q.next())
                out << q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("check");
    return out;
}

// Gives the keyboard focus to the program's window whose name matches.
bool focusWindow(ProgramRun& run, const QString& name)
{
    QString id;
    const QString pid = QString::number(run.process().processId());
    if (!ProgramRun::waitFor([&] {
            return ProgramRun::xdotool({"search", "--onlyvisible", "--pid", pid, "--name", name}, &id) && !id.isEmpty();
        }))
        return false;
    return ProgramRun::xdotool({"windowfocus", "--sync", id.split('\n').first()});
}

// A click at a point of the main window.
bool clickAt(ProgramRun& run, int x, int y)
{
    return ProgramRun::xdotool(
        {"mousemove", "--window", run.windowId(), QString::number(x), QString::number(y), "click", "1"});
}

} // namespace

class TestPageAdminE2e : public QObject {
    Q_OBJECT
private slots:
    void pageListEndThenDelete()
    {
        TestEnv env;
        env.initPaths();
        const QString dir = env.baseDir() + "/Demo";
        QVERIFY(QDir().mkpath(dir));
        writeOptions(env, env.baseDir());
        addPages(dir, 4);
        ProgramRun run(env);
        QVERIFY(run.start());
        QVERIFY(focusWindow(run, "^Pagrex$"));
        QVERIFY(clickAt(run, 424, 30)); // the toolbar's List button
        QTest::qWait(1500);
        QVERIFY(clickAt(run, 174, 89)); // into the project box
        QTest::qWait(300);
        QVERIFY(run.key("End")); // the last row
        QTest::qWait(300);
        QVERIFY(clickAt(run, 342, 509)); // Delete Page
        QVERIFY(ProgramRun::waitFor([&] { return pageNumbers(gDbFile).size() == 3; }));
        QCOMPARE(pageNumbers(gDbFile), (QList<int>{1, 2, 3}));
        QCOMPARE(env.prompts().size(), 0);
        QVERIFY(run.quit());
    }

    void deleteAllKeepsTheProgramFolder()
    {
        // The base directory holds the program's folder.
        TestEnv env;
        env.initPaths();
        const QString base = QFileInfo(env.home()).absolutePath();
        const QString dir = base + "/Demo";
        QVERIFY(QDir().mkpath(dir));
        writeOptions(env, base);
        addPages(dir, 2);
        env.script({"Yes"});
        ProgramRun run(env);
        QVERIFY(run.start());
        QVERIFY(focusWindow(run, "^Pagrex$"));
        QVERIFY(clickAt(run, 158, 8)); // the Admin menu
        QTest::qWait(500);
        QVERIFY(run.key("d")); // Delete Project(s)
        QVERIFY(focusWindow(run, "Delete"));
        QVERIFY(run.key("alt+a")); // Delete All Projects
        QVERIFY(run.waitForPrompts(1));
        QCOMPARE(env.prompts()[0]["text"].toString(), QStringLiteral("Delete ALL projects!\r\n\r\nAre you sure?"));
        QVERIFY(ProgramRun::waitFor([&] { return pageNumbers(gDbFile).isEmpty(); }));
        // The folder stays, and the user is told why.
        QVERIFY(run.waitForPrompts(2));
        QCOMPARE(env.prompts()[1]["text"].toString(),
                 "All projects were deleted from the database.\r\nThe base directory \r\n" + base
                     + "\r\nwas left in place, because it holds the program's own folder.");
        QVERIFY(run.key("Escape"));
        QVERIFY(run.quit());
        QVERIFY(QFileInfo(env.home() + "/Pagrex.db").isFile());
        QVERIFY(QFileInfo(env.home() + "/options.ini").isFile());
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(
            QDir(QFileInfo(base).absolutePath()).entryList({QFileInfo(base).fileName() + "_del_*"}, QDir::AllEntries),
            QStringList{});
        QCOMPARE(env.prompts().size(), 2);
    }
};

QTEST_MAIN(TestPageAdminE2e)
#include "test_pageadmin_e2e.moc"
