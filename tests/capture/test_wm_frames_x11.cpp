// Window shots under window managers whose frames differ: openbox's
// ordinary frames, icewm's and fluxbox's override-redirect ones (fluxbox's
// with a 1-pixel border), around an ordinary X client (xmessage): the real
// hook and screen, a click of a multi-screen capture and the active-window
// single shot, also by the real program's hot key.

#include "CaptureEnv.h"

#include "capture/ShotMarks.h"
#include "capture/SingleShots.h"

#include "testsupport/ProgramRun.h"
#include "testsupport/XServer.h"
#include "testsupport/XTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

using xtools::run;
using xtools::WindowManager;
using xtools::windowManagerRuns;
using xtools::windowTitled;

using xtools::rootPixels;

using xtools::frameOf;

bool clickAt(const QPoint& at)
{
    return QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"})
           == 0;
}

QImage picture(const QString& file)
{
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestWmFramesX11 : public QObject {
    Q_OBJECT

    WindowManager m_wm;
    QProcess* m_client = nullptr;

    // An xmessage window managed by the window manager; its frame on the root.
    QRect client(const QString& title, QRect* inside)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            closeClient();
            m_client = new QProcess(this);
            m_client->start("xmessage",
                            {"-geometry", "300x150+300+200", "-bg", "#285ac8", "-title", title, "a window"});
            unsigned long id = 0;
            if (m_client->waitForStarted()
                && QTest::qWaitFor([&] { return (id = windowTitled(title)) != 0 && frameOf(id, inside).width() > 0; },
                                   3000)) {
                QTest::qWait(300);
                return frameOf(id, inside);
            }
        }
        return {};
    }

    void closeClient()
    {
        if (!m_client)
            return;
        m_client->kill();
        m_client->waitForFinished();
        delete m_client;
        m_client = nullptr;
    }

    static void windowManagers()
    {
        QTest::addColumn<int>("wm");
        for (WindowManager::Kind kind : {WindowManager::Openbox, WindowManager::Icewm, WindowManager::Fluxbox})
            QTest::newRow(qPrintable(WindowManager::program(kind))) << int(kind);
    }

    // The window manager's program when it is not installed, else "".
    static QString missing(int wm)
    {
        const QString program = WindowManager::program(WindowManager::Kind(wm));
        return QStandardPaths::findExecutable(program).isEmpty() ? program : QString();
    }

private slots:
    void initTestCase()
    {
        if (!screen::HasX11())
            QSKIP("needs an X server");
        for (const char* tool : {"xdotool", "xprop", "xwininfo", "xmessage"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        QVERIFY2(!windowManagerRuns(), "another window manager runs on this display");
    }

    void cleanup()
    {
        closeClient();
        m_wm.stop();
    }

    // A click on the window in a multi-screen capture takes the window with
    // its frame, the arrow at the click; the active-window single shot
    // takes the same.
    void windowShots_data() { windowManagers(); }
    void windowShots()
    {
        QFETCH(int, wm);
        if (!missing(wm).isEmpty())
            QSKIP(qPrintable("needs " + missing(wm)));
        QVERIFY(m_wm.start(WindowManager::Kind(wm)));
        QRect c;
        const QRect f = client("pagrex-framed", &c);
        QVERIFY(c.width() > 0 && f.contains(c) && f != c);

        CaptureEnv e;
        const screen::Backend::Install realScreen(screen::Backend::real());
        e.cap->setHookFactory([](HookEvents* sink) { return new iTrace(sink); });
        e.cap->setSettleDelay(100);
        e.begin();
        QVERIFY(e.cap->hookRunning());
        const QPoint at = c.topLeft() + QPoint(40, 30);
        QVERIFY(clickAt(at));
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), 1, 5000);
        const QImage taken = picture(gShots.at(1, ShotTable::colFile));
        QCOMPARE(taken.size(), f.size());
        QCOMPARE(taken, rootPixels(f));
        e.cap->mnuStopCap_Click();
        const QPoint mark = at - f.topLeft();
        QCOMPARE(gShots.at(1, ShotTable::colMouseX).toInt(), mark.x());
        QCOMPARE(gShots.at(1, ShotTable::colMouseY).toInt(), mark.y());
        QImage expected = taken;
        DrawPointerMark(expected, mark.x(), mark.y(), QColor(0, 255, 0), QColor(0, 0, 0), false);
        QCOMPARE(picture(gShots.at(1, ShotTable::colFile)), expected);

        // The active-window single shot, the window in front.
        QVERIFY(clickAt(at));
        QTRY_COMPARE_WITH_TIMEOUT(screen::backend().WindowRect(screen::backend().ForegroundWindow(), false),
                                  (screen::Rect{f.left(), f.top(), f.right() + 1, f.bottom() + 1}), 3000);
        StillHost host;
        bool active = false, desktop = false;
        QString savePath;
        SingleShots shots(host, active, desktop, savePath);
        const QString file = e.env.path("active.bmp");
        e.env.script({"TEXT:1", "PATH:" + file});
        shots.mnuActiveWindow_Click();
        shots.Timer1_Timer();
        shots.Timer1_Timer();
        QCOMPARE(picture(file), rootPixels(f));
    }

    // The real program's Ctrl+F2, then a click on the window: after the
    // delay the file holds the window with its frame.
    void activeWindowByHotKey_data() { windowManagers(); }
    void activeWindowByHotKey()
    {
        QFETCH(int, wm);
        if (!missing(wm).isEmpty())
            QSKIP(qPrintable("needs " + missing(wm)));
        QVERIFY(m_wm.start(WindowManager::Kind(wm)));
        QRect c;
        const QRect f = client("pagrex-hot-key", &c);
        QVERIFY(c.width() > 0);

        TestEnv env;
        QVERIFY(QDir().mkpath(env.userHome() + "/Pagrex"));
        QFile ini(env.home() + "/options.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write("[Options]\r\nShowLessMessage=1\r\n") > 0);
        ini.close();
        const QString file = env.path("active.bmp");
        env.script({"TEXT:2", "PATH:" + file});
        ProgramRun run(env);
        QVERIFY(run.start());
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F2"));
        QVERIFY(run.waitForPrompts(2));
        QVERIFY(clickAt(c.center()));
        QTest::qWait(500);
        const QImage expected = rootPixels(f); // before the program's windows come back
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(file); }, 10000));
        QCOMPARE(picture(file), expected);
        QVERIFY(run.quit());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestWmFramesX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_wm_frames_x11.moc"
