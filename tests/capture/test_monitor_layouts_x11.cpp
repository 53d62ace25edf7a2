// Region shots, the stop bar and a placed input box on screens of two
// monitors (set with XRRSetMonitor) under openbox: B right of, below and
// left of the primary A, and B larger than A. Each layout runs in a copy of
// the test with an X server of its own, whose root shows a pattern in which
// each pixel tells its place.

#include "CaptureEnv.h"

#include "capture/SingleShots.h"
#include "capture/frmRegion.h"
#include "capture/frmToolBar.h"
#include "platform/prompts/Prompts.h"

#include "testsupport/XServer.h"
#include "testsupport/XTools.h"

#include <QApplication>
#include <QInputDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <X11/Xlib.h>

namespace {

using xtools::Monitor;
using xtools::patternOf;
using xtools::rootPixels;

const char* const kLayoutVar = "MONITOR_LAYOUTS_TEST_LAYOUT";

QList<Monitor> layout(const QByteArray& name)
{
    if (name == "right")
        return {{"A", QRect(0, 0, 1280, 1024), true}, {"B", QRect(1280, 0, 1280, 1024)}};
    if (name == "below")
        return {{"A", QRect(0, 0, 1280, 1024), true}, {"B", QRect(0, 1024, 1280, 1024)}};
    if (name == "left")
        return {{"A", QRect(1280, 0, 1280, 1024), true}, {"B", QRect(0, 0, 1280, 1024)}};
    if (name == "larger")
        return {{"A", QRect(0, 0, 1280, 1024), true}, {"B", QRect(1280, 0, 1920, 1080)}};
    return {};
}

QByteArray gLayout;
xtools::OwnServer gServer;
bool gServed = false;

Monitor primary()
{
    for (const Monitor& m : layout(gLayout))
        if (m.primary)
            return m;
    return {};
}

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// The window's outer frame on the root: its ancestor that is a child of
// the root.
QRect frameOnRoot(WId id)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    const Window root = DefaultRootWindow(d);
    Window cur = Window(id);
    for (;;) {
        Window r = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, cur, &r, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        cur = parent;
    }
    XWindowAttributes a{};
    QRect out;
    if (XGetWindowAttributes(d, cur, &a))
        out = QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
    XCloseDisplay(d);
    return out;
}

// The window's inside on the root.
QRect clientOnRoot(WId id)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window child = 0;
    QRect out;
    if (XGetWindowAttributes(d, Window(id), &a)
        && XTranslateCoordinates(d, Window(id), DefaultRootWindow(d), 0, 0, &x, &y, &child))
        out = QRect(x, y, a.width, a.height);
    XCloseDisplay(d);
    return out;
}

const QColor kPatchColour(40, 90, 200);

} // namespace

class TestMonitorLayoutsX11 : public QObject {
    Q_OBJECT

