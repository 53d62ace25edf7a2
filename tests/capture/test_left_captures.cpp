// A capture whose program ended before Step 2 finished: its journal, and the
// Step 2 finished at the next start from where the program stopped.

#include "CaptureEnv.h"

#include "capture/LeftCaptures.h"
#include "capture/ShotJournal.h"
#include "capture/ShotMarks.h"
#include "platform/JournalFile.h"
#include "platform/PictureFile.h"
#include "testsupport/FileSizeLimit.h"

#include <QDir>
#include <QImage>

namespace {

QStringList journals()
{
    return QDir(ShotJournal::Folder()).entryList({QStringLiteral("*.shots")}, QDir::Files, QDir::Name);
}

// "file:page" of the project's rows in the order they were made.
QStringList rowsInOrder(const QString& project)
{
    QStringList out;
    for (const PageRecord& p : PageTable::pagesOfProject(project).pages)
        out << QFileInfo(p.ScreenShotFilePath).fileName() + ":" + QString::number(p.PageNumber);
    return out;
}

QList<QJsonObject> messageBoxes(const TestEnv& env)
{
    QList<QJsonObject> out;
    for (const QJsonObject& p : env.prompts())
        if (p["kind"].toString() == "msgbox")
            out << p;
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ShotJournal::Shot sampleShot(int row)
{
    ShotJournal::Shot s;
    s.row = row;
    s.page = 10 + row;
    s.folder = "/base/d\"e\nmo";
    s.columns = {"d\"e\nmo", QString("/base/d\"e\nmo/pg%1.bmp").arg(10 + row), "-100", "7", "OK", "False", "True", "3",
                 "4"};
    s.identity = "1234:3932214:1767470400.123456789";
    return s;
}

} // namespace

class TestLeftCaptures : public QObject {
    Q_OBJECT

private slots:
    // Records are read whole or not at all.
    void decode_data()
    {
        QTest::addColumn<int>("damage"); // 0 none, 1 last line cut, 2 a byte of line 2 changed, 3 empty
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("whole") << 0 << QList<int>{1, 2, 3};
        QTest::newRow("last record torn") << 1 << QList<int>{1, 2};
        QTest::newRow("damaged record") << 2 << QList<int>{1, 3};
        QTest::newRow("empty") << 3 << QList<int>{};
    }
    void decode()
    {
        QFETCH(int, damage);
        QFETCH(QList<int>, rows);
        QByteArray bytes;
        QList<qsizetype> starts;
        for (int r = 1; r <= 3; ++r) {
            starts << bytes.size();
            bytes += ShotJournal::Encode(sampleShot(r));
        }
        if (damage == 1)
            bytes.chop(5);
        if (damage == 2)
            bytes[starts[1] + 40] = bytes[starts[1] + 40] == 'a' ? 'b' : 'a';
        if (damage == 3)
            bytes.clear();
        const QList<ShotJournal::Shot> shots = ShotJournal::Decode(bytes);
        QList<int> got;
        for (const ShotJournal::Shot& s : shots) {
            got << s.row;
            QCOMPARE(s, sampleShot(s.row));
        }
        QCOMPARE(got, rows);
    }

    // A journal is held by one process at a time; a removed one is gone
    // also for whoever opened it before.
    void journalIsHeldOnce()
    {
        TestEnv env;
        const QString path = env.path("j.shots");
        platform::JournalFile a;
        QVERIFY(a.create(path));
        QVERIFY(!platform::JournalFile().create(path));
        QVERIFY(a.append("one\n"));
        platform::JournalFile b;
        QVERIFY(!b.take(path));
        a.close();
        QVERIFY(b.take(path));
        QCOMPARE(b.readAll(), QByteArray("one\n"));
        platform::JournalFile c;
        QVERIFY(!c.take(path));
        QVERIFY(b.remove());
        QVERIFY(!QFile::exists(path));
    }

