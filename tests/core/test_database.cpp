#include "testsupport/DbTestSupport.h"

#include "core/Database.h"
#include "core/PageTable.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString kLockedStart =
    QStringLiteral("Database may be opened exclusively by an Administrator in Microsoft Access. "
                   "Ask an Administrator to close Microsoft Access before trying again. ADO msg: ");
const QString kComboStart = QStringLiteral("Database is opened by Microsoft Access or another application. Error:");

void addRow(const QString& project, const QString& path, int page, const QString& status = QStringLiteral("OK"))
{
    QVERIFY(PageTable::insertShotRow(project, path, status, page, QDate(2026, 12, 18), "/base/" + project));
}
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void schemaHas22Columns()
    {
        DbEnv db;
        QVERIFY(QFile::exists(gDbFile));
        const SqlRows info = QueryRows(QStringLiteral("PRAGMA table_info(PageData)"));
        QVERIFY(info.ok);
        QStringList names;
        for (const auto& row : info.rows)
            names << row.at(1).toString();
        QCOMPARE(names, PageTable::columnNames());

        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (!sqlite.isEmpty()) {
            QProcess p;
            p.start(sqlite, {gDbFile, QStringLiteral(".schema PageData")});
            QVERIFY(p.waitForFinished(5000));
            const QString schema = QString::fromUtf8(p.readAllStandardOutput());
            for (const QString& c : PageTable::columnNames())
                QVERIFY2(schema.contains(c), qPrintable(c));
            QCOMPARE(schema.count(QLatin1Char(',')), 21);
        }
    }

    void ensureKeepsExistingRowsAndIdsAreNeverReused()
    {
        DbEnv db;
        addRow("a", "/p/1.bmp", 1);
        addRow("a", "/p/2.bmp", 2);
        const int second = GetRecordCount(QStringLiteral("SELECT MAX([ID]) FROM PageData"));
        QVERIFY(ExecuteSql("PageData", QStringLiteral("DELETE FROM PageData WHERE [ID] = ?"), {second}));
        QVERIFY(EnsurePageDatabase());
        QCOMPARE(rowCount(), 1);
        addRow("a", "/p/3.bmp", 3);
        QCOMPARE(GetRecordCount(QStringLiteral("SELECT MAX([ID]) FROM PageData")), second + 1);
    }

    void ensureFailsWithoutFolder()
    {
        TestEnv env;
        gConnectString = "Data Source=" + env.path("no/such/folder/Pagrex.db");
        QVERIFY(!EnsurePageDatabase());
        QVERIFY(!QFile::exists(env.path("no/such/folder/Pagrex.db")));
    }

    void unusualFolderNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("blank and apostrophe") << "my o'folder";
        QTest::newRow("hash, percent, question") << "a#1 %20 b?c";
    }
    void unusualFolderNames()
    {
        QFETCH(QString, folder);
        TestEnv env;
        QVERIFY(QDir().mkpath(env.path(folder)));
        const QString file = env.path(folder + "/Pagrex.db");
        gConnectString = "Data Source=" + file;
        QVERIFY(EnsurePageDatabase());
        QVERIFY(QFile::exists(file));
        addRow("alpha", "/p/a1.bmp", 1);
        QCOMPARE(PageTable::countProjectRows("alpha"), 1);
        QCOMPARE(QDir(env.path(folder)).entryList(QDir::Files), QStringList{"Pagrex.db"});
    }

    void normalPath()
    {
        DbEnv db;
        addRow("alpha", "/p/a1.bmp", 1);
        addRow("beta", "/p/b1.bmp", 1);
        addRow("alpha", "/p/a2.bmp", 2);
        QCOMPARE(GetFieldValue("ScreenShotFilePath",
                               "SELECT ScreenShotFilePath FROM PageData WHERE ProjectName = ? ORDER BY PageNumber DESC",
                               {"alpha"}),
                 QStringLiteral("/p/a2.bmp"));
        // Field names compare without case, as the page code writes them.
        QCOMPARE(
            GetFieldValue("pagenumber", "SELECT PageNumber FROM PageData WHERE ScreenShotFilePath = ?", {"/p/b1.bmp"}),
            QStringLiteral("1"));
        QCOMPARE(GetRecordCount("SELECT COUNT(*) FROM PageData WHERE ProjectName = ?", {"alpha"}), 2);

        QComboBox combo;
        combo.addItem("stale");
        PageTable::fillProjectNames(&combo);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        items.sort();
        QCOMPARE(items, (QStringList{"alpha", "beta"}));
        QCOMPARE(db.env.prompts().size(), 0);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void nullFieldReadsEmptyWithoutMessage()
    {
        DbEnv db;
        addRow("alpha", "/p/a1.bmp", 1);
        QCOMPARE(GetFieldValue("PageTitle", "SELECT PageTitle FROM PageData"), QString());
        QCOMPARE(GetRecordCount("SELECT PageTitle FROM PageData"), 0);
        QCOMPARE(db.env.prompts().size(), 0);
    }

    void noRowPath()
    {
        DbEnv db;
        const QString q = "SELECT ProjectDirectory FROM PageData WHERE ProjectName = ?";
        QCOMPARE(GetFieldValue("ProjectDirectory", q, {"none"}, false), QString());
        QCOMPARE(db.env.prompts().size(), 0);
        QCOMPARE(GetFieldValue("ProjectDirectory", q, {"none"}, true), QString());
        const auto log = db.env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("No page found from the database for this project.\r\n"
                                "Reason: You just deleted the last image file of this project.\r\n"
                                "Or, you deleted this project through Admin->Delete Project,\r\n"
                                "and this function always only removes the project from the \r\n"
                                "database, but never removes its file directory. That is why \r\n"
                                "you can see the files in the directory, but not the record for it \r\n"
                                "in the database."));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("information"));
        QCOMPARE(GetRecordCount("SELECT PageNumber FROM PageData WHERE ProjectName = ?", {"none"}), 0);
        QComboBox combo;
        combo.addItem("stale");
        FillComboFromQuery("SELECT ProjectName FROM PageData WHERE ProjectName = ?", {"none"}, &combo);
        QCOMPARE(combo.count(), 0);
    }

    void unknownFieldIsAnError()
    {
        DbEnv db;
        addRow("alpha", "/p/a1.bmp", 1);
        QCOMPARE(GetFieldValue("NoSuchField", "SELECT PageNumber FROM PageData"), QString());
        const auto log = db.env.prompts();
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0]["text"].toString().startsWith(kLockedStart));
    }

    void rejectedStatementHasNoEffect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("syntax") << "DELETE FRM PageData";
        QTest::newRow("unknown column") << "UPDATE PageData SET NoSuch = 1";
        QTest::newRow("duplicate key") << "INSERT INTO PageData ([ID], ProjectName) SELECT [ID], 'x' FROM PageData";
        QTest::newRow("second statement") << "UPDATE PageData SET PageStatus = 'X'; DELETE FROM PageData";
    }
    void rejectedStatementHasNoEffect()
    {
        QFETCH(QString, sql);
        DbEnv db;
        addRow("alpha", "/p/a1.bmp", 1);
        addRow("alpha", "/p/a2.bmp", 2);
        QVERIFY(!ExecuteSql("PageData", sql));
        QCOMPARE(rowCount(" WHERE PageStatus = 'OK'"), 2);
        QCOMPARE(db.env.prompts().size(), 0);
    }

    void missingDatabaseIsNotCreated()
    {
        DbEnv db(false);
        QVERIFY(!QFile::exists(gDbFile));
        QVERIFY(!ExecuteSql("PageData", "DELETE FROM PageData"));
        QCOMPARE(GetRecordCount("SELECT COUNT(*) FROM PageData"), 0);
        QCOMPARE(db.env.prompts().size(), 0);

        QCOMPARE(GetFieldValue("ProjectName", "SELECT ProjectName FROM PageData"), QString());
        QComboBox combo;
        combo.addItem("stale");
        PageTable::fillProjectNames(&combo);
        QCOMPARE(combo.count(), 0);
        const auto log = db.env.prompts();
        QCOMPARE(log.size(), 2);
        QVERIFY(log[0]["text"].toString().startsWith(kLockedStart));
        QVERIFY(log[0]["text"].toString().endsWith(QStringLiteral("(53)")));
        QCOMPARE(log[1]["text"].toString(), kComboStart + QStringLiteral("53"));
        QCOMPARE(log[1]["title"].toString(), QStringLiteral("Pagrex"));
        QVERIFY(!QFile::exists(gDbFile));
        QVERIFY(!SetPageHtmlPath(1, "/x.htm"));
        QVERIFY(!QFile::exists(gDbFile));
    }

    void damagedFileIsReportedAndKept()
    {
        DbEnv db(false);
        QFile f(gDbFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray junk(4096, 'x');
        f.write(junk);
        f.close();
        QVERIFY(!EnsurePageDatabase());
        QCOMPARE(GetFieldValue("ProjectName", "SELECT ProjectName FROM PageData"), QString());
        QCOMPARE(db.env.prompts().size(), 1);
        QVERIFY(db.env.prompts()[0]["text"].toString().startsWith(kLockedStart));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), junk);
    }

    void lockedDatabaseAnswersQuickly()
    {
        DbEnv db;
        addRow("alpha", "/p/a1.bmp", 1);
        {
            ExclusiveLock lock(gDbFile);
            QVERIFY(lock.ok);
            QElapsedTimer t;
            t.start();
            QVERIFY(!ExecuteSql("PageData", "DELETE FROM PageData"));
            QCOMPARE(GetRecordCount("SELECT COUNT(*) FROM PageData"), 0);
            QCOMPARE(GetFieldValue("ProjectName", "SELECT ProjectName FROM PageData"), QString());
            QComboBox combo;
            PageTable::fillProjectNames(&combo);
            QCOMPARE(combo.count(), 0);
            QVERIFY(t.elapsed() < 10000);
            const auto log = db.env.prompts();
            QCOMPARE(log.size(), 2);
            QVERIFY(log[0]["text"].toString().startsWith(kLockedStart));
            QVERIFY(log[0]["text"].toString().endsWith(QStringLiteral("(5)")));
            QCOMPARE(log[1]["text"].toString(), kComboStart + QStringLiteral("5"));
        }
        QCOMPARE(rowCount(), 1);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void htmlPathStoredUnchanged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("double quote") << R"(/base/my "proj"/page1.htm)";
        QTest::newRow("apostrophe") << "/base/O'Brien's/page1.htm";
        QTest::newRow("sql text") << "x'); DELETE FROM PageData; --";
        QTest::newRow("unicode") << QStringLiteral("/base/Grüße/Seite 1.htm");
    }
    void htmlPathStoredUnchanged()
    {
        QFETCH(QString, path);
        DbEnv db;
        addRow("alpha", "/p/a1.bmp", 1);
        const int id = GetRecordCount("SELECT [ID] FROM PageData");
        QVERIFY(SetPageHtmlPath(id, path));
        QCOMPARE(GetFieldValue("HTMLFilePath", "SELECT HTMLFilePath FROM PageData WHERE [ID] = ?", {id}), path);
        QCOMPARE(rowCount(), 1);
    }

    void connectStringParsing_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "Data Source=/a/b.db"
                               << "/a/b.db";
        QTest::newRow("with provider") << "PROVIDER=x;Data Source=/a/b c.db"
                                       << "/a/b c.db";
        QTest::newRow("none") << "PROVIDER=x"
                              << "";
    }
    void connectStringParsing()
    {
        QFETCH(QString, connect);
        QFETCH(QString, path);
        QCOMPARE(DatabasePathFromConnectString(connect), path);
    }
};

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
