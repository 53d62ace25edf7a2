// One real capture on a desktop with a window manager (openbox) and
// ordinary X clients (xmessage): the real hook, screen and stop bar.

#include "CaptureEnv.h"

#include "capture/frmToolBar.h"

#include "testsupport/XTools.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

using xtools::run;
using xtools::windowManagerRuns;
using xtools::windowTitled;

// left, right, top, bottom of the window manager's frame around a client.
QList<int> frameExtents(screen::WindowId w)
{
    const QString out = run("xprop", {"-id", QString::number(w), "_NET_FRAME_EXTENTS"});
    QList<int> v;
    for (const QString& part : out.section('=', 1).split(',', Qt::SkipEmptyParts))
        v << part.trimmed().toInt();
    return v;
}

// The helper client started by the test: a window that closes 50 ms after
// a click on it, as an OK button closes its dialog.
class ClosingWindow : public QWidget {
protected:
    void mouseReleaseEvent(QMouseEvent*) override { QTimer::singleShot(50, qApp, &QCoreApplication::quit); }
};
const char* const kClosingWindowArg = "--closing-window";

bool clickAt(int x, int y)
{
    return QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"}) == 0;
}

} // namespace

class TestCaptureWm : public QObject {
    Q_OBJECT

    xtools::WindowManager m_wm;
    QList<QProcess*> m_clients;

    // An xmessage window at (x, y), shown and managed by the window manager.
    // A window mapped while openbox is still starting may stay unmanaged:
    // then it is started again.
    QProcess* client(const QString& title, int x, int y, screen::WindowId* id)
    {
        *id = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto* p = new QProcess(this);
            m_clients << p;
            p->start("xmessage", {"-geometry", QString("+%1+%2").arg(x).arg(y), "-title", title,
                                  "a window of an ordinary program"});
            if (!p->waitForStarted())
                return p;
            if (QTest::qWaitFor([&] { return (*id = windowTitled(title)) != 0 && frameExtents(*id).size() == 4; },
                                3000))
                return p;
            *id = 0;
            p->kill();
            p->waitForFinished();
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!screen::HasX11())
            QSKIP("needs an X server");
        for (const char* tool : {"xdotool", "xprop", "xmessage", "openbox"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        QVERIFY2(!windowManagerRuns(), "another window manager runs on this display");
        QVERIFY(m_wm.start());
    }

    void cleanupTestCase()
    {
        for (QProcess* p : m_clients) {
            p->kill();
            p->waitForFinished();
        }
        m_wm.stop();
    }

    void captureUnderAWindowManager()
    {
        CaptureEnv e;
        const screen::Backend::Install realScreen(screen::Backend::real());
        e.cap->setHookFactory([](HookEvents* sink) { return new iTrace(sink); });
        e.cap->setSettleDelay(100);
        gOption[optHideStopButtonDuringCapture] = 0;
        auto& b = screen::backend();
        const screen::Rect desk = b.DesktopRect();

        screen::WindowId first = 0;
        QProcess* firstClient = client("pagrex-first", 300, 200, &first);
        QVERIFY(first);
        const QList<int> ext = frameExtents(first);
        QCOMPARE(ext.size(), 4);
        QVERIFY(ext[2] > 0); // a title bar

        e.begin();
        QVERIFY(gCapturing);
        QVERIFY(e.cap->hookRunning());
        frmToolBar* bar = e.cap->toolBar();
        QVERIFY(bar);
        QVERIFY(QTest::qWaitForWindowExposed(bar));

        // A client window: that window with its frame.
        const screen::Rect c = b.WindowRect(first, true);
        QVERIFY(clickAt(c.left + 10, c.top + 8));
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), 1, 5000);
        const QImage one(gShots.at(1, ShotTable::colFile));
        QCOMPARE(one.size(), QSize(c.width() + ext[0] + ext[1], c.height() + ext[2] + ext[3]));

        // The bare desktop: the whole screen.
        QVERIFY(clickAt(desk.width() - 100, desk.height() - 100));
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), 2, 5000);
        QCOMPARE(QImage(gShots.at(2, ShotTable::colFile)).size(), QSize(desk.width(), desk.height()));

        // A window that closes 50 ms after its click still gives a shot, also
        // when no other client is left to take the focus.
        firstClient->kill();
        QVERIFY(firstClient->waitForFinished(5000));
        auto* closing = new QProcess(this);
        m_clients << closing;
        closing->start(QCoreApplication::applicationFilePath(), {kClosingWindowArg, "pagrex-closing"});
        screen::WindowId second = 0;
        QVERIFY(QTest::qWaitFor(
            [&] { return (second = windowTitled("pagrex-closing")) != 0 && frameExtents(second).size() == 4; }, 5000));
        QTest::qWait(200);
        const screen::Rect c2 = b.WindowRect(second, true);
        QVERIFY(clickAt(c2.left + 20, c2.top + 20));
        QTRY_COMPARE_WITH_TIMEOUT(gShots.LastRow(), 3, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(closing->state(), QProcess::NotRunning, 5000);
        // Nothing is left to take the focus (the stop bar never takes it): the desktop.
        QCOMPARE(QImage(gShots.at(3, ShotTable::colFile)).size(), QSize(desk.width(), desk.height()));

        // STOP ends the capture and adds no shot.
        const QPoint stop = bar->picStop->mapToGlobal(bar->picStop->rect().center());
        QVERIFY(clickAt(stop.x(), stop.y()));
        QTRY_VERIFY_WITH_TIMEOUT(!gCapturing, 5000);
        QTest::qWait(300);
        QCOMPARE(gShots.LastRow(), 3);
        QCOMPARE(e.bmpFiles().size(), 3);
        QCOMPARE(PageTable::countProjectRows("demo"), 3);
        QCOMPARE(e.env.prompts().size(), 0); // no message on the way
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], kClosingWindowArg) == 0) {
        QApplication app(argc, argv);
        ClosingWindow w;
        w.setWindowTitle(QString::fromLocal8Bit(argv[2]));
        w.setGeometry(600, 400, 300, 120);
        w.show();
        return app.exec();
    }
    QApplication app(argc, argv);
    TestCaptureWm test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_capture_wm.moc"