    // Records go onto the disk behind the appends, after the files and
    // folders named with them; removing or letting go of the journal waits
    // for that, and a shot file gone meanwhile is no failure.
    void syncedBehindTheAppends()
    {
        TestEnv env;
        const QString path = env.path("j.shots");
        const QString shot = env.path("shot.bmp");
        QFile f(shot);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("BM") == 2);
        f.close();
        QByteArray all;
        {
            platform::JournalFile j;
            QVERIFY(j.create(path));
            for (int r = 1; r <= 50; ++r) {
                const QByteArray record = ShotJournal::Encode(sampleShot(r));
                all += record;
                QVERIFY(j.append(record, {shot, env.path("gone.bmp")}, {env.path("")}));
            }
            QVERIFY(j.flush());
            QVERIFY(j.append(ShotJournal::Encode(sampleShot(51)), {shot}, {env.path("")}));
            all += ShotJournal::Encode(sampleShot(51));
        } // let go at once, its last record not yet synced
        platform::JournalFile again;
        QVERIFY(again.take(path));
        QCOMPARE(again.readAll(), all);
        for (int r = 1; r <= 20; ++r)
            QVERIFY(again.append(ShotJournal::Encode(sampleShot(r)), {shot}, {env.path("")}));
        QVERIFY(again.remove());
        QVERIFY(!QFile::exists(path));
    }

    // A record that does not fit on the disk leaves the journal as it was:
    // the next record is read whole.
    void fullDiskLeavesNoTornRecord()
    {
        TestEnv env;
        const QString path = env.path("j.shots");
        platform::JournalFile j;
        QVERIFY(j.create(path));
        QVERIFY(j.append(ShotJournal::Encode(sampleShot(1))));
        const QByteArray before = j.readAll();
        {
            FileSizeLimit limit(before.size() + 20);
            QVERIFY(limit.ok());
            QVERIFY(!j.append(ShotJournal::Encode(sampleShot(2))));
        }
        QCOMPARE(j.readAll(), before);
        QVERIFY(j.append(ShotJournal::Encode(sampleShot(3))));
        const QList<ShotJournal::Shot> shots = ShotJournal::Decode(j.readAll());
        QCOMPARE(shots.size(), 2);
        QCOMPARE(shots.last(), sampleShot(3));
    }

