#include "testsupport/DbTestSupport.h"

#include "core/PageTable.h"

#include <QComboBox>

using namespace PageTable;

namespace {
const QDate kDay(2026, 12, 18);

int idOf(const QString& path)
{
    return GetRecordCount("SELECT [ID] FROM PageData WHERE ScreenShotFilePath = ?", {path});
}

QStringList pathsOf(const PageRows& r)
{
    QStringList out;
    for (const PageRecord& p : r.pages)
        out << p.ScreenShotFilePath;
    return out;
}
} // namespace

class TestPageTable : public QObject {
    Q_OBJECT

private slots:
    void captureAndImportRows()
    {
        DbEnv db;
        QCOMPARE(highestPageNumber("demo"), 0); // no row: message, counts as 0
        QCOMPARE(db.env.prompts().size(), 1);
        db.env.clearPrompts();

        QVERIFY(insertShotRow("demo", "/b/demo/0001.bmp", kStatusOK, 1, kDay, "/b/demo"));
        QVERIFY(insertShotRow("demo", "/b/demo/0003.bmp", kStatusOK, 3, kDay, "/b/demo"));
        QVERIFY(insertImportedRow("demo", "/b/demo/4_x.bmp", 2, kDay));
        QCOMPARE(highestPageNumber("demo"), 3);
        QCOMPARE(countProjectRows("demo"), 3);
        QCOMPARE(countProjectRows("other"), 0);
        QCOMPARE(firstProjectDirectory("demo"), QStringLiteral("/b/demo"));
        QCOMPARE(firstOkPicture("demo"), QStringLiteral("/b/demo/0001.bmp"));
        QCOMPARE(db.env.prompts().size(), 0);

        const auto imported = pageById(idOf("/b/demo/4_x.bmp"));
        QVERIFY(imported);
        QCOMPARE(imported->PageStatus, kStatusOK);
        QCOMPARE(imported->Date, kDay);
        QCOMPARE(imported->Layout, int16_t(0));
        QCOMPARE(imported->ProjectDirectory, QString());
        QCOMPARE(imported->ProjectName, QStringLiteral("demo"));

        QVERIFY(deleteProjectRows("demo"));
        QCOMPARE(countProjectRows("demo"), 0);
    }

    void projectNamesWithQuotes_data()
    {
        QTest::addColumn<QString>("project");
        QTest::newRow("double quote") << R"(my "best" project)";
        QTest::newRow("apostrophe") << "O'Brien";
        QTest::newRow("injection") << "x' OR '1'='1";
    }
    void projectNamesWithQuotes()
    {
        QFETCH(QString, project);
        DbEnv db;
        QVERIFY(insertShotRow(project, "/p/1.bmp", kStatusOK, 1, kDay, "/b/" + project));
        QVERIFY(insertShotRow(project, "/p/2.bmp", kStatusOK, 2, kDay, "/b/" + project));
        QVERIFY(insertShotRow("other", "/o/1.bmp", kStatusOK, 1, kDay, "/b/other"));
        QCOMPARE(countProjectRows(project), 2);
        QCOMPARE(pagesOfProject(project).pages.size(), 2);
        QCOMPARE(firstProjectDirectory(project), "/b/" + project);

        QComboBox combo;
        fillProjectNames(&combo);
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        names.sort();
        QStringList expected{project, "other"};
        expected.sort();
        QCOMPARE(names, expected);

        QVERIFY(deleteProjectRows(project));
        QCOMPARE(countProjectRows("other"), 1);
        fillProjectNames(&combo);
        QCOMPARE(combo.count(), 1);
    }

    void softDeletionAndDocumentRows()
    {
        DbEnv db;
        QVERIFY(insertShotRow("p", "/p/shared.bmp", kStatusOK, 3, kDay, "/b/p"));
        QVERIFY(insertShotRow("p", "/p/a.bmp", kStatusOK, 1, kDay, "/b/p"));
        QVERIFY(insertShotRow("p", "/p/shared.bmp", kStatusOK, 2, kDay, "/b/p"));
        QVERIFY(insertShotRow("p", "/p/blocked.bmp", "Hold", 4, kDay, "/b/p"));
        QVERIFY(insertShotRow("q", "/q/z.bmp", kStatusOK, 0, kDay, "/b/q"));

        QCOMPARE(pathsOf(okPagesForHtml("p")), (QStringList{"/p/a.bmp", "/p/shared.bmp", "/p/shared.bmp"}));
        QVERIFY(markPictureDeleted("/p/shared.bmp"));
        QCOMPARE(rowCount(" WHERE PageStatus = ?", {kStatusDeleted}), 2);

        QVERIFY(setHtmlFilePath(idOf("/p/a.bmp"), "/b/p/page1.htm"));
        const PageRows html = okPagesForHtml("p");
        QVERIFY(html.ok);
        QCOMPARE(pathsOf(html), (QStringList{"/p/a.bmp"}));
        QCOMPARE(html.pages[0].HTMLFilePath, QStringLiteral("/b/p/page1.htm"));
        QCOMPARE(html.pages[0].PageNumber, 1);
        QVERIFY(html.pages[0].ID > 0);
        QCOMPARE(html.pages[0].PageTitle, QString()); // Null reads as ""
        QCOMPARE(pathsOf(okPagesForWord("p")), (QStringList{"/p/a.bmp"}));

        QCOMPARE(pagesOfProject("p").pages.size(), 4);
        QCOMPARE(pathsOf(notDeletedPagesOfProject("p")).size(), 2);
        QCOMPARE(allPages().pages.size(), 5);
        QCOMPARE(firstOkPicture("p"), QStringLiteral("/p/a.bmp"));

        QVERIFY(deleteAllRows());
        QCOMPARE(rowCount(), 0);
    }

