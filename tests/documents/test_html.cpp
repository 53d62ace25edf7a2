// GenerateHTML, WriteHtmlPage and GetUniqueFilePath against the page
// database and hand-written expected files.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "documents/HtmlDocuments.h"
#include "testsupport/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include "testsupport/FileSizeLimit.h"

#include <memory>
#include <optional>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing " + path.toUtf8() + ">");
    return f.readAll();
}

QByteArray fixture(const QString& name)
{
    return readBytes(QStringLiteral(FIXTURE_DIR "/") + name);
}

void touch(const QString& path, const QByteArray& content = "old")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

struct Page {
    QString title, sub, picture, summary, n1, n2;
    int16_t layout = 0;
    QString status = QStringLiteral("OK");
    QString htmlPath = {};
};

} // namespace

class TestHtml : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QString dir; // the project folder

    int32_t addPage(const Page& p, int32_t number, const QString& project = QStringLiteral("Demo"))
    {
        PageRecord r;
        r.PageTitle = p.title;
        r.SubTitle = p.sub;
        r.ScreenShotFilePath = p.picture;
        r.PageSummary = p.summary;
        r.Note1 = p.n1;
        r.Note2 = p.n2;
        r.PageStatus = p.status;
        r.Date = QDate(2026, 12, 18);
        r.ProjectName = project;
        r.PageNumber = number;
        r.Layout = p.layout;
        r.HTMLFilePath = p.htmlPath;
        r.ProjectDirectory = dir;
        const auto id = PageTable::insertPage(r);
        if (!id)
            qFatal("insertPage failed");
        return *id;
    }
    QString storedPath(int32_t id)
    {
        const auto r = PageTable::pageById(id);
        return r ? r->HTMLFilePath : QStringLiteral("<no row>");
    }
    QStringList htmFiles() { return QDir(dir).entryList({QStringLiteral("*.htm*")}, QDir::Files, QDir::Name); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        QVERIFY(EnsurePageDatabase());
        dir = env->baseDir() + QStringLiteral("/Demo");
        QVERIFY(QDir().mkpath(dir));
        gProjectDir = dir;
        gProjectName = QStringLiteral("Demo");
        gFileNamePrefix = QStringLiteral("pg");
        gOption[optPageLayout] = 0;
        gBrowserFile.clear();
        gHTMLFont[styleTitle] = {"Arial", 5, "Bold", "#000080", "center"};
        gHTMLFont[styleSubTitle] = {"Arial", 4, "Italic", "#800000", "left"};
        gHTMLFont[styleOther] = {"Times New Roman", 3, "Regular", "black", "left"};
        gHTMLFont[styleNote1] = {"Verdana", 2, "Bold Italic", "green", "left"};
        gHTMLFont[styleNote2] = {"Verdana", 2, "Italic", "gray", "right"};
    }
    void cleanup() { env.reset(); }

    // Picture page (layout 1), picture-less page, picture page (layout 0 =
    // option 0): index and page files byte for byte, stored paths.
    void demoProject()
    {
        const int32_t a = addPage({"Open the <File> menu", "Step one", dir + "/pg0001.bmp", "First line\r\nSecond line",
                                   "Note & one", "Last note", 1},
                                  1);
        addPage({"Hidden", "", dir + "/pg0009.bmp", "", "", "", 0, "Deleted"}, 2);
        const int32_t b = addPage({"Plain page", "", "", "Only text", "", "", 2}, 3);
        const int32_t c = addPage({"Third", "Sub three", dir + "/pg0003.bmp", "Body", "n1", "n2", 0}, 4);
        addPage({"Other project", "", "", "", "", "", 0}, 1, QStringLiteral("Other"));

        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        QCOMPARE(env->prompts().size(), 0);
        QCOMPARE(gBrowserFile, dir + "/index.htm");
        QCOMPARE(readBytes(dir + "/index.htm"), fixture("demo_index.htm"));
        QCOMPARE(readBytes(dir + "/pg0001.htm"), fixture("demo_pg0001.htm"));
        QCOMPARE(readBytes(dir + "/pg2A.htm"), fixture("demo_pg2A.htm"));
        QCOMPARE(readBytes(dir + "/pg0003.htm"), fixture("demo_pg0003.htm"));
        QCOMPARE(htmFiles(), (QStringList{"index.htm", "pg0001.htm", "pg0003.htm", "pg2A.htm"}));
        QCOMPARE(storedPath(a), dir + "/pg0001.htm");
        QCOMPARE(storedPath(b), dir + "/pg2A.htm");
        QCOMPARE(storedPath(c), dir + "/pg0003.htm");
    }

    // 45 rows numbered without gap across the write batches.
    void project45()
    {
        for (int i = 1; i <= 45; ++i)
            addPage({QStringLiteral("Page %1").arg(i), "", "", "", "", "", 0}, i);
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        QCOMPARE(readBytes(dir + "/index.htm"), fixture("index45.htm"));
        QCOMPARE(htmFiles().size(), 46);
    }

    void pictureBlockPlace_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("afterTitle");
        QTest::newRow("1 whatever the option") << 1 << 0 << true;
        QTest::newRow("0 takes option 1") << 0 << 1 << true;
        QTest::newRow("0 takes option 0") << 0 << 0 << false;
        QTest::newRow("2 whatever the option") << 2 << 1 << false;
        QTest::newRow("other value") << 7 << 1 << false;
    }
    void pictureBlockPlace()
    {
        QFETCH(int, layout);
        QFETCH(int, option);
        QFETCH(bool, afterTitle);
        gOption[optPageLayout] = int16_t(option);
        const QString s = html::PageText("T", "S", "p.bmp", "B", "1", "2", layout);
        const qsizetype pic = s.indexOf(QLatin1String("sPicture"));
        const qsizetype sub = s.indexOf(QLatin1String("sub title line"));
        QVERIFY(pic > s.indexOf(QLatin1String("title line")));
        QCOMPARE(pic < sub, afterTitle);
        QVERIFY(!html::PageText("T", "S", "  ", "B", "1", "2", layout).contains(QLatin1String("sPicture")));
    }

    void styleTagsOfUnknownStyle()
    {
        gHTMLFont[styleNote2].FontStyle = QStringLiteral("italic"); // case matters
        const QString s = html::PageText("T", "S", "", "B", "1", "NOTE", 0);
        QVERIFY(s.contains(QLatin1String("face=\"Verdana\">\r\n\r\nNOTE\r\n\r\n     </font>")));
    }

    void noOkPage()
    {
        addPage({"Gone", "", "", "", "", "", 0, "Deleted"}, 1);
        addPage({"Blocked", "", "", "", "", "", 0, "Hold"}, 2);
        addPage({"Elsewhere", "", "", "", "", "", 0}, 1, QStringLiteral("Other"));
        gBrowserFile = QStringLiteral("before");
        QVERIFY(!GenerateHTML(QStringLiteral("Demo")));
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("There are no data or screen shot \r\nfor this project. No HTML document created."));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("none"));
        QVERIFY(htmFiles().isEmpty());
        QCOMPARE(gBrowserFile, QStringLiteral("before"));
    }

    void numberedNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{} << "pg3A.htm";
        QTest::newRow("one taken") << QStringList{"pg3A.htm"} << "pg3A0.htm";
        QTest::newRow("two taken") << QStringList{"pg3A.htm", "pg3A0.htm"} << "pg3A01.htm";
        QTest::newRow("gap is not used") << QStringList{"pg3A.htm", "pg3A0.htm", "pg3A01.htm"} << "pg3A012.htm";
    }
    void numberedNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        for (const QString& e : existing)
            touch(dir + "/" + e);
        addPage({"One", "", "", "", "", "", 0}, 1);
        addPage({"Two", "", "", "", "", "", 0}, 2);
        const int32_t third = addPage({"Three", "", "", "", "", "", 0}, 3);
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        QCOMPARE(env->prompts().size(), 0);
        QCOMPARE(storedPath(third), dir + "/" + expected);
        QVERIFY(readBytes(dir + "/" + expected).contains("<title>Three</title>"));
        for (const QString& e : existing)
            QCOMPARE(readBytes(dir + "/" + e), QByteArray("old"));
        QVERIFY(readBytes(dir + "/index.htm").contains("<a href='" + expected.toLatin1() + "'>3. Three </a>"));
    }

    // An existing index.htm: "File Existing", then "Enter File Name".
    void existingIndex_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("index"); // empty: run gives up
        QTest::newRow("overwrite") << QStringList{"Yes"} << "index.htm";
        QTest::newRow("new name") << QStringList{"No", "TEXT:contents.htm"} << "contents.htm";
        QTest::newRow("new name also taken") << QStringList{"No", "TEXT:taken.htm", "No", "TEXT:c2.htm"} << "c2.htm";
        QTest::newRow("cancel") << QStringList{"No", "CANCEL"} << "";
        QTest::newRow("blank") << QStringList{"No", "TEXT:   "} << "";
    }
    void existingIndex()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, index);
        touch(dir + "/index.htm");
        touch(dir + "/taken.htm");
        const int32_t id = addPage({"One", "", "", "", "", "", 0}, 1);
        env->script(answers);
        const bool ok = GenerateHTML(QStringLiteral("Demo"));
        QCOMPARE(ok, !index.isEmpty());

        const auto log = env->prompts();
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("File Existing"));
        QCOMPARE(log[0]["text"].toString(), "File: " + dir + "/index.htm\r\nalready exists. Overwrite it?");
        QCOMPARE(log[0]["buttons"].toString(), QStringLiteral("YesNo"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("none"));
        if (log.size() > 1) {
            QCOMPARE(log[1]["title"].toString(), QStringLiteral("Enter File Name"));
            QCOMPARE(log[1]["left"].toInt(), 100); // twips from the screen's corner
            QCOMPARE(log[1]["top"].toInt(), 100);
            QCOMPARE(log[1]["text"].toString(), "Please enter a new file name for Contents Page\r\n"
                                                "If you do not want to overwrite this file in this\r\n"
                                                "directory, provide a name that has not been \r\n"
                                                "used in this directory:"
                                                    + dir + "\r\nThe file name was index.htm");
        }
        if (index.isEmpty()) {
            QCOMPARE(readBytes(dir + "/index.htm"), QByteArray("old"));
            QCOMPARE(storedPath(id), QString());
            QVERIFY(!QFile::exists(dir + "/pg1A.htm"));
            return;
        }
        QCOMPARE(gBrowserFile, dir + "/" + index);
        QVERIFY(readBytes(gBrowserFile).endsWith("</table></body></html>\r\n"));
        QVERIFY(readBytes(gBrowserFile).contains("<a href='pg1A.htm'>1. One </a>"));
        QCOMPARE(readBytes(dir + "/taken.htm"), QByteArray("old"));
    }

    // A picture-less page with a stored path that exists: "Overwrite?", then
    // the name prompt, repeated while blank.
    void storedPath_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("inputs");
        QTest::newRow("yes keeps it") << QStringList{"Yes"} << "old.htm" << 0;
        QTest::newRow("no, then a name") << QStringList{"No", "TEXT:", "TEXT:mine"} << "mine.htm" << 2;
        QTest::newRow(".html kept") << QStringList{"No", "TEXT:mine.html"} << "mine.html" << 1;
        QTest::newRow("upper case ext gets .htm") << QStringList{"No", "TEXT:mine.HTM"} << "mine.HTM.htm" << 1;
        QTest::newRow("typed name taken, asked again")
            << QStringList{"No", "TEXT:old", "No", "TEXT:new"} << "new.htm" << 2;
    }
    void storedPath()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        QFETCH(int, inputs);
        touch(dir + "/old.htm");
        const int32_t id = addPage({"Kept", "", "", "", "", "", 0, "OK", dir + "/old.htm"}, 1);
        env->script(answers);
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        const auto log = env->prompts();
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Overwrite?"));
        QCOMPARE(log[0]["text"].toString(), "File " + dir + "/old.htm already exists, overwrite it?.");
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("question"));
        int seen = 0;
        for (const auto& e : log) {
            if (e["kind"].toString() != QLatin1String("input"))
                continue;
            ++seen;
            QCOMPARE(e["title"].toString(), QStringLiteral("New HTML File Name"));
            QCOMPARE(e["text"].toString(), QStringLiteral("Please enter a unique file name for the new html file:"));
        }
        QCOMPARE(seen, inputs);
        QCOMPARE(storedPath(id), dir + "/" + expected);
        QVERIFY(readBytes(dir + "/" + expected).contains("<title>Kept</title>"));
        if (expected != QLatin1String("old.htm"))
            QCOMPARE(readBytes(dir + "/old.htm"), QByteArray("old"));
    }

    // Cancel in the name prompt gives that page up; the run goes on.
    void namePromptCancelled()
    {
        touch(dir + "/old.htm");
        const int32_t a = addPage({"Kept", "", "", "", "", "", 0, "OK", dir + "/old.htm"}, 1);
        addPage({"Next", "", "", "", "", "", 0}, 2);
        env->script({"No", "CANCEL"});
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        QCOMPARE(storedPath(a), dir + "/old.htm");
        QCOMPARE(readBytes(dir + "/old.htm"), QByteArray("old"));
        const QByteArray index = readBytes(dir + "/index.htm");
        QVERIFY(!index.contains("Kept"));
        // The page given up takes no number: the next one is 1.
        QVERIFY(index.contains("<a href='pg1A.htm'>1. Next </a>"));
        QVERIFY(!index.contains("2. "));
    }

    // Pictures and stored paths outside the project folder, and two pages
    // that would share one page file.
    void pageFilesStayInProjectFolder()
    {
        const QString other = env->path("elsewhere");
        QVERIFY(QDir().mkpath(other));
        const int32_t a = addPage({"Shot", "", other + "/shot.bmp", "", "", "", 0}, 1);
        const int32_t b = addPage({"Stored", "", "", "", "", "", 0, "OK", other + "/stored.htm"}, 2);
        const int32_t c = addPage({"Same shot", "", other + "/shot.bmp", "", "", "", 0}, 3);
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        QCOMPARE(env->prompts().size(), 0);
        QCOMPARE(storedPath(a), dir + "/shot.htm");
        QCOMPARE(storedPath(b), dir + "/stored.htm");
        QCOMPARE(storedPath(c), dir + "/shot0.htm");
        QVERIFY(readBytes(dir + "/shot.htm").contains("<title>Shot</title>"));
        QVERIFY(readBytes(dir + "/shot0.htm").contains("<title>Same shot</title>"));
        QVERIFY(readBytes(dir + "/shot0.htm").contains("\"shot.bmp\""));
        QVERIFY(QDir(other).entryList({"*.htm"}, QDir::Files).isEmpty());
    }

    // An existing file of a picture page's name is replaced without a question.
    void picturePageReplacesOldFile()
    {
        touch(dir + "/pg0001.htm");
        addPage({"Shot", "", dir + "/pg0001.bmp", "", "", "", 0}, 1);
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        QCOMPARE(env->prompts().size(), 0);
        QVERIFY(readBytes(dir + "/pg0001.htm").contains("<title>Shot</title>"));
    }

    // Characters outside iso-8859-1 become character references.
    void nonLatin1Title()
    {
        addPage({QString::fromUtf8("R\u00e9sum\u00e9 \u03a9 \u20ac \U0001F600"), "", "", "", "", "", 0}, 1);
        QVERIFY(GenerateHTML(QStringLiteral("Demo")));
        const QByteArray title("R\xe9sum\xe9 &#937; &#8364; &#128512;");
        QVERIFY(readBytes(dir + "/pg1A.htm").contains("<title>" + title + "</title>"));
        QVERIFY(readBytes(dir + "/index.htm").contains("1. " + title + " </a>"));
    }

    // A page file that cannot be written: the error message, and the run goes on.
    void pageWriteFails()
    {
        touch(dir + "/file");
        WriteHtmlPage("T", "S", "", "B", "1", "2", 0, "1", dir + "/file/page.htm");
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("critical"));
        QVERIFY(log[0]["text"].toString().startsWith(QLatin1String("Error ")));
    }

    // A full disk (a file size limit) while a page is rewritten: the error,
    // and the old page stays whole.
    void fullDiskKeepsOldPage()
    {
        touch(dir + "/page.htm", "old");
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            WriteHtmlPage("T", "S", "", QString(6000, QLatin1Char('b')), "1", "2", 0, "1", dir + "/page.htm");
        }
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0]["text"].toString().startsWith(QLatin1String("Error ")));
        QCOMPARE(readBytes(dir + "/page.htm"), QByteArray("old"));
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"page.htm"});
    }

    // A page that cannot be written. On a full disk (a file size limit) the
    // run ends after its one message, and index.htm, though its overwrite
    // was allowed, stays as it was; any other error is shown and the run
    // goes on with the next page.
    void pageFailure_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("full disk") << true;
        QTest::newRow("page name taken by a folder") << false;
    }
    void pageFailure()
    {
        QFETCH(bool, fullDisk);
        touch(dir + "/index.htm", "old index");
        addPage({"One", "", dir + "/pg0001.bmp", "", "", "", 0}, 1);
        addPage({"Two", "", dir + "/pg0002.bmp", QString(fullDisk ? 6000 : 1, QLatin1Char('b')), "", "", 0}, 2);
        addPage({"Three", "", dir + "/pg0003.bmp", "", "", "", 0}, 3);
        if (!fullDisk)
            QVERIFY(QDir().mkpath(dir + "/pg0002.htm"));
        env->script({"Yes"});
        bool ok = false;
        {
            std::optional<FileSizeLimit> limit;
            if (fullDisk) {
                limit.emplace(4096);
                QVERIFY(limit->ok());
            }
            ok = GenerateHTML(QStringLiteral("Demo"));
        }
        const auto log = env->prompts();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("File Existing"));
        QCOMPARE(log[1]["icon"].toString(), QStringLiteral("critical"));
        QVERIFY(!QApplication::overrideCursor());
        if (fullDisk) {
            QVERIFY(!ok);
            QCOMPARE(log[1]["text"].toString(), QStringLiteral("Error 61: Disk full"));
            QCOMPARE(readBytes(dir + "/index.htm"), QByteArray("old index"));
            QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"index.htm", "pg0001.htm"}));
            return;
        }
        QVERIFY(ok);
        QVERIFY(log[1]["text"].toString().startsWith(QLatin1String("Error ")));
        QVERIFY(readBytes(dir + "/index.htm").contains("<a href='pg0003.htm'>3. Three </a>"));
        QVERIFY(readBytes(dir + "/pg0003.htm").endsWith("</table></body></html>"));
    }

    // The index outgrows a file size limit while every page fits: one
    // message, and index.htm, though its overwrite was allowed, stays.
    void fullDiskKeepsOldIndex()
    {
        touch(dir + "/index.htm", "old index");
        for (int n = 1; n <= 30; ++n)
            addPage({"Page " + QString::number(n), "", "", "", "", "", 0}, n);
        env->script({"Yes"});
        bool ok = true;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            ok = GenerateHTML(QStringLiteral("Demo"));
        }
        QVERIFY(!ok);
        const auto log = env->prompts();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("File Existing"));
        QCOMPARE(log[1]["text"].toString(), QStringLiteral("Error 61: Disk full"));
        QCOMPARE(readBytes(dir + "/index.htm"), QByteArray("old index"));
        QVERIFY(readBytes(dir + "/pg30A.htm").endsWith("</table></body></html>"));
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 31);
    }

    // A project folder that cannot hold files: the error, False, nothing stored.
    void indexCannotBeWritten()
    {
        touch(dir + "/file");
        const int32_t id = addPage({"One", "", "", "", "", "", 0}, 1);
        gProjectDir = dir + "/file";
        QVERIFY(!GenerateHTML(QStringLiteral("Demo")));
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("critical"));
        QVERIFY(log[0]["text"].toString().contains(dir + "/file/index.htm"));
        QCOMPARE(storedPath(id), QString());
        QVERIFY(!QApplication::overrideCursor());
    }

    void escape()
    {
        QCOMPARE(html::Escape("a<b>c\r\nd & e\rf"), QStringLiteral("a&lt;b&gt;c<br>\nd & e<br>f"));
        QCOMPARE(html::EncodeLatin1(QString::fromUtf8("\u00ff\u0100")), QByteArray("\xff&#256;"));
    }
};

QTEST_MAIN(TestHtml)
#include "test_html.moc"
