#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "documents/OldDocuments.h"
#include "testsupport/FileSizeLimit.h"

#include <QtTest>

namespace {
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QStringList filesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TestOldDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QString proj;
    QString old;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        proj = env->baseDir() + "/demo";
        old = proj + "/oldDocument";
        QVERIFY(QDir().mkpath(proj));
        gProjectDir = proj;
        writeFile(proj + "/p0001.bmp", "bmp1");
        writeFile(proj + "/p0002.bmp", "bmp2");
        writeFile(proj + "/index.htm", "index");
        writeFile(proj + "/pg1.htm", "page1");
        writeFile(proj + "/demo.doc", "word");
    }
    void cleanup() { env.reset(); }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("HTML") << "HTML" << QStringList{"demo.doc", "p0001.bmp", "p0002.bmp"}
                              << QStringList{"index.htm", "pg1.htm"};
        QTest::newRow("Word") << "Word" << QStringList{"index.htm", "p0001.bmp", "p0002.bmp", "pg1.htm"}
                              << QStringList{"demo.doc"};
        QTest::newRow("bmp") << "bmp" << QStringList{"demo.doc", "index.htm", "pg1.htm"}
                             << QStringList{"p0001.bmp", "p0002.bmp"};
        QTest::newRow("All") << "All" << QStringList{"demo.doc", "p0001.bmp", "p0002.bmp"}
                             << QStringList{"demo.doc", "index.htm", "p0001.bmp", "p0002.bmp", "pg1.htm"};
        QTest::newRow("other kind") << "pdf"
                                    << QStringList{"demo.doc", "index.htm", "p0001.bmp", "p0002.bmp", "pg1.htm"}
                                    << QStringList{};
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, left);
        QFETCH(QStringList, saved);
        QVERIFY(BackupOldDocuments(kind));
        QCOMPARE(filesOf(proj), left);
        QCOMPARE(filesOf(old), saved);
        QCOMPARE(env->prompts().size(), 0);
    }

    void allThenBmp()
    {
        writeFile(proj + "/notes.txt", "n");
        QVERIFY(BackupOldDocuments("All"));
        QVERIFY(BackupOldDocuments("bmp"));
        QCOMPARE(filesOf(proj), (QStringList{"demo.doc", "notes.txt"}));
        QCOMPARE(filesOf(old),
                 (QStringList{"demo.doc", "index.htm", "notes.txt", "p0001.bmp", "p0002.bmp", "pg1.htm"}));
        QCOMPARE(readFile(old + "/p0002.bmp"), QByteArray("bmp2"));
    }

    void newerCopyReplacesOlder()
    {
        QVERIFY(QDir().mkpath(old));
        writeFile(old + "/index.htm", "older");
        writeFile(old + "/keep.htm", "kept");
        QVERIFY(BackupOldDocuments("HTML"));
        QCOMPARE(readFile(old + "/index.htm"), QByteArray("index"));
        QCOMPARE(readFile(old + "/keep.htm"), QByteArray("kept"));
    }

    // What a write that died half-way leaves does not replace the saved copy,
    // and stays in the project folder as it is. A whole file, HTML with no
    // closing tag at its end included, replaces the older copy and leaves.
    void cutShortFileKeepsSavedCopy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("replaces");
        QTest::newRow("empty index") << "HTML"
                                     << "index.htm" << QByteArray() << false;
        QTest::newRow("page without closing tag")
            << "HTML"
            << "pg1.htm" << QByteArray("<html>\r\n<head>\r\n<title>T</title>") << false;
        QTest::newRow("empty page, All") << "All"
                                         << "pg1.htm" << QByteArray() << false;
        QTest::newRow("empty bitmap") << "bmp"
                                      << "p0001.bmp" << QByteArray() << false;
        QTest::newRow("whole page") << "HTML"
                                    << "pg1.htm" << QByteArray("<HTML><body>x</body></Html>\r\n") << true;
        QTest::newRow("whole long page") << "HTML"
                                         << "index.htm" << QByteArray("<html>" + QByteArray(5000, 'x') + "</html>")
                                         << true;
        QTest::newRow("own page cut short after 5000 bytes")
            << "HTML"
            << "pg1.htm" << QByteArray("<html>\r\n<head>\r\n<title>" + QByteArray(5000, 'x')) << false;
        QTest::newRow("own page cut short in its head") << "HTML"
                                                        << "pg1.htm" << QByteArray("<html>\r\n<he") << false;
        QTest::newRow("own page, a comment after its end")
            << "HTML"
            << "pg1.htm"
            << QByteArray("<html>\r\n<head>\r\n<title>T</title></table></body></html>\r\n<!-- mine -->\r\n") << true;
        QTest::newRow("a comment after the closing tag")
            << "HTML"
            << "mine.htm" << QByteArray("<html><body>version 2 of my notes</body></html>\r\n<!-- my comment -->\r\n")
            << true;
        QTest::newRow("no closing tag at all") << "HTML"
                                               << "mine.htm" << QByteArray("<html><body>my notes") << true;
    }
    void cutShortFileKeepsSavedCopy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, replaces);
        QVERIFY(QDir().mkpath(old));
        writeFile(old + "/" + name, "saved");
        writeFile(proj + "/" + name, content);
        QVERIFY(BackupOldDocuments(kind));
        QCOMPARE(readFile(old + "/" + name), replaces ? content : QByteArray("saved"));
        QCOMPARE(QFile::exists(proj + "/" + name), !replaces);
        if (!replaces)
            QCOMPARE(readFile(proj + "/" + name), content);
    }

    // A copy the disk refuses (a file size limit): the file stays in the
    // project folder, the older copy stays whole, and no other file leaves.
    void refusedCopyLeavesFileInPlace()
    {
        QVERIFY(QDir().mkpath(old));
        writeFile(old + "/pg1.htm", "saved");
        const QByteArray big = "<html>" + QByteArray(8000, 'x') + "</html>";
        writeFile(proj + "/pg1.htm", big);
        bool ok = true;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            ok = BackupOldDocuments("HTML");
        }
        QVERIFY(!ok);
        QCOMPARE(filesOf(proj), (QStringList{"demo.doc", "index.htm", "p0001.bmp", "p0002.bmp", "pg1.htm"}));
        QCOMPARE(readFile(proj + "/pg1.htm"), big);
        QCOMPARE(readFile(old + "/pg1.htm"), QByteArray("saved"));
        QCOMPARE(QDir(old).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"index.htm", "pg1.htm"}));
    }

    void nothingOfTheKindIsQuietFailure()
    {
        QFile::remove(proj + "/demo.doc");
        QVERIFY(!BackupOldDocuments("Word"));
        QCOMPARE(filesOf(proj), (QStringList{"index.htm", "p0001.bmp", "p0002.bmp", "pg1.htm"}));
        QCOMPARE(filesOf(old), QStringList{});
        QCOMPARE(env->prompts().size(), 0);
    }

    void allWithoutHtmlCopiesAndDeletesNothing()
    {
        QFile::remove(proj + "/index.htm");
        QFile::remove(proj + "/pg1.htm");
        QVERIFY(!BackupOldDocuments("All"));
        QCOMPARE(filesOf(proj), (QStringList{"demo.doc", "p0001.bmp", "p0002.bmp"}));
        QCOMPARE(filesOf(old), (QStringList{"demo.doc", "p0001.bmp", "p0002.bmp"}));
    }

    void readOnlyFileIsNotForced()
    {
        QFile ro(proj + "/pg1.htm");
        QVERIFY(ro.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QVERIFY(!BackupOldDocuments("HTML"));
        QVERIFY(QFileInfo::exists(proj + "/pg1.htm"));
        QCOMPARE(readFile(old + "/pg1.htm"), QByteArray("page1")); // its copy is safe
        QVERIFY(ro.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void oldDocumentBlockedByAFile()
    {
        writeFile(old, "not a folder");
        QVERIFY(!BackupOldDocuments("HTML"));
        QCOMPARE(filesOf(proj).size(), 6);
        QCOMPARE(env->prompts().size(), 0);
    }

    void missingProjectFolder()
    {
        gProjectDir = env->baseDir() + "/nowhere";
        QVERIFY(!BackupOldDocuments("All"));
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("The project directory is not exist:\r\n\r\n") + gProjectDir
                     + QStringLiteral("\r\n\r\nYou may changed base directory. if this is true, go to \r\n"
                                      "Admin->Option, change base directory back to old value.\r\n\r\n"
                                      "You may deleted the project directory. Create a new\r\nproject."));
        QVERIFY(!QFileInfo::exists(gProjectDir));
    }
};

QTEST_MAIN(TestOldDocuments)
#include "test_old_documents.moc"
