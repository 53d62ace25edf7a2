#include "CaptureEnv.h"

#include "capture/ScreenCapture.h"
#include "capture/frmToolBar.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include <X11/X.h>
#include <X11/keysym.h>

#include "testsupport/FileSizeLimit.h"

namespace {

QStringList pagePaths(const QString& project)
{
    QStringList out;
    for (const PageRecord& p : PageTable::pagesOfProject(project).pages)
        out << QFileInfo(p.ScreenShotFilePath).fileName() + ":" + QString::number(p.PageNumber) + ":" + p.PageStatus;
    out.sort();
    return out;
}

// Halves the picture (a stand-in for the image engine's resize).
bool shrinkBy(QImage& pic, float ratio)
{
    pic = pic.scaled(int(std::nearbyint(pic.width() * ratio)), int(std::nearbyint(pic.height() * ratio)));
    return true;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), qint64(data.size()));
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds the database exclusively from a connection of its own (as another
// program would) for holdMs, or until released.
class DbLock {
public:
    DbLock(const QString& file, int holdMs)
    {
        std::promise<bool> locked;
        std::future<bool> isLocked = locked.get_future();
        std::shared_future<void> released = m_release.get_future().share();
        m_thread = std::thread([file, holdMs, released, locked = std::move(locked)]() mutable {
            const QString name = QStringLiteral("other-program");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                const bool ok = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
                locked.set_value(ok);
                released.wait_for(std::chrono::milliseconds(holdMs));
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        m_locked = isLocked.get();
    }
    ~DbLock() { release(); }
    bool locked() const { return m_locked; }
    void release()
    {
        if (!m_thread.joinable())
            return;
        m_release.set_value();
        m_thread.join();
    }

private:
    std::promise<void> m_release;
    std::thread m_thread;
    bool m_locked = false;
};

} // namespace

class TestCapture : public QObject {
    Q_OBJECT

private slots:
    void shotFileName_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "pg0001.bmp";
        QTest::newRow("13") << 13 << "pg0013.bmp";
        QTest::newRow("999") << 999 << "pg0999.bmp";
        QTest::newRow("1000") << 1000 << "pg1000.bmp";
        QTest::newRow("10000") << 10000 << "pg10000.bmp";
    }
    void shotFileName()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QCOMPARE(MultiScreenCapture::ShotFileName("pg", page), name);
    }

    void pageNumber10000GetsNoZeros()
    {
        CaptureEnv e;
        e.begin();
        gShots.Clear();
        // A project whose last page is 9999: the next shot is page 10000.
        e.cap->mnuStopCap_Click();
        QDir().mkpath(e.dir());
        e.env.script({"Yes"});
        PageTable::insertShotRow("demo", e.dir() + "/pg9999.bmp", "OK", 9999, QDate::currentDate(), e.dir());
        e.host.boxList << "demo";
        e.host.storedDirs["demo"] = e.dir();
        e.begin();
        e.click(1, 10, 10);
        QCOMPARE(gShots.at(1, ShotTable::colFile), e.dir() + "/pg10000.bmp");
        QVERIFY(QFile::exists(e.dir() + "/pg10000.bmp"));
    }

    // Which picture a shot takes: whole screen or the foreground window,
    // shrunk or not.
    void mkPicChoice_data()
    {
        QTest::addColumn<QRect>("fg"); // x, y, w, h; empty: no foreground window
        QTest::addColumn<bool>("themed");
        QTest::addColumn<int>("bigPicSize");
        QTest::addColumn<bool>("resolutionChanged");
        QTest::addColumn<bool>("shrinker");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("origin");  // screen point shown at the picture's (0, 0)
        QTest::addColumn<QString>("shrunk"); // column 5

        const QRect win(100, 50, 500, 400);
        QTest::newRow("window") << win << false << 100 << false << true << QSize(500, 400) << QPoint(100, 50)
                                << "False";
        QTest::newRow("taskbar: whole screen")
            << QRect(0, 740, 1024, 28) << false << 100 << false << true << QSize(1024, 768) << QPoint(0, 0) << "False";
        QTest::newRow("top 60 px above bottom: window")
            << QRect(0, 708, 300, 60) << false << 100 << false << true << QSize(300, 60) << QPoint(0, 708) << "False";
        QTest::newRow("themed, high window: whole")
            << win << true << 100 << false << true << QSize(1024, 768) << QPoint(0, 0) << "False";
        QTest::newRow("themed, low window: window") << QRect(10, 500, 300, 200) << true << 100 << false << true
                                                    << QSize(300, 200) << QPoint(10, 500) << "False";
        QTest::newRow("no foreground window")
            << QRect() << false << 100 << false << true << QSize(1024, 768) << QPoint(0, 0) << "False";
        QTest::newRow("90, narrow window: full size")
            << win << false << 90 << false << true << QSize(500, 400) << QPoint(100, 50) << "False";
        QTest::newRow("90, wide window: shrunk")
            << QRect(0, 50, 1000, 400) << false << 90 << false << true << QSize(900, 360) << QPoint(0, 50) << "True";
        QTest::newRow("90, whole screen: shrunk")
            << QRect(0, 740, 1024, 28) << false << 90 << false << true << QSize(922, 691) << QPoint(0, 0) << "True";
        QTest::newRow("90, no foreground: shrunk")
            << QRect() << false << 90 << false << true << QSize(922, 691) << QPoint(0, 0) << "True";
        QTest::newRow("90, nothing shrinks: says False")
            << QRect(0, 740, 1024, 28) << false << 90 << false << false << QSize(1024, 768) << QPoint(0, 0) << "False";
        QTest::newRow("100, switched display: adjusted")
            << QRect(0, 740, 1024, 28) << false << 100 << true << true << QSize(1361, 599) << QPoint(0, 0) << "False";
        QTest::newRow("100, switched display, window")
            << win << false << 100 << true << true << QSize(500, 400) << QPoint(100, 50) << "False";
    }
    void mkPicChoice()
    {
        QFETCH(QRect, fg);
        QFETCH(bool, themed);
        QFETCH(int, bigPicSize);
        QFETCH(bool, resolutionChanged);
        QFETCH(bool, shrinker);
        QFETCH(QSize, size);
        QFETCH(QPoint, origin);
        QFETCH(QString, shrunk);

        CaptureEnv e;
        e.host.oldResolutionX = 1024;
        if (fg.isNull())
            e.screen.fg = 0;
        else
            e.screen.fgRect = {fg.x(), fg.y(), fg.x() + fg.width(), fg.y() + fg.height()};
        gBigPicSize = int16_t(bigPicSize);
        if (shrinker)
            e.cap->setShrinker(shrinkBy);
        else // the resize refused (result too large): saved at full size
            e.cap->setShrinker([](QImage&, float) { return false; });
        e.begin();
        gThemedOS = themed;
        gResolutionChanged = resolutionChanged;
        QVERIFY(gCapturing);
        e.click(1, 300, 200);

        QCOMPARE(gShots.LastRow(), 1);
        QCOMPARE(gShots.at(1, ShotTable::colShrunk), shrunk);
        QImage pic(gShots.at(1, ShotTable::colFile));
        QCOMPARE(pic.size(), size);
        if (shrunk == "False")
            QCOMPARE(pic.pixel(0, 0), qRgb(origin.x() & 255, origin.y() & 255, 77));
        // The pointer is relative to what the picture shows (before shrinking).
        QCOMPARE(gShots.at(1, ShotTable::colMouseX), QString::number(300 - origin.x()));
        QCOMPARE(gShots.at(1, ShotTable::colMouseY), QString::number(200 - origin.y()));
        QCOMPARE(gShotCounter, 2);
        QCOMPARE(gLastMouseX, -100.0f);
        gResolutionChanged = false;
    }

    // The window clicked closes during the wait: the shot takes the whole
    // screen, with no message.
    void windowGoneByTheGrab_data()
    {
        QTest::addColumn<QRect>("after"); // the window's rectangle at the grab
        QTest::addColumn<int>("bigPicSize");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("shrunk");
        QTest::newRow("gone") << QRect() << 100 << QSize(1024, 768) << "False";
        QTest::newRow("no width") << QRect(100, 50, 0, 400) << 100 << QSize(1024, 768) << "False";
        QTest::newRow("no height") << QRect(100, 50, 500, 0) << 100 << QSize(1024, 768) << "False";
        QTest::newRow("gone, 90") << QRect() << 90 << QSize(922, 691) << "True";
    }
    void windowGoneByTheGrab()
    {
        QFETCH(QRect, after);
        QFETCH(int, bigPicSize);
        QFETCH(QSize, size);
        QFETCH(QString, shrunk);
        CaptureEnv e;
        gBigPicSize = int16_t(bigPicSize);
        e.cap->setShrinker(shrinkBy);
        e.begin();
        int reads = 0;
        e.screen.afterWindowRead = [&] {
            if (++reads == 1)
                e.screen.fgRect = {after.x(), after.y(), after.x() + after.width(), after.y() + after.height()};
        };
        e.click(1, 300, 200);
        QCOMPARE(e.env.prompts().size(), 0);
        QCOMPARE(gShots.LastRow(), 1);
        QCOMPARE(gShots.at(1, ShotTable::colShrunk), shrunk);
        QImage pic(gShots.at(1, ShotTable::colFile));
        QCOMPARE(pic.size(), size);
        if (shrunk == "False")
            QCOMPARE(pic.pixel(0, 0), qRgb(0, 0, 77));
        // The pointer stays in screen pixels, as on any whole-screen shot.
        QCOMPARE(gShots.at(1, ShotTable::colMouseX), QString("300"));
        QCOMPARE(gShots.at(1, ShotTable::colMouseY), QString("200"));
        QCOMPARE(gShotCounter, 2);
    }

    void imageEngineShrinksShots()
    {
        CaptureEnv e; // the engine's own shrinker
        e.screen.fgRect = {0, 740, 1024, 768};
        gBigPicSize = 50;
        e.begin();
        e.click(1, 400, 300);
        QCOMPARE(gShots.at(1, ShotTable::colShrunk), QString("True"));
        QCOMPARE(QImage(gShots.at(1, ShotTable::colFile)).size(), QSize(512, 384));
        e.cap->mnuStopCap_Click();
        // The mark lands at the scaled point.
        QCOMPARE(QImage(e.dir() + "/pg0001.bmp").pixel(200, 150), qRgb(0, 0, 0));
    }

    void screenSizes()
    {
        FakeScreen s;
        const screen::Backend::Install use(s);
        int32_t w = 0, h = 0;
        ScreenCapture::ScreenSize(w, h);
        QCOMPARE(QSize(w, h), QSize(1024, 768));
        ScreenCapture::AdjustedScreenSize(false, 1152, w, h);
        QCOMPARE(QSize(w, h), QSize(1361, 537));
        ScreenCapture::AdjustedScreenSize(false, 1280, w, h);
        QCOMPARE(QSize(w, h), QSize(1024, 768));
        ScreenCapture::AdjustedScreenSize(true, 1024, w, h);
        QCOMPARE(QSize(w, h), QSize(1024, 768));
    }

    void activeWindowOffScreenLeft()
    {
        FakeScreen s;
        s.fgRect = {-40, 50, 260, 250};
        const screen::Backend::Install use(s);
        gBigPicSize = 100;
        gLastMouseX = 500;
        gLastMouseY = 400;
        gRightClickX = 500;
        gRightClickY = 400;
        ScreenCapture c;
        const QImage pic = c.CaptureActiveWindow();
        QCOMPARE(c.m_WinLeft, -40);
        QCOMPARE(gLastMouseX, 540.0f);
        QCOMPARE(gRightClickX, 540);
        QCOMPARE(gRightClickY, 350);
        QCOMPARE(pic.size(), QSize(300, 200));
        QCOMPARE(pic.pixel(0, 0), qRgb(0, 0, 0)); // off-screen part is black
        QCOMPARE(pic.pixel(40, 0), qRgb(0, 50, 77));
        QVERIFY(!c.m_ReduceWide);
        s.fgRect = {-10, 0, 1030, 100}; // wider than the desktop
        c.CaptureActiveWindow();
        QVERIFY(c.m_ReduceWide);
    }

    void twoClicksThenStep2()
    {
        CaptureEnv e;
        e.begin();
        QCOMPARE(e.hookStarts, 1);
        QVERIFY(e.host.calls.contains("Minimize"));
        QVERIFY(e.host.calls.contains("RemoveTrayIcon"));
        QVERIFY(!gTrayAllowed);
        QCOMPARE(ReadIni(gIniFile, "Options", "ProjectName", ""), QString("demo"));
        e.click(1, 10, 10);
        e.click(4, 20, 20); // middle button: a shot too
        e.cap->mnuStopCap_Click();
        QVERIFY(!gCapturing);
        QCOMPARE(e.hookStops, 1);
        QVERIFY(gTrayAllowed);
        QCOMPARE(e.bmpFiles(), QStringList({"pg0001.bmp", "pg0002.bmp"}));
        QCOMPARE(pagePaths("demo"), QStringList({"pg0001.bmp:1:OK", "pg0002.bmp:2:OK"}));
        const auto rows = PageTable::pagesOfProject("demo").pages;
        QCOMPARE(rows[0].Date, QDate::currentDate());
        QCOMPARE(rows[0].ProjectDirectory, e.dir());
        QCOMPARE(e.host.calls.last(), QString("show1stPic"));
        QVERIFY(!e.host.calls.contains("Restore")); // Step 2 leaves the window minimised
    }

    void emptyProjectName()
    {
        CaptureEnv e;
        e.begin("   ");
        QVERIFY(!gCapturing);
        QCOMPARE(e.hookStarts, 0);
        const auto p = e.env.prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0]["title"].toString(), QString("Enter or Select a Project Name"));
        QCOMPARE(p[0]["text"].toString(),
                 QString("Please enter a new project name into the pink\r\n'Multi-Snapshot Project' drop down "
                         "list\r\n\r\nor\r\n\r\nselect an existing project from the pink\r\n'Multi-Snapshot "
                         "Project' list."));
    }

    void keepExistingPages_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("capturing");
        QTest::addColumn<QString>("firstShot");
        QTest::addColumn<int>("oldRows");
        QTest::newRow("Yes") << "Yes" << true << "pg0013.bmp" << 2;
        QTest::newRow("No") << "No" << true << "pg0001.bmp" << 0;
        QTest::newRow("Cancel") << "Cancel" << false << "" << 2;
    }
    void keepExistingPages()
    {
        QFETCH(QString, answer);
        QFETCH(bool, capturing);
        QFETCH(QString, firstShot);
        QFETCH(int, oldRows);

        CaptureEnv e;
        QDir().mkpath(e.dir());
        PageTable::insertShotRow("demo", e.dir() + "/pg0011.bmp", "OK", 11, QDate::currentDate(), e.dir());
        PageTable::insertShotRow("demo", e.dir() + "/pg0012.bmp", "OK", 12, QDate::currentDate(), e.dir());
        e.host.boxList << "demo";
        e.host.storedDirs["demo"] = e.dir();
        e.env.script({answer});
        e.begin();

        const auto p = e.env.prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0]["title"].toString(), QString("Keep existing pages?"));
        QCOMPARE(p[0]["text"].toString(),
                 "The project File Directory already exists. Keep existing pages?\r\nThe project diretory "
                 "is:\r\n\r\n"
                     + e.dir()
                     + "\r\n\r\nClick Yes to keep all existing pages and append new pages "
                       "to the end.\r\nClick No to remove all existing pages.\r\nClick Cancel to give another name "
                       "to the project.");
        QCOMPARE(gCapturing, capturing);
        QCOMPARE(e.hookStarts, capturing ? 1 : 0);
        QCOMPARE(PageTable::countProjectRows("demo"), oldRows);
        const bool removed = answer == "No";
        QCOMPARE(e.host.calls.contains("BackupOldDocuments:All"), removed);
        QCOMPARE(e.host.calls.contains("BackupOldDocuments:bmp"), removed);
        QCOMPARE(e.host.calls.contains("cmdCloseWebSearch_Click"), removed);
        if (!capturing)
            return;
        e.click(1, 5, 5);
        QCOMPARE(QFileInfo(gShots.at(1, ShotTable::colFile)).fileName(), firstShot);
        e.cap->mnuStopCap_Click();
        QCOMPARE(PageTable::countProjectRows("demo"), oldRows + 1);
        QCOMPARE(PageTable::highestPageNumber("demo"), removed ? 1 : 13);
    }

    void keysTakeShots_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("tabOption");
        QTest::addColumn<int>("returnOption");
        QTest::addColumn<int>("shots");
        QTest::newRow("Tab on") << 9 << 1 << 0 << 1;
        QTest::newRow("Tab off") << 9 << 0 << 1 << 0;
        QTest::newRow("Enter on") << 13 << 0 << 1 << 1;
        QTest::newRow("Enter off") << 13 << 1 << 0 << 0;
        QTest::newRow("other key") << 65 << 1 << 1 << 0;
    }
    void keysTakeShots()
    {
        QFETCH(int, key);
        QFETCH(int, tabOption);
        QFETCH(int, returnOption);
        QFETCH(int, shots);
        CaptureEnv e;
        e.screen.fgRect = {0, 740, 1024, 768}; // whole screen
        gSnapShotByPressTab = int16_t(tabOption);
        gSnapShotByPressReturn = int16_t(returnOption);
        e.begin();
        e.keyUp(key);
        QCOMPARE(gShots.LastRow(), shots);
        if (shots) // no mouse release before a key shot: the pointer lies far left
            QCOMPARE(gShots.at(1, ShotTable::colMouseX), QString("-100"));
    }

    void hookNumbers()
    {
        QCOMPARE(hook::WindowsButton(1), int16_t(1));
        QCOMPARE(hook::WindowsButton(3), int16_t(2));
        QCOMPARE(hook::WindowsButton(2), int16_t(4));
        for (unsigned wheel : {4u, 5u, 6u, 7u})
            QCOMPARE(hook::WindowsButton(wheel), int16_t(0));
        QCOMPARE(hook::WindowsKeyCode(XK_Escape), int16_t(27));
        QCOMPARE(hook::WindowsKeyCode(XK_Tab), int16_t(9));
        QCOMPARE(hook::WindowsKeyCode(XK_ISO_Left_Tab), int16_t(9));
        QCOMPARE(hook::WindowsKeyCode(XK_Return), int16_t(13));
        QCOMPARE(hook::WindowsKeyCode(XK_KP_Enter), int16_t(13));
        QCOMPARE(hook::WindowsKeyCode(XK_F4), int16_t(115));
        QCOMPARE(hook::WindowsKeyCode(XK_a), int16_t(65));
        QCOMPARE(hook::WindowsKeyCode(XK_7), int16_t(55));
        QCOMPARE(hook::WindowsShift(ShiftMask | Mod1Mask), int16_t(5));
        QVERIFY(hook::IsSystemKey(XK_F4, Mod1Mask));
        QVERIFY(hook::IsSystemKey(XK_F10, 0));
        QVERIFY(!hook::IsSystemKey(XK_F4, 0));
        QVERIFY(!hook::IsSystemKey(XK_Escape, ControlMask));
    }

    void systemKeyF4IsCleared()
    {
        CaptureEnv e;
        int16_t k = 115;
        e.cap->sh_SystemKeyDown(k);
        QCOMPARE(k, int16_t(0));
        k = 114;
        e.cap->sh_SystemKeyDown(k);
        QCOMPARE(k, int16_t(114));
    }

    void escStopsTheHook()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        e.env.clearPrompts();
        int16_t k = 27, s = 0;
        e.cap->sh_KeyDown(k, s);
        QCOMPARE(e.env.prompts().size(), 1);
        QCOMPARE(e.env.prompts()[0]["text"].toString(),
                 QString("Please wait, the multi Screen Capture will stop now."));
        QCOMPARE(e.hookStops, 1);
        QVERIFY(!e.cap->hookRunning());
        QVERIFY(gCapturing);
        e.cap->mnuStopCap_Click();
        QCOMPARE(PageTable::countProjectRows("demo"), 1);
    }

    void rightClickMarksNextShotOnly()
    {
        CaptureEnv e;
        e.screen.fgRect = {0, 740, 1024, 768};
        e.begin();
        e.click(2, 500, 400);
        QCOMPARE(gShots.LastRow(), 0); // no shot
        e.click(2, 510.4f, 420.6f);    // replaces the pending point
        e.click(1, 300, 200);
        e.click(1, 310, 210);
        QCOMPARE(gShots.at(1, ShotTable::colRightClick), QString("True"));
        QCOMPARE(gShots.at(1, ShotTable::colRightX), QString("510"));
        QCOMPARE(gShots.at(1, ShotTable::colRightY), QString("421"));
        QCOMPARE(gShots.at(2, ShotTable::colRightClick), QString("False"));
    }

    void rightClickOfEarlierCaptureDoesNotCarryOver()
    {
        CaptureEnv e;
        e.begin();
        e.click(2, 500, 400);
        e.cap->mnuStopCap_Click(); // pending right click, no shot
        e.env.script({"No"});
        e.begin();
        e.click(1, 300, 200);
        QCOMPARE(gShots.at(1, ShotTable::colRightClick), QString("False"));
    }

    void stopWithoutCapture()
    {
        CaptureEnv e;
        e.cap->mnuStopCap_Click();
        QVERIFY(e.host.calls.isEmpty());
        QCOMPARE(e.env.prompts().size(), 0);
    }

    void captureWithoutShotsAfterOneWithShots()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        e.cap->mnuStopCap_Click();
        const QString file = e.dir() + "/pg0001.bmp";
        const QDateTime stamp = QFileInfo(file).lastModified();
        e.env.script({"Yes"});
        e.host.boxList << "demo";
        e.host.storedDirs["demo"] = e.dir();
        e.begin();
        QVERIFY(gCapturing);
        QCOMPARE(gShots.LastRow(), 0);
        QTest::qWait(20);
        e.cap->mnuStopCap_Click();
        QCOMPARE(PageTable::countProjectRows("demo"), 1);
        QCOMPARE(QFileInfo(file).lastModified(), stamp);
    }

    void secondStep1KeepsRunningCapture()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        const QByteArray before = [&] {
            QFile f(e.dir() + "/pg0001.bmp");
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        e.env.clearPrompts();
        e.env.script({"No", "No"});
        e.begin();
        QCOMPARE(e.hookStarts, 1);
        QCOMPARE(e.env.prompts().size(), 1); // refused with a message
        QCOMPARE(gShots.LastRow(), 1);
        e.click(1, 20, 20);
        QCOMPARE(QFileInfo(gShots.at(2, ShotTable::colFile)).fileName(), QString("pg0002.bmp"));
        QFile f(e.dir() + "/pg0001.bmp");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        e.cap->mnuStopCap_Click();
        QCOMPARE(PageTable::countProjectRows("demo"), 2);
    }

    void otherCommandResettingCounterDoesNotOverwrite()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        gShotCounter = 1; // another command resolved an unlisted project meanwhile
        gLastPageNumber = 0;
        e.click(1, 10, 10);
        QCOMPARE(e.bmpFiles(), QStringList({"pg0001.bmp", "pg0002.bmp"}));
    }

    void closingMainWindowFinishesCapture()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        e.cap->FinishCaptureOnClose();
        QVERIFY(!gCapturing);
        QCOMPARE(e.hookStops, 1);
        QCOMPARE(PageTable::countProjectRows("demo"), 1);
        QVERIFY(!e.host.calls.contains("show1stPic"));
    }

    void hookCannotStart()
    {
        CaptureEnv e;
        gOption[optHideStopButtonDuringCapture] = 0;
        e.hookCanStart = false;
        e.begin();
        QVERIFY(!gCapturing);
        QVERIFY(gTrayAllowed);
        QVERIFY(!e.cap->toolBar());
        QVERIFY(e.host.calls.contains("Restore"));
        const auto p = e.env.prompts();
        QVERIFY(!p.isEmpty());
        QVERIFY(p.last()["text"].toString().contains("RECORD"));
        e.click(1, 10, 10);
        QCOMPARE(gShots.LastRow(), 0);
    }

    void pageRowsNameTheFolderWritten()
    {
        CaptureEnv e;
        const QString elsewhere = e.env.path("elsewhere/demo");
        QDir().mkpath(elsewhere);
        PageTable::insertShotRow("demo", elsewhere + "/pg0001.bmp", "OK", 1, QDate::currentDate(), elsewhere);
        e.host.boxList << "demo";
        e.host.storedDirs["demo"] = elsewhere;
        e.env.script({"Yes"});
        e.begin();
        e.click(1, 10, 10);
        e.cap->mnuStopCap_Click();
        QVERIFY(QFile::exists(elsewhere + "/pg0002.bmp"));
        for (const PageRecord& r : PageTable::pagesOfProject("demo").pages)
            QCOMPARE(r.ProjectDirectory, elsewhere);
    }

    void listedProjectWhoseFolderWasRemoved()
    {
        CaptureEnv e;
        PageTable::insertShotRow("demo", e.dir() + "/pg0005.bmp", "OK", 5, QDate::currentDate(), e.dir());
        e.host.boxList << "demo";
        e.host.storedDirs["demo"] = e.dir(); // not on disk
        gLastPageNumber = 40;                // left by an earlier capture of another project
        e.begin();
        QVERIFY(gCapturing);
        QVERIFY(QFileInfo(e.dir()).isDir());
        e.click(1, 10, 10);
        QCOMPARE(QFileInfo(gShots.at(1, ShotTable::colFile)).fileName(), QString("pg0006.bmp"));
    }

    void shotThatCannotBeSaved()
    {
        CaptureEnv e;
        e.begin();
        QDir(e.dir()).removeRecursively();
        QFile blocker(e.dir()); // a file where the folder was
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        e.env.clearPrompts();
        e.click(1, 10, 10);
        QCOMPARE(gShots.LastRow(), 0);
        QCOMPARE(e.env.prompts().size(), 1);
        QVERIFY(e.env.prompts()[0]["text"].toString().startsWith("The screen shot could not be saved:"));
        e.cap->mnuStopCap_Click();
        QCOMPARE(PageTable::countProjectRows("demo"), 0);
    }

    // A full disk (a file size limit): no cut shot file is left.
    void shotOnAFullDisk()
    {
        CaptureEnv e;
        e.begin();
        e.env.clearPrompts();
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.ok());
            e.click(1, 10, 10);
        }
        QCOMPARE(gShots.LastRow(), 0);
        QCOMPARE(e.env.prompts().size(), 1);
        QVERIFY(e.env.prompts()[0]["text"].toString().startsWith("The screen shot could not be saved:"));
        QCOMPARE(QDir(e.dir()).entryList(QDir::Files), QStringList{});
    }

    void shotWhoseResizeThrows()
    {
        CaptureEnv e;
        e.screen.fgRect = {0, 740, 1024, 768};
        gBigPicSize = 90;
        e.cap->setShrinker([](QImage&, float) -> bool { throw std::runtime_error("no memory"); });
        e.begin();
        e.env.clearPrompts();
        e.click(1, 10, 10);
        QCOMPARE(gShots.LastRow(), 0);
        QCOMPARE(e.env.prompts().size(), 1);
        QVERIFY(e.env.prompts()[0]["text"].toString().startsWith("The screen shot could not be saved:"));
        // The capture goes on: the next shot is taken.
        e.cap->setShrinker(shrinkBy);
        e.click(1, 10, 10);
        QCOMPARE(gShots.LastRow(), 1);
        QVERIFY(QFileInfo::exists(gShots.at(1, ShotTable::colFile)));
    }

    void stopBar()
    {
        CaptureEnv e;
        gOption[optHideStopButtonDuringCapture] = 0;
        e.begin();
        frmToolBar* bar = e.cap->toolBar();
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->pos(), QPoint(0, 0));
        QCOMPARE(bar->windowTitle(), QString("Pagrex"));
        QCOMPARE(bar->findChild<QLabel*>("picStop")->toolTip(), QString("Stop capturing screens"));
        bar->picHelp_Click();
        QVERIFY(e.host.calls.contains("Help:::/multi.htm"));
        QVERIFY(gCapturing);
        e.click(1, 300, 200); // blinks the camera
        QCOMPARE(bar->Picture1->pixmap().toImage(), bar->picCameraUp->pixmap().toImage());
        QTest::mouseClick(bar->picStop, Qt::LeftButton);
        QVERIFY(!gCapturing);
        QVERIFY(!e.cap->toolBar());
        QCOMPARE(e.host.calls.last(), QString("Restore"));
        QCOMPARE(PageTable::countProjectRows("demo"), 1);
    }

    void releaseOnStopBarTakesNoShot()
    {
        CaptureEnv e;
        gOption[optHideStopButtonDuringCapture] = 0;
        e.begin();
        frmToolBar* bar = e.cap->toolBar();
        QVERIFY(bar && bar->isVisible());
        const QRect frame = bar->frameGeometry();
        for (const QPoint at : {frame.center(), frame.topLeft(), frame.bottomRight()}) {
            e.click(1, float(at.x()), float(at.y()));
            e.click(2, float(at.x()), float(at.y()));
        }
        QCOMPARE(gShots.LastRow(), 0);
        QVERIFY(!gRightClickPending);
        e.click(1, float(frame.right() + 1), float(frame.bottom() + 1)); // just beside it
        QCOMPARE(gShots.LastRow(), 1);
        QCOMPARE(gShots.at(1, ShotTable::colRightClick), QString("False"));
    }

    // A release on any window of the program (a message box, a dialog)
    // takes no shot, also when the window closed on it before the hook
    // handed the release out.
    void releaseOnProgramWindowTakesNoShot()
    {
        CaptureEnv e;
        e.begin();
        QWidget box;
        box.setGeometry(300, 200, 200, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint on = box.frameGeometry().center();
        e.click(1, float(on.x()), float(on.y()));
        QCOMPARE(gShots.LastRow(), 0);

        // The box got a release at X time 4242 and closed on it.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), box.mapToGlobal(QPointF(10, 10)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(4242);
        QApplication::sendEvent(&box, &release);
        box.hide();
        QVERIFY(e.hook);
        e.hook->time = 4242;
        e.click(1, float(on.x()), float(on.y()));
        QCOMPARE(gShots.LastRow(), 0);
        e.hook->time = 4300; // the next release, on the spot where the box was
        e.click(1, float(on.x()), float(on.y()));
        QCOMPARE(gShots.LastRow(), 1);
    }

    // Releases still waiting in the hook at Step 2 take their shots, in
    // order, before the marks and the rows.
    void releasesWaitingAtStopTakeTheirShots()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        QVERIFY(e.hook);
        e.hook->pending = {QPointF(20, 21), QPointF(30, 31), QPointF(40, 41)};
        e.cap->mnuStopCap_Click();
        QVERIFY(!gCapturing);
        QCOMPARE(e.bmpFiles(), QStringList({"pg0001.bmp", "pg0002.bmp", "pg0003.bmp", "pg0004.bmp"}));
        QCOMPARE(gShots.LastRow(), 4);
        QCOMPARE(gShots.at(4, ShotTable::colMouseX), QString("-60")); // 40 in the window at x 100
        QCOMPARE(pagePaths("demo"),
                 QStringList({"pg0001.bmp:1:OK", "pg0002.bmp:2:OK", "pg0003.bmp:3:OK", "pg0004.bmp:4:OK"}));
        // Step 2 is over: the hook is gone and later releases take nothing.
        e.click(1, 50, 50);
        QCOMPARE(gShots.LastRow(), 4);
    }

    // Shot files take the mode every other file gets: 0666 less the umask.
    void shotFileModeFollowsTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("002") << 002 << 0664;
        QTest::newRow("077") << 077 << 0600;
    }
    void shotFileModeFollowsTheUmask()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        CaptureEnv e;
        const mode_t saved = ::umask(mode_t(mask));
        e.begin();
        e.click(1, 10, 10);
        ::umask(saved);
        QCOMPARE(QDir(e.dir()).entryList(QDir::Files | QDir::Hidden), QStringList{"pg0001.bmp"});
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(e.dir() + "/pg0001.bmp").constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
    }

    void stopBarClosedByHotKeyStop()
    {
        CaptureEnv e;
        gOption[optHideStopButtonDuringCapture] = 0;
        e.begin();
        QPointer<frmToolBar> bar = e.cap->toolBar();
        e.cap->mnuStopCap_Click();
        QVERIFY(!bar || !bar->isVisible());
        QVERIFY(!e.host.calls.contains("Restore"));
    }

    void noStopBarWhenHidden()
    {
        CaptureEnv e;
        gOption[optHideStopButtonDuringCapture] = 1;
        e.begin();
        QVERIFY(!e.cap->toolBar());
        e.click(1, 10, 10);
        QCOMPARE(gShots.LastRow(), 1);
    }

    // Shot files that have no page row (a crash before Step 2, another copy
    // of the program) are never written over.
    void shotFilesAreNeverWrittenOver_data()
    {
        QTest::addColumn<QStringList>("before");   // shot files already in the folder
        QTest::addColumn<QString>("takenBetween"); // made by another copy between the shots
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("shot left by a crash")
            << QStringList{"pg0001.bmp"} << "" << QStringList{"pg0002.bmp:2:OK", "pg0003.bmp:3:OK"};
        QTest::newRow("highest file past a gap") << QStringList{"pg0003.bmp", "pg0001.txt", "pgx9.bmp"} << ""
                                                 << QStringList{"pg0004.bmp:4:OK", "pg0005.bmp:5:OK"};
        QTest::newRow("another copy between the shots")
            << QStringList{} << "pg0002.bmp" << QStringList{"pg0001.bmp:1:OK", "pg0003.bmp:3:OK"};
    }
    void shotFilesAreNeverWrittenOver()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, takenBetween);
        QFETCH(QStringList, pages);

        CaptureEnv e;
        if (!before.isEmpty())
            QDir().mkpath(e.dir());
        for (const QString& name : before)
            writeFile(e.dir() + "/" + name, "old " + name.toUtf8());
        e.env.script({"Yes", "OK"}); // keep the pages; the project has no row yet
        e.begin();
        QVERIFY(gCapturing);
        e.click(1, 10, 10);
        if (!takenBetween.isEmpty())
            writeFile(e.dir() + "/" + takenBetween, "old " + takenBetween.toUtf8());
        e.click(1, 20, 20);
        e.cap->mnuStopCap_Click();

        QCOMPARE(pagePaths("demo"), pages);
        for (const QString& name : before + QStringList{takenBetween}) {
            if (!name.isEmpty())
                QCOMPARE(readFile(e.dir() + "/" + name), "old " + name.toUtf8());
        }
        QCOMPARE(QDir(e.dir()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // Step 2 waits for a database that another program holds for a while.
    void stepTwoWaitsForLockedDatabase()
    {
        CaptureEnv e;
        e.begin();
        e.click(1, 10, 10);
        e.click(1, 20, 20);
        e.env.clearPrompts();
        DbLock lock(gDbFile, 3000); // longer than a single statement waits
        QVERIFY(lock.locked());
        e.cap->mnuStopCap_Click();
        lock.release();
        QCOMPARE(pagePaths("demo"), QStringList({"pg0001.bmp:1:OK", "pg0002.bmp:2:OK"}));
        QCOMPARE(e.env.prompts().size(), 0);
    }

    // Rows that cannot be written: one message names the shots, the
    // database and what is wrong; the shot files stay.
    void stepTwoNamesShotsWithoutRows_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("locked throughout") << "locked"
                                           << "The page database is in use by another program:";
        QTest::newRow("damaged") << "damaged"
                                 << "file is not a database";
        QTest::newRow("foreign") << "foreign"
                                 << "no such table";
        QTest::newRow("missing") << "missing"
                                 << "Could not find file";
    }
    void stepTwoNamesShotsWithoutRows()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);

        CaptureEnv e;
        e.cap->setRowWait(300);
        e.begin();
        e.click(1, 10, 10);
        e.click(1, 20, 20);
        e.env.clearPrompts();
        std::unique_ptr<DbLock> lock;
        if (fault == "locked") {
            lock = std::make_unique<DbLock>(gDbFile, 60000);
            QVERIFY(lock->locked());
        } else {
            QVERIFY(QFile::remove(gDbFile));
            if (fault == "damaged")
                writeFile(gDbFile, QByteArray(4096, 'x'));
            if (fault == "foreign") {
                {
                    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
                    db.setDatabaseName(gDbFile);
                    QVERIFY(db.open());
                    QVERIFY(QSqlQuery(db).exec("CREATE TABLE Other (x INTEGER)"));
                    db.close();
                }
                QSqlDatabase::removeDatabase("foreign");
            }
        }
        e.cap->mnuStopCap_Click();
        if (lock)
            lock->release();

        const auto p = e.env.prompts();
        QCOMPARE(p.size(), 1);
        const QString text = p[0]["text"].toString();
        QVERIFY2(text.startsWith("These screen shots have no page:\r\npg0001.bmp, pg0002.bmp\r\n\r\n"),
                 qPrintable(text));
        QVERIFY2(text.contains(gDbFile) && text.contains(reason), qPrintable(text));
        QVERIFY2(text.endsWith("The shot files are kept in " + e.dir()), qPrintable(text));
        QCOMPARE(e.bmpFiles(), QStringList({"pg0001.bmp", "pg0002.bmp"}));
        QVERIFY(!gCapturing);
    }

    void savedAtMessageAndHighPageRefusal()
    {
        CaptureEnv e;
        gShowLessMessage = 0;
        e.begin();
        QCOMPARE(e.env.prompts().last()["text"].toString(), "All screen-shots will be saved at " + e.dir());
        e.cap->mnuStopCap_Click();

        PageTable::insertShotRow("big", e.dir("big") + "/x.bmp", "OK", 40000, QDate::currentDate(), e.dir("big"));
        QDir().mkpath(e.dir("big"));
        e.host.boxList << "big";
        e.host.storedDirs["big"] = e.dir("big");
        e.env.script({"Yes"});
        e.begin("big");
        QVERIFY(!gCapturing);
    }
};

QTEST_MAIN(TestCapture)
#include "test_capture.moc"