    // Three shots (a right click before the second), the program gone at
    // one point of the capture, then the next start.
    void finishedAtStart_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<int>("marked"); // shots marked before the end
        QTest::addColumn<int>("rows");   // rows made before the end
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("made");
        const QStringList all{"pg0001.bmp:1", "pg0002.bmp:2", "pg0003.bmp:3"};
        QTest::newRow("after a shot") << "shot" << 0 << 0 << QStringList() << all;
        QTest::newRow("during the marks") << "marks" << 2 << 0 << QStringList() << all;
        QTest::newRow("between two row commits") << "rows" << 3 << 2 << QStringList() << QStringList{"pg0003.bmp:3"};
        QTest::newRow("a shot file gone")
            << "shot" << 0 << 0 << QStringList{"pg0002.bmp"} << QStringList{"pg0001.bmp:1", "pg0003.bmp:3"};
    }
    void finishedAtStart()
    {
        QFETCH(int, marked);
        QFETCH(int, rows);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, made);
        CaptureEnv e;
        // A half-transparent pointer: drawn twice, it shows.
        gUseSystemMouseShape = true;
        e.screen.pointer = QImage(6, 6, QImage::Format_ARGB32);
        e.screen.pointer.fill(QColor(255, 0, 0, 128));
        e.begin();
        e.click(1, 300, 200);
        e.click(2, 400, 300);
        e.click(1, 500, 250);
        e.click(1, 120, 80);
        QCOMPARE(journals().size(), 1);

        // What Step 2 makes of the shots: each marked once.
        const ShotTable taken = gShots;
        QList<QImage> once;
        for (int row = 1; row <= 3; ++row) {
            const QString copy = e.env.path(QString("once%1.bmp").arg(row));
            QVERIFY(QFile::copy(taken.at(row, ShotTable::colFile), copy));
            ShotTable t = taken;
            t.at(row, ShotTable::colFile) = copy;
            QVERIFY(DrawMouseOnShot(t, row, MouseInsideColorValue(0), MouseBorderColorValue(0)));
            once << platform::ReadPictureFile(copy);
        }

        // The program ends where the row says.
        for (int row = 1; row <= marked; ++row)
            QVERIFY(DrawMouseOnShot(int16_t(row), MouseInsideColorValue(0), MouseBorderColorValue(0)));
        for (int row = 1; row <= rows; ++row)
            QVERIFY(PageTable::insertShotRow("demo", taken.at(row, ShotTable::colFile), "OK", row, QDate::currentDate(),
                                             e.dir()));
        for (const QString& name : gone)
            QVERIFY(QFile::remove(e.dir() + "/" + name));
        e.cap.reset();
        gCapturing = false;
        gShots.Clear();
        e.env.clearPrompts();

        const QList<LeftCapturePages> done = FinishLeftCaptures();
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().project, QString("demo"));
        QCOMPARE(done.first().pages, int(made.size()));
        QStringList expected;
        for (int row = 1; row <= rows; ++row)
            expected << QString("pg%1.bmp:%2").arg(row, 4, 10, QChar('0')).arg(row);
        QCOMPARE(rowsInOrder("demo"), expected + made);
        for (int row = 1; row <= 3; ++row) {
            const QString file = taken.at(row, ShotTable::colFile);
            if (gone.contains(QFileInfo(file).fileName()))
                QVERIFY(!QFile::exists(file));
            else
                QCOMPARE(platform::ReadPictureFile(file), once.at(row - 1));
        }
        const QList<QJsonObject> boxes = messageBoxes(e.env);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()["title"].toString(), QString("Capture finished"));
        QCOMPARE(boxes.first()["text"].toString(),
                 QString("A capture was not finished. Its screen shots are pages now:\r\n\r\n%1 screen shot%2 "
                         "of the project demo")
                     .arg(made.size())
                     .arg(made.size() == 1 ? "" : "s"));
        QVERIFY(e.host.projectBoxHas("demo"));
        QVERIFY(journals().isEmpty());

        // Nothing is left for a later start.
        e.env.clearPrompts();
        QVERIFY(FinishLeftCaptures().isEmpty());
        QVERIFY(e.env.prompts().isEmpty());
    }

    // The journal of a capture that runs is left to it; Step 2 removes it.
    void runningCaptureIsLeftAlone()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 300, 200);
        QCOMPARE(journals().size(), 1);
        QVERIFY(FinishLeftCaptures().isEmpty());
        QCOMPARE(PageTable::countProjectRows("demo"), 0);
        e.cap->mnuStopCap_Click();
        QCOMPARE(rowsInOrder("demo"), QStringList{"pg0001.bmp:1"});
        QVERIFY(journals().isEmpty());
    }

    // Shots that Step 2 could not give rows (the database gone) stay in the
    // journal and become pages at the next start, marked once.
    void rowsStep2CouldNotMake()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 300, 200);
        e.click(1, 310, 210);
        const QString file = gShots.at(1, ShotTable::colFile);
        QVERIFY(QFile::rename(gDbFile, gDbFile + ".away"));
        e.cap->mnuStopCap_Click();
        const QByteArray marked = fileBytes(file);
        QCOMPARE(journals().size(), 1);
        QVERIFY(QFile::rename(gDbFile + ".away", gDbFile));
        e.env.clearPrompts();
        const QList<LeftCapturePages> done = FinishLeftCaptures();
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().pages, 2);
        QCOMPARE(rowsInOrder("demo"), QStringList({"pg0001.bmp:1", "pg0002.bmp:2"}));
        QCOMPARE(fileBytes(file), marked);
        QVERIFY(journals().isEmpty());
    }
};

QTEST_MAIN(TestLeftCaptures)
#include "test_left_captures.moc"
