// The real program: Ctrl+F8 writes the HTML files and opens the "Contents"
// tab; with LoadLastWorkingSpace=1 that browser tab comes back next start.
// Ctrl+F10 hands the chosen Word or PDF file to the desktop.

#include "SmallDisk.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "platform/registry/Settings.h"
#include "testsupport/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One page of the project Demo in dir, with its status OK; none when the
// row could not be made.
std::optional<int> insertDemoPage(const QString& dir, int number, const QString& title, const QString& shot = QString(),
                                  const QString& summary = QString())
{
    PageRecord r;
    r.ProjectName = "Demo";
    r.PageStatus = "OK";
    r.PageNumber = number;
    r.PageTitle = title;
    r.PageSummary = summary;
    r.ScreenShotFilePath = shot;
    r.ProjectDirectory = dir;
    return PageTable::insertPage(r);
}

} // namespace

class TestE2eDocuments : public QObject {
    Q_OBJECT
private slots:
    void step4HotKeyAndWorkingSpace()
    {
        TestEnv env;
        env.initPaths();
        const QString dir = env.baseDir() + "/Demo";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(env.writeOptions(
            "LoadLastWorkingSpace=1\r\nProjectName=Demo\r\nShowLessMessage=1\r\nFinalDocumentFormat=0\r\n"));
        QVERIFY(EnsurePageDatabase());
        QVERIFY(insertDemoPage(dir, 1, "Captured page", dir + "/pg0001.bmp"));

        const QString caption = "<" + QUrl::fromLocalFile(dir + "/index.htm").toString();
        {
            ProgramRun run(env);
            QVERIFY(run.start());
            QTest::qWait(500);
            QVERIFY(run.key("ctrl+F8"));
            QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(dir + "/pg0001.htm"); }, 15000));
            QTest::qWait(3000); // the tab loads its page
            QVERIFY(run.quit());
        }
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "count", ""), QStringLiteral("1"));
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "form1", ""), caption);

        // Next start: the tab is back (and saved again at the end).
        registry::SaveSetting("Pagrex", "WorkingSpace", "form1", caption + "#again");
        {
            ProgramRun run(env);
            QVERIFY(run.start());
            QTest::qWait(3000);
            QVERIFY(run.quit());
        }
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "count", ""), QStringLiteral("1"));
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "form1", ""), caption + "#again");
    }

    // Step 4 killed while it writes the pages, then run again: the index of
    // the last whole run is kept in oldDocument, byte for byte.
    void killedStep4KeepsTheLastIndex()
    {
        TestEnv env;
        env.initPaths();
        const QString dir = env.baseDir() + "/Demo";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(env.writeOptions("ProjectName=Demo\r\nShowLessMessage=1\r\nFinalDocumentFormat=0\r\n"));
        QVERIFY(EnsurePageDatabase());
        constexpr int kPages = 1500;
        for (int n = 1; n <= kPages; ++n) {
            QVERIFY(insertDemoPage(dir, n, "Page " + QString::number(n)));
        }
        const QString index = dir + "/index.htm";
        auto step4 = [&] {
            ProgramRun run(env);
            QVERIFY(run.start());
            QVERIFY(run.key("ctrl+F8"));
            QVERIFY(ProgramRun::waitFor([&] { return bytes(index).endsWith("</table></body></html>\r\n"); }, 60000));
            QVERIFY(run.quit());
        };

        step4();
        const QByteArray good = bytes(index);
        QVERIFY(good.endsWith("</table></body></html>\r\n"));
        QVERIFY(good.contains(QByteArray::number(kPages) + ". Page " + QByteArray::number(kPages)));

        {
            ProgramRun run(env);
            QVERIFY(run.start());
            QVERIFY(run.key("ctrl+F8"));
            // The earlier pages are moved aside in name order (pg20A.htm before
            // the last page's file), then written anew in page order.
            const QString last = dir + "/pg" + QString::number(kPages) + "A.htm";
            QVERIFY(
                ProgramRun::waitFor([&] { return QFile::exists(dir + "/pg20A.htm") && !QFile::exists(last); }, 60000));
            run.process().kill();
            QVERIFY(run.process().waitForFinished(5000));
            QVERIFY(!QFile::exists(last)); // killed half-way
        }
        QCOMPARE(bytes(dir + "/oldDocument/index.htm"), good);
        QVERIFY(!QFile::exists(index) || bytes(index) == good); // whole or absent

        step4();
        QCOMPARE(bytes(dir + "/oldDocument/index.htm"), good);
        QCOMPARE(bytes(index), good);
    }

    // A good Step 4, more pages, then Step 4 again on a full disk (a file
    // size limit as ulimit -f sets it, or a small tmpfs filled up): the
    // backup fails, Yes lets the old index go, the first page fails. One
    // message, and the old index and pages stay as they were.
    void fullDiskAtStep4_data()
    {
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("file size limit") << false;
        QTest::newRow("small tmpfs") << true;
    }
    void fullDiskAtStep4()
    {
        QFETCH(bool, tmpfs);
        TestEnv env;
        env.initPaths();
        const QString dir = env.baseDir() + "/Demo";
        std::optional<SmallDisk> disk;
        if (tmpfs) {
            disk.emplace(dir, 128);
            if (!disk->ok())
                QSKIP("a tmpfs cannot be mounted here (mounting needs root)");
        }
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(env.writeOptions("ProjectName=Demo\r\nShowLessMessage=1\r\nFinalDocumentFormat=0\r\n"));
        QVERIFY(EnsurePageDatabase());
        // Pages of about 5 KB, an index of 6 rows of about the same.
        auto addPages = [&](int from, int to) {
            for (int n = from; n <= to; ++n) {
                QVERIFY(insertDemoPage(dir, n, "Page " + QString::number(n) + " " + QString(600, QLatin1Char('t')),
                                       dir + QString("/pg%1.bmp").arg(n, 4, 10, QLatin1Char('0')),
                                       QString(2000, QLatin1Char('s'))));
            }
        };
        const QString index = dir + "/index.htm";
        addPages(1, 6);
        {
            ProgramRun run(env);
            QVERIFY(run.start());
            QVERIFY(run.key("ctrl+F8"));
            QVERIFY(ProgramRun::waitFor([&] { return bytes(index).endsWith("</table></body></html>\r\n"); }, 30000));
            QVERIFY(run.quit());
        }
        const QByteArray good = bytes(index), page1 = bytes(dir + "/pg0001.htm");
        QVERIFY(good.size() > 4096 && page1.size() > 4096);
        addPages(7, 48);
        if (tmpfs)
            QVERIFY(SmallDisk::fill(dir + "/filler"));
        const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        env.clearPrompts();
        env.script({"Yes"});
        {
            ProgramRun run(env);
            if (!tmpfs) {
                run.process().setChildProcessModifier([] {
                    ::signal(SIGXFSZ, SIG_DFL);
                    const rlimit limit{4096, 4096};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                });
            }
            QVERIFY(run.start());
            QVERIFY(run.key("ctrl+F8"));
            QVERIFY(run.waitForPrompts(2, 30000));
            QTest::qWait(2000); // no further message comes
            QVERIFY(run.running());
            QVERIFY(run.quit());
        }
        const auto log = env.prompts();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("File Existing"));
        QCOMPARE(log[0]["answer"].toString(), QStringLiteral("Yes"));
        QCOMPARE(log[1]["text"].toString(), QStringLiteral("Error 61: Disk full"));
        QCOMPARE(bytes(index), good);
        QCOMPARE(bytes(dir + "/pg0001.htm"), page1);
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    }

    // Ctrl+F8 with a page of the user's in the project folder, newer than
    // its copy in oldDocument and with a comment after its closing tag: the
    // newer page replaces the copy before it leaves the project folder.
    void step4KeepsTheUsersNewerPage()
    {
        TestEnv env;
        env.initPaths();
        const QString dir = env.baseDir() + "/Demo";
        QVERIFY(QDir().mkpath(dir + "/oldDocument"));
        QVERIFY(env.writeOptions("ProjectName=Demo\r\nShowLessMessage=1\r\nFinalDocumentFormat=0\r\n"));
        QVERIFY(EnsurePageDatabase());
        QVERIFY(insertDemoPage(dir, 1, "Captured page", dir + "/pg0001.bmp"));
        const QByteArray v2 = "<html><body>version 2 of my notes</body></html>\n<!-- kept by hand -->\n";
        auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        QVERIFY(write(dir + "/oldDocument/mine.htm", "<html><body>version 1</body></html>"));
        QVERIFY(write(dir + "/mine.htm", v2));
        {
            ProgramRun run(env);
            QVERIFY(run.start());
            QVERIFY(run.key("ctrl+F8"));
            QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(dir + "/index.htm"); }, 15000));
            QVERIFY(run.quit());
        }
        QCOMPARE(env.prompts().size(), 0);
        QCOMPARE(bytes(dir + "/oldDocument/mine.htm"), v2);
        QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"index.htm", "pg0001.htm"}));
    }

    void viewWordOpensChosenFile()
    {
        TestEnv env;
        env.initPaths();
        QVERIFY(env.writeOptions());
        const QString chosen = env.baseDir() + "/Demo dir/Guide #1.pdf";
        QVERIFY(QDir().mkpath(env.baseDir() + "/Demo dir"));
        QFile pdf(chosen);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        env.script({"PATH:" + chosen});

        ProgramRun run(env);
        QVERIFY(run.start());
        QTest::qWait(500);
        QVERIFY(run.key("ctrl+F10"));
        QVERIFY(ProgramRun::waitFor([&] { return !run.shellOpened().isEmpty(); }));
        QCOMPARE(run.shellOpened(), QStringList{chosen});
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("open"));
        QCOMPARE(log[0]["filter"].toString(), QStringLiteral("Word, PDF Files (*.doc *.pdf)"));
        QVERIFY(run.quit());
    }
};

QTEST_MAIN(TestE2eDocuments)
#include "test_e2e_documents.moc"