    xtools::WindowManager m_wm;

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "xdotool", "xmessage", "openbox"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        if (gLayout.isEmpty())
            return;
        QVERIFY2(gServed, "no X server of its own");
        QCOMPARE(QGuiApplication::screens().size(), layout(gLayout).size());
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QString(primary().name));
        QVERIFY(m_wm.start());
        QVERIFY(xtools::paintRootPattern());
    }

    void cleanupTestCase() { m_wm.stop(); }

    // Each layout in a copy of the test on a server of its own.
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const char* name : {"right", "below", "left", "larger"})
            QTest::newRow(name) << QByteArray(name);
    }
    void layouts()
    {
        if (!gLayout.isEmpty())
            QSKIP("this is a copy for one layout");
        QFETCH(QByteArray, name);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kLayoutVar, QString::fromLatin1(name));
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForFinished(180000));
        const QByteArray out = p.readAll();
        QVERIFY2(p.exitCode() == 0, out.constData());
        for (const char* test :
             {"regionShot(A of ", "regionShot(B of ", "stopBarAtPrimaryCorner()", "placedInputBoxAtPrimaryCorner()"})
            QVERIFY2(out.contains(QByteArray("PASS   : TestMonitorLayoutsX11::") + test), out.constData());
    }

    // The pointer on a monitor: the frozen window covers exactly that
    // monitor and shows its pixels; the file is the pixels under the drag.
    void regionShot_data()
    {
        QTest::addColumn<QRect>("monitor");
        for (const Monitor& m : layout(gLayout))
            QTest::newRow((m.name + " of " + gLayout).constData()) << m.rect;
        if (gLayout.isEmpty())
            QTest::newRow("in the copies") << QRect();
    }
    void regionShot()
    {
        if (gLayout.isEmpty())
            QSKIP("runs in the copies");
        QFETCH(QRect, monitor);
        // A window on the monitor that goes once the desktop is frozen.
        const QRect patch(monitor.x() + 100, monitor.y() + 100, 200, 100);
        QProcess xmessage;
        xmessage.start("xmessage",
                       {"-geometry",
                        QString("%1x%2+%3+%4").arg(patch.width()).arg(patch.height()).arg(patch.x()).arg(patch.y()),
                        "-bg", kPatchColour.name(), "-title", "pagrex-patch", "a window"});
        QVERIFY(QTest::qWaitFor([] { return xtools::windowTitled("pagrex-patch") != 0; }, 5000));
        QTest::qWait(300);
        const QPoint centre = monitor.center();
        QVERIFY(xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())}));

        TestEnv env;
        env.initPaths();
        gOption = {};
        gShowLessMessage = 1;
        StillHost host;
        bool active = false, desktop = false;
        QString savePath;
        SingleShots shots(host, active, desktop, savePath);
        const QString file = env.path("region.bmp");
        env.script({"PATH:" + file});
        shots.mnuRegion_Click();
        QPointer<frmRegion> f = frmRegion::DefaultInstance();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        xmessage.kill();
        xmessage.waitForFinished();
        QTest::qWait(400);

        QCOMPARE(f->Picture.size(), monitor.size());
        QCOMPARE(clientOnRoot(f->winId()), monitor);
        // Shown one to one: the screen shows the frozen picture, the window
        // gone meanwhile included.
        const QImage shown = rootPixels(monitor);
        QCOMPARE(shown, f->Picture.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(QColor(shown.pixel(patch.center() - monitor.topLeft())), kPatchColour);

        const QPoint from = monitor.bottomRight() - QPoint(379, 723);
        const QPoint to = from + QPoint(100, 50);
        QVERIFY(xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}));
        QTest::qWait(50);
        QVERIFY(xdotool({"mousemove", QString::number(from.x() + 40), QString::number(from.y() + 20)}));
        QTest::qWait(50);
        QVERIFY(xdotool({"mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"}));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(file); }, 5000));
        QTRY_VERIFY(!f);
        const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), QSize(100, 50));
        QCOMPARE(saved, patternOf(QRect(from, QSize(100, 50))));
    }

    // The stop bar opens at the primary monitor's top-left corner.
    void stopBarAtPrimaryCorner()
    {
        if (gLayout.isEmpty())
            QSKIP("runs in the copies");
        CaptureEnv e;
        const screen::Backend::Install realScreen(screen::Backend::real());
        gOption[optHideStopButtonDuringCapture] = 0;
        e.begin();
        frmToolBar* bar = e.cap->toolBar();
        QVERIFY(bar);
        QVERIFY(QTest::qWaitForWindowExposed(bar));
        QTest::qWait(200);
        QCOMPARE(frameOnRoot(bar->winId()).topLeft(), primary().rect.topLeft());
        e.cap->mnuStopCap_Click();
    }

    // The input box placed at 100 twips: 7 pixels right of and below the
    // primary monitor's top-left corner, its frame included.
    void placedInputBoxAtPrimaryCorner()
    {
        if (gLayout.isEmpty())
            QSKIP("runs in the copies");
        qunsetenv("PAGREX_PROMPT_SCRIPT");
        qunsetenv("PAGREX_PROMPT_LOG");
        prompts::reset();
        QRect frame;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            QTest::qWait(300);
            frame = frameOnRoot(box->winId());
            box->reject();
        });
        poll.start(100);
        const auto answer = prompts::InputBox("Name?", "Enter File Name", QString(), QPoint(100, 100));
        QVERIFY(!answer);
        QCOMPARE(frame.topLeft(), primary().rect.topLeft() + QPoint(7, 7));
    }
};

int main(int argc, char** argv)
{
    gLayout = qgetenv(kLayoutVar);
    if (!gLayout.isEmpty()) {
        QRect all;
        for (const Monitor& m : layout(gLayout))
            all |= m.rect;
        gServed = gServer.start(all.size()) && xtools::setMonitors(layout(gLayout));
    }
    if (gLayout.isEmpty() ? qEnvironmentVariableIsEmpty("DISPLAY") : !gServed)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        TestMonitorLayoutsX11 test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    gServer.stop();
    return status;
}
#include "test_monitor_layouts_x11.moc"
