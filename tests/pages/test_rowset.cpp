#include "PageDb.h"
#include "testsupport/MachineDoubles.h"

#include "pages/clsPageData1.h"
#include "platform/rowset/RowSet.h"

#include <QSignalSpy>
#include <QTest>

using platform::RowSet;

class TestRowSet : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        initPageDb(*env);
        gAllPagesMode = gAddNotesMode = false;
        gStartPageID = 0;
    }
    void cleanup() { env.reset(); }

    void outsideChangeIsNotOverwritten();
    void onlyEditedColumnsAreWritten();
    void moveWritesPendingRow();
    void addNewGetsKey();
    void missingDatabaseFails();
    void lockedDatabaseKeepsEdit();

    void chooseSet_data();
    void chooseSet();
    void allPagesWalkMissesStart();
    void deleteLastRowBeepsAndLandsOnNewLast();
    void deleteOnlyRow();
    void quoteInProjectName();

private:
    RowSet& openProject(RowSet& rs, const QString& project)
    {
        rs.Open(gConnectString, QStringLiteral("PageData"), QStringLiteral("ID"),
                PageTable::pageSetQuery(PageTable::PageSet::Project),
                PageTable::pageSetParams(PageTable::PageSet::Project, project));
        return rs;
    }
    std::unique_ptr<TestEnv> env;
};

void TestRowSet::outsideChangeIsNotOverwritten()
{
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("old"));
    RowSet rs;
    openProject(rs, QStringLiteral("P"));
    dbExec(QStringLiteral("UPDATE PageData SET PageTitle = ? WHERE ID = ?"), {QStringLiteral("theirs"), id});

    rs.SetValue(QStringLiteral("PageTitle"), QStringLiteral("mine"));
    try {
        rs.UpdateBatch();
        QFAIL("a changed row was overwritten");
    } catch (const VbException& e) {
        QCOMPARE(e.number(), RowSet::errWriteConflict);
        QVERIFY(e.description().contains(QStringLiteral("changed since it was last read")));
    }
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("theirs"));
    // The edit is still pending; a refresh drops it and shows the other value.
    QCOMPARE(rs.PendingCount(), 1);
    rs.Requery();
    QCOMPARE(rs.Value(QStringLiteral("PageTitle")).toString(), QStringLiteral("theirs"));
}

