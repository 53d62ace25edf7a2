// Captures on a screen of two monitors side by side (A 1280x1024+0+0 and
// B 1280x1024+1280+0) under a window manager (openbox) with ordinary X
// clients (xmessage): the real hook and screen. The test starts its own X
// server of 2560x1024 (the display it was given is left alone) with A
// primary, and runs again in a copy of its own where B is primary.

#include "CaptureEnv.h"

#include "capture/SingleShots.h"

#include "testsupport/XServer.h"
#include "testsupport/XTools.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

using xtools::run;
using xtools::windowManagerRuns;
using xtools::windowTitled;

xtools::OwnServer gServer;
bool gServed = false;
bool gBPrimary = false;
const char* const kBPrimaryVar = "MONITORS_TEST_B_PRIMARY";

// Splits the 2560 x 1024 screen into A and B (B bHeight high); the
// server's output goes with A.
bool setMonitors(bool bPrimary, int bHeight = 1024)
{
    return xtools::setMonitors(
        {{"A", QRect(0, 0, 1280, 1024), !bPrimary}, {"B", QRect(1280, 0, 1280, bHeight), bPrimary}});
}

using xtools::rootPixels;

// The window's frame on the root, as xwininfo and the window manager's
// frame extents tell it; also its client area.
screen::Rect frameOf(screen::WindowId w, screen::Rect* client)
{
    QRect c;
    const QRect f = xtools::frameOf(w, &c);
    *client = {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
    return f.isEmpty() ? screen::Rect{} : screen::Rect{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
}

bool clickAt(int x, int y)
{
    return QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"}) == 0;
}

const QColor kWindowColour(40, 90, 200);

// The share of pixels of the window's colour in the picture's part r.
double windowShare(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += QColor(img.pixel(x, y)) == kWindowColour;
    return double(n) / double(r.width() * r.height());
}

QImage shot(int row)
{
    return QImage(gShots.at(row, ShotTable::colFile)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestMonitorsX11 : public QObject {
    Q_OBJECT

    xtools::WindowManager m_wm;
    QList<QProcess*> m_clients;

    // An xmessage window of the given size at (x, y), managed by the window
    // manager; its frame and its client area on the root.
    screen::Rect client(const QString& title, const QRect& geometry, screen::Rect* inside = nullptr)
    {
        screen::Rect c;
        if (!inside)
            inside = &c;
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto* p = new QProcess(this);
            m_clients << p;
            p->start("xmessage", {"-geometry",
                                  QString("%1x%2+%3+%4")
                                      .arg(geometry.width())
                                      .arg(geometry.height())
                                      .arg(geometry.x())
                                      .arg(geometry.y()),
                                  "-bg", kWindowColour.name(), "-title", title, "a window"});
            screen::WindowId id = 0;
            if (p->waitForStarted()
                && QTest::qWaitFor([&] { return (id = windowTitled(title)) != 0 && frameOf(id, inside).width() > 0; },
                                   3000)) {
                QTest::qWait(200);
                return frameOf(id, inside);
            }
            p->kill();
            p->waitForFinished();
        }
        return {};
    }

    void closeClients()
    {
        for (QProcess* p : m_clients) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
        m_clients.clear();
    }

private slots:
    void initTestCase()
    {
        if (!gServed)
            QSKIP("needs Xvfb");
        for (const char* tool : {"xdotool", "xprop", "xmessage", "openbox"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->name(), gBPrimary ? "B" : "A");
        QVERIFY(m_wm.start());
    }

    void cleanup() { closeClients(); }

    void cleanupTestCase()
    {
        closeClients();
        m_wm.stop();
    }

    // A click on a window: that window with its frame wherever it lies, its
    // marks relative to it.
    void clickedWindow_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("window on A") << QRect(200, 300, 300, 150);
        QTest::newRow("window on B") << QRect(1500, 300, 300, 150);
        QTest::newRow("window over both") << QRect(1100, 300, 400, 150);
    }
    void clickedWindow()
    {
        QFETCH(QRect, geometry);
        screen::Rect c;
        const screen::Rect f = client("pagrex-window", geometry, &c);
        QVERIFY(f.width() > c.width() && c.width() > 0);
        QCOMPARE(f.left < 1280 && f.right > 1280, geometry.contains(1280, geometry.center().y()));

        CaptureEnv e;
        const screen::Backend::Install realScreen(screen::Backend::real());
        e.cap->setHookFactory([](HookEvents* sink) { return new iTrace(sink); });
        e.begin();
        QVERIFY(e.cap->hookRunning());
        const QPoint at((c.left + c.right) / 2, c.top + 30);
        QVERIFY(clickAt(at.x(), at.y()));
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), 1, 5000);

        const QImage taken = shot(1);
        QCOMPARE(taken.size(), QSize(f.width(), f.height()));
        QCOMPARE(taken, rootPixels(QRect(f.left, f.top, f.width(), f.height())));
        // The window's own colour on both sides of the monitors' seam when it
        // lies over both.
        const QRect clientPart(c.left - f.left, c.top - f.top, c.width(), c.height());
        const int seam = 1280 - f.left;
        if (seam > clientPart.left() && seam < clientPart.right()) {
            QVERIFY(windowShare(taken, clientPart.adjusted(0, 0, seam - clientPart.right() - 1, 0)) > 0.5);
            QVERIFY(windowShare(taken, clientPart.adjusted(seam - clientPart.left(), 0, 0, 0)) > 0.5);
        } else {
            QVERIFY(windowShare(taken, clientPart) > 0.5);
        }

        e.cap->mnuStopCap_Click();
        const QPoint mark = at - QPoint(f.left, f.top);
        QCOMPARE(gShots.at(1, ShotTable::colMouseX).toInt(), mark.x());
        QCOMPARE(gShots.at(1, ShotTable::colMouseY).toInt(), mark.y());
        const QImage marked = shot(1);
        QCOMPARE(QColor(marked.pixel(mark + QPoint(2, 9))), QColor(0, 255, 0)); // the arrow's inside
        QCOMPARE(QColor(marked.pixel(mark + QPoint(30, 0))), QColor(taken.pixel(mark + QPoint(30, 0))));
    }

    // A click on the bare desktop: the monitor clicked, the mark relative to it.
    void bareDesktop_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("click on A") << QPoint(700, 800);
        QTest::newRow("click on B") << QPoint(2000, 800);
    }
    void bareDesktop()
    {
        QFETCH(QPoint, at);
        // A window on the monitor clicked, to tell the two apart.
        const QRect onIt((at.x() / 1280) * 1280 + 300, 200, 300, 150);
        QVERIFY(client("pagrex-beside", onIt).width() > 0);

        CaptureEnv e;
        const screen::Backend::Install realScreen(screen::Backend::real());
        e.cap->setHookFactory([](HookEvents* sink) { return new iTrace(sink); });
        e.begin();
        QVERIFY(clickAt(at.x(), at.y()));
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), 1, 5000);

        const QRect monitor((at.x() / 1280) * 1280, 0, 1280, 1024);
        const QImage taken = shot(1);
        QCOMPARE(taken.size(), QSize(1280, 1024));
        QCOMPARE(taken, rootPixels(monitor));
        QVERIFY(windowShare(taken, onIt.translated(-monitor.topLeft())) > 0.5);

        e.cap->mnuStopCap_Click();
        const QPoint mark = at - monitor.topLeft();
        QCOMPARE(gShots.at(1, ShotTable::colMouseX).toInt(), mark.x());
        QCOMPARE(gShots.at(1, ShotTable::colMouseY).toInt(), mark.y());
        QCOMPARE(QColor(shot(1).pixel(mark + QPoint(2, 9))), QColor(0, 255, 0));
    }

    // Clicks on the bare desktop alternating between the monitors, sent in
    // one command: each shot is the monitor clicked, with its arrow at the
    // click, although the pointer is elsewhere by the time of the grab; a
    // Tab takes the monitor the pointer was on when it was released.
    void quickMoves()
    {
        // A window on each monitor, at different places, to tell them apart.
        QVERIFY(client("pagrex-on-a", QRect(200, 150, 300, 150)).width() > 0);
        QVERIFY(client("pagrex-on-b", QRect(1280 + 700, 600, 300, 150)).width() > 0);
        const QList<QPoint> clicks{{1900, 900}, {300, 500}, {2400, 200}, {700, 900}, {1500, 600}};

        CaptureEnv e;
        const screen::Backend::Install realScreen(screen::Backend::real());
        e.cap->setHookFactory([](HookEvents* sink) { return new iTrace(sink); });
        e.cap->setSettleDelay(100);
        gSnapShotByPressTab = 1;
        e.begin();
        QVERIFY(e.cap->hookRunning());
        QStringList args;
        for (const QPoint& at : clicks)
            args << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "click"
                 << "1";
        args << "mousemove"
             << "1500"
             << "500"
             << "key"
             << "Tab"
             << "mousemove"
             << "300"
             << "300";
        QCOMPARE(QProcess::execute("xdotool", args), 0);
        const int tab = int(clicks.size()) + 1;
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), tab, 10000);

        QList<QImage> taken;
        for (int k = 1; k <= tab; ++k)
            taken << shot(k);
        e.cap->mnuStopCap_Click();
        QVERIFY(taken[tab - 1] == rootPixels(QRect(1280, 0, 1280, 1024)));
        QCOMPARE(shot(tab), taken[tab - 1]); // no arrow
        for (int k = 1; k <= clicks.size(); ++k) {
            const QPoint at = clicks[k - 1];
            const QRect monitor((at.x() / 1280) * 1280, 0, 1280, 1024);
            QVERIFY2(taken[k - 1] == rootPixels(monitor), qPrintable(QString("shot %1").arg(k)));
            const QPoint mark = at - monitor.topLeft();
            QCOMPARE(gShots.at(k, ShotTable::colMouseX).toInt(), mark.x());
            QCOMPARE(gShots.at(k, ShotTable::colMouseY).toInt(), mark.y());
            QCOMPARE(QColor(shot(k).pixel(mark + QPoint(2, 9))), QColor(0, 255, 0));
        }
    }

    // The desktop single shot: the monitor that holds the pointer, here the
    // one that is not primary.
    void desktopSingleShot()
    {
        const int left = gBPrimary ? 0 : 1280;
        const QRect onIt(left + 300, 200, 300, 150);
        QVERIFY(client("pagrex-single", onIt).width() > 0);
        TestEnv env;
        env.initPaths();
        gOption = {};
        StillHost host;
        bool active = false, desktop = false;
        QString savePath;
        SingleShots shots(host, active, desktop, savePath);
        const QString file = env.path("desk.bmp");
        env.script({"TEXT:1", "PATH:" + file});
        shots.mnuDesktop_Click();
        QCOMPARE(QProcess::execute("xdotool", {"mousemove", QString::number(left + 900), "900"}), 0);
        shots.Timer1_Timer();
        shots.Timer1_Timer();
        const QImage taken = QImage(file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(taken.size(), QSize(1280, 1024));
        QCOMPARE(taken, rootPixels(QRect(left, 0, 1280, 1024)));
        QVERIFY(windowShare(taken, onIt.translated(-left, 0)) > 0.5);
    }

    // A grab over a part of the root that no monitor shows (B made lower
    // for a moment): black there, the screen elsewhere, both ways of reading.
    void unseenPartBlack()
    {
        const QRect win(1180, 820, 200, 150);
        QVERIFY(client("pagrex-low", win).width() > 0);
        QVERIFY(setMonitors(gBPrimary, 900));
        const QRect area(1200, 850, 200, 100);
        const QImage screenNow = rootPixels(area);
        for (screen::GrabMethod m : {screen::GrabMethod::SharedMemory, screen::GrabMethod::GetImage}) {
            const QImage g = screen::GrabScreenWith(m, area.x(), area.y(), area.width(), area.height());
            QCOMPARE(g.size(), area.size());
            for (const QPoint& p : {QPoint(79, 49), QPoint(80, 50), QPoint(150, 90), QPoint(10, 90), QPoint(150, 10)}) {
                const bool unseen = area.x() + p.x() >= 1280 && area.y() + p.y() >= 900;
                QCOMPARE(QColor(g.pixel(p)), unseen ? QColor(Qt::black) : QColor(screenNow.pixel(p)));
            }
        }
        QVERIFY(windowShare(screenNow, QRect(80, 50, 120, 50)) > 0.5);
        QVERIFY(setMonitors(gBPrimary));
    }

    // All of the above again with B primary, on a server of its own.
    void withBPrimary()
    {
        if (gBPrimary)
            QSKIP("this is the copy with B primary");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kBPrimaryVar, "1");
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForFinished(120000));
        const QByteArray out = p.readAllStandardOutput();
        QVERIFY2(p.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("PASS   : TestMonitorsX11::clickedWindow(window over both)"), out.constData());
    }
};

int main(int argc, char** argv)
{
    gBPrimary = qEnvironmentVariableIsSet(kBPrimaryVar);
    gServed = gServer.start(QSize(2560, 1024)) && setMonitors(gBPrimary);
    if (!gServed)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        TestMonitorsX11 test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    gServer.stop();
    return status;
}
#include "test_monitors_x11.moc"