    void readsFailOnMissingDatabase()
    {
        DbEnv db(false);
        const PageRows r = okPagesForHtml("p");
        QVERIFY(!r.ok);
        QCOMPARE(r.error.Number, 53L);
        QVERIFY(!insertShotRow("p", "/x.bmp", kStatusOK, 1, kDay, "/b/p"));
        QVERIFY(!insertPage(PageRecord{}));
    }

    void editorWritesAreOptimistic()
    {
        DbEnv db;
        PageRecord page;
        page.PageTitle = "Title";
        page.ProjectName = "p";
        page.PageStatus = kStatusOK;
        page.Date = kDay;
        page.PageNumber = 7;
        page.Section = "Sec \"1\"";
        const auto id = insertPage(page);
        QVERIFY(id && *id > 0);
        auto stored = pageById(*id);
        QVERIFY(stored);
        page.ID = *id;
        QCOMPARE(*stored, page);

        PageRecord mine = *stored;
        mine.Note1 = "first";
        PageRecord theirs = *stored;
        theirs.Note1 = "other window";
        QCOMPARE(updatePage(*stored, *stored), WriteResult::NothingToWrite);
        QCOMPARE(updatePage(*stored, theirs), WriteResult::Written);
        VbError err;
        QCOMPARE(updatePage(*stored, mine, &err), WriteResult::Conflict);
        QVERIFY(err.Number != 0);
        QCOMPARE(pageById(*id)->Note1, QStringLiteral("other window"));

        // A change of another column than the one changed elsewhere still writes.
        PageRecord title = *stored;
        title.PageTitle = "New title";
        title.Date = QDate();
        QCOMPARE(updatePage(*stored, title), WriteResult::Written);
        const auto now = pageById(*id);
        QCOMPARE(now->PageTitle, QStringLiteral("New title"));
        QCOMPARE(now->Note1, QStringLiteral("other window"));
        QVERIFY(!now->Date.isValid());

        QVERIFY(deletePage(*id));
        QVERIFY(!pageById(*id));
        QCOMPARE(countRowsWithId(*id), 0);
        QCOMPARE(updatePage(*now, title), WriteResult::Conflict);
    }

    void pageListSearch_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("andMode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everything") << ""
                                    << "" << false << QStringList{"a1", "a2", "b1", "b2"};
        QTest::newRow("project only") << "A"
                                      << "" << false << QStringList{"a1", "a2"};
        QTest::newRow("project or text") << "A"
                                         << "abc" << false << QStringList{"a1", "a2", "b2"};
        QTest::newRow("project and text") << "A"
                                          << "abc" << true << QStringList{"a2"};
        QTest::newRow("text, any project, or") << ""
                                               << "ABC" << false << QStringList{"a2", "b2"};
        QTest::newRow("text, any project, and") << ""
                                                << "abc" << true << QStringList{"a2", "b2"};
        QTest::newRow("apostrophe text") << ""
                                         << "O'B" << false << QStringList{"b1"};
    }
    void pageListSearch()
    {
        QFETCH(QString, project);
        QFETCH(QString, text);
        QFETCH(bool, andMode);
        QFETCH(QStringList, expected);
        DbEnv db;
        auto add = [](const QString& proj, const QString& tag, int number, const QString& field, const QString& v) {
            PageRecord p;
            p.ProjectName = proj;
            p.ScreenShotFilePath = tag;
            p.PageNumber = number;
            p.PageStatus = kStatusOK;
            p.setValue(columnIndex(field), v);
            QVERIFY(insertPage(p));
        };
        add("B", "b2", 2, "PageSummary", "has abc inside");
        add("A", "a2", 2, "KeyWord", "xabcx");
        add("A", "a1", 1, "PageTitle", "nothing");
        add("B", "b1", 1, "SubTitle", "O'Brien");
        const SqlRows r = QueryRows(pageListQuery(project, text, andMode), pageListParams(project, text, andMode));
        QVERIFY2(r.ok, qPrintable(r.error.Description));
        QCOMPARE(r.columns.size(), 8);
        QStringList got;
        for (const auto& row : r.rows)
            got << row.at(5).toString();
        QCOMPARE(got, expected);
    }
};

QTEST_MAIN(TestPageTable)
#include "test_page_table.moc"