void TestRowSet::onlyEditedColumnsAreWritten()
{
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("old"));
    RowSet rs;
    openProject(rs, QStringLiteral("P"));
    dbExec(QStringLiteral("UPDATE PageData SET Note1 = ? WHERE ID = ?"), {QStringLiteral("their note"), id});

    rs.SetValue(QStringLiteral("PageTitle"), QStringLiteral("mine"));
    rs.UpdateBatch();
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("mine"));
    QCOMPARE(dbValue(QStringLiteral("SELECT Note1 FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("their note"));
    QCOMPARE(rs.PendingCount(), 0);
}

void TestRowSet::moveWritesPendingRow()
{
    const int32_t a = addPage(QStringLiteral("P"), 1);
    addPage(QStringLiteral("P"), 2);
    RowSet rs;
    openProject(rs, QStringLiteral("P"));
    rs.SetValue(QStringLiteral("Note2"), QStringLiteral("x\r\ny"));
    QCOMPARE(rs.editMode(), RowSet::EditMode::InProgress);
    rs.MoveNext();
    QCOMPARE(dbValue(QStringLiteral("SELECT Note2 FROM PageData WHERE ID = ?"), {a}).toString(),
             QStringLiteral("x\r\ny"));

    // A failing write keeps the position.
    dbExec(QStringLiteral("UPDATE PageData SET Note2 = 'other' WHERE ID <> ?"), {a});
    rs.SetValue(QStringLiteral("Note2"), QStringLiteral("mine"));
    QVERIFY_THROWS_EXCEPTION(VbException, rs.MovePrevious());
    QCOMPARE(rs.AbsolutePosition(), 2L);
}

void TestRowSet::addNewGetsKey()
{
    addPage(QStringLiteral("P"), 1);
    RowSet rs;
    openProject(rs, QStringLiteral("P"));
    rs.AddNew();
    QCOMPARE(rs.editMode(), RowSet::EditMode::Add);
    QCOMPARE(rs.RecordCount(), 2);
    rs.SetValue(QStringLiteral("ProjectName"), QStringLiteral("P"));
    rs.SetValue(QStringLiteral("PageNumber"), 9);
    rs.UpdateBatch();
    QVERIFY(rs.Value(QStringLiteral("ID")).toInt() > 0);
    QCOMPARE(rs.Value(QStringLiteral("Layout")).toInt(), 0); // the column's default
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE PageNumber = 9")).toInt(), 1);

    rs.AddNew();
    rs.CancelUpdate();
    QCOMPARE(rs.RecordCount(), 2);
}

void TestRowSet::missingDatabaseFails()
{
    RowSet rs;
    QVERIFY_THROWS_EXCEPTION(VbException,
                             rs.Open(QStringLiteral("Data Source=") + env->path("none.db"), QStringLiteral("PageData"),
                                     QStringLiteral("ID"), QStringLiteral("SELECT * FROM PageData")));
    QVERIFY(!QFile::exists(env->path("none.db")));
}

void TestRowSet::lockedDatabaseKeepsEdit()
{
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("old"));
    RowSet rs;
    openProject(rs, QStringLiteral("P"));
    rs.SetValue(QStringLiteral("PageTitle"), QStringLiteral("mine"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(gDbFile);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        try {
            rs.UpdateBatch();
            QFAIL("wrote into a locked database");
        } catch (const VbException& e) {
            QVERIFY(e.description().contains(QStringLiteral("locked")));
        }
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    QCOMPARE(rs.Value(QStringLiteral("PageTitle")).toString(), QStringLiteral("mine"));
    rs.UpdateBatch();
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("mine"));
}

void TestRowSet::chooseSet_data()
{
    QTest::addColumn<bool>("allPages");
    QTest::addColumn<bool>("addNotes");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("addNotesAfter");
    QTest::newRow("add notes leaves out Deleted") << false << true << 2 << false;
    QTest::newRow("all pages of the project") << true << false << 3 << false;
    QTest::newRow("both set: all pages, add-notes kept") << true << true << 3 << true;
    QTest::newRow("neither: every project") << false << false << 4 << false;
}

void TestRowSet::chooseSet()
{
    QFETCH(bool, allPages);
    QFETCH(bool, addNotes);
    QFETCH(int, count);
    QFETCH(bool, addNotesAfter);
    addPage(QStringLiteral("P"), 1);
    const int32_t second = addPage(QStringLiteral("P"), 2, QStringLiteral("Deleted"));
    addPage(QStringLiteral("P"), 3, QStringLiteral("Hold"));
    addPage(QStringLiteral("Q"), 1);
    gProjectName = QStringLiteral("P");
    gAllPagesMode = allPages;
    gAddNotesMode = addNotes;
    gStartPageID = second;
    clsPageData1 data;
    QCOMPARE(gPageRecordCount, count);
    QCOMPARE(int(data.RecordCountAtLoad), count);
    QVERIFY(!gAllPagesMode);
    QCOMPARE(gAddNotesMode, addNotesAfter);
    QVERIFY(data.DataMember(QStringLiteral("Primary")));
    QVERIFY(!data.DataMember(QStringLiteral("Other")));
    if (allPages)
        QCOMPARE(data.rows().Value(QStringLiteral("ID")).toInt(), second);
}

void TestRowSet::allPagesWalkMissesStart()
{
    addPage(QStringLiteral("P"), 1);
    const int32_t last = addPage(QStringLiteral("P"), 2);
    gProjectName = QStringLiteral("P");
    gAllPagesMode = true;
    gStartPageID = 99999;
    clsPageData1 data;
    QVERIFY(!data.rows().HasCurrentRow());

    CountingBell bell;
    const sound::Bell::Install useBell(bell);
    QSignalSpy moves(&data, &clsPageData1::MoveComplete);
    data.MovePrevious(); // from after the last row: the last row, no beep
    QCOMPARE(data.rows().Value(QStringLiteral("ID")).toInt(), last);
    QCOMPARE(bell.rings, 0);
    data.MoveNext(); // a step past the end: one beep, still the last row
    QCOMPARE(bell.rings, 1);
    QCOMPARE(data.AbsolutePosition(), 2L);
    QVERIFY(moves.count() >= 3);
}

void TestRowSet::deleteLastRowBeepsAndLandsOnNewLast()
{
    addPage(QStringLiteral("P"), 1);
    const int32_t mid = addPage(QStringLiteral("P"), 2);
    const int32_t last = addPage(QStringLiteral("P"), 3);
    gProjectName = QStringLiteral("P");
    gAllPagesMode = true;
    gStartPageID = last;
    clsPageData1 data;
    CountingBell bell;
    const sound::Bell::Install useBell(bell);
    data.Delete();
    QCOMPARE(bell.rings, 1);
    QCOMPARE(data.rows().Value(QStringLiteral("ID")).toInt(), mid);
    QCOMPARE(gPageRecordCount, 2);
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE ID = ?"), {last}).toInt(), 0);

    // A middle row: the next row follows, no beep.
    data.MoveFirst();
    data.Delete();
    QCOMPARE(bell.rings, 1);
    QCOMPARE(data.rows().Value(QStringLiteral("ID")).toInt(), mid);
}

void TestRowSet::deleteOnlyRow()
{
    addPage(QStringLiteral("P"), 1);
    gProjectName = QStringLiteral("P");
    gAddNotesMode = true;
    clsPageData1 data;
    data.Delete();
    QCOMPARE(gPageRecordCount, 0);
    QVERIFY(!data.rows().HasCurrentRow());
    data.MoveNext(); // nothing to move to: no failure
    data.MovePrevious();
}

void TestRowSet::quoteInProjectName()
{
    addPage(QStringLiteral("say \"hi\" 'x'"), 1);
    addPage(QStringLiteral("say"), 1);
    gProjectName = QStringLiteral("say \"hi\" 'x'");
    gAddNotesMode = true;
    clsPageData1 data;
    QCOMPARE(gPageRecordCount, 1);
    QCOMPARE(data.rows().Value(QStringLiteral("ProjectName")).toString(), gProjectName);
}

QTEST_MAIN(TestRowSet)
#include "test_rowset.moc"
