// The X11 grab through shared memory and through plain image requests (run
// under xvfb-run).

#include "platform/screen/Screen.h"
#include "testsupport/Pictures.h"

#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QtTest>

namespace {

const QPoint kAt(40, 50);

using pictures::pattern;

// Set in the copy of this test that runs where the server cannot reach our
// shared memory.
bool segmentOutOfReach()
{
    return qEnvironmentVariableIsSet("GRAB_TEST_NO_SHM");
}

QImage grab(screen::GrabMethod m, const QRect& r, screen::GrabMethod* used = nullptr)
{
    return screen::GrabScreenWith(m, r.x(), r.y(), r.width(), r.height(), used);
}

} // namespace

class TestScreenGrabX11 : public QObject {
    Q_OBJECT

    QLabel m_window;
    QImage m_pattern = pattern(301, 157);

private slots:
    void initTestCase()
    {
        if (!screen::HasX11())
            QSKIP("needs an X server");
        m_window.setWindowFlags(Qt::FramelessWindowHint);
        m_window.setPixmap(QPixmap::fromImage(m_pattern));
        m_window.setGeometry(QRect(kAt, m_pattern.size()));
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        const QRect where(kAt, m_pattern.size());
        QTRY_COMPARE(grab(screen::GrabMethod::GetImage, where), m_pattern);
    }

    void sameAsPlainRequests_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("throughShm");
        const screen::Rect d = screen::backend().DesktopRect();
        const int w = d.width(), h = d.height();
        QTest::newRow("one pixel") << QRect(kAt + QPoint(5, 6), QSize(1, 1)) << true;
        QTest::newRow("odd width inside the window") << QRect(kAt + QPoint(3, 4), QSize(131, 77)) << true;
        QTest::newRow("whole screen") << QRect(0, 0, w, h) << true;
        QTest::newRow("smaller again") << QRect(kAt, QSize(301, 157)) << true;
        QTest::newRow("over the left and top edges") << QRect(-17, -9, 120, 90) << true;
        QTest::newRow("over the right and bottom edges") << QRect(w - 33, h - 21, 64, 48) << true;
        QTest::newRow("off the screen") << QRect(w + 5, 0, 10, 10) << false;
    }
    void sameAsPlainRequests()
    {
        QFETCH(QRect, area);
        QFETCH(bool, throughShm);
        screen::GrabMethod used = screen::GrabMethod::GetImage;
        const QImage shm = grab(screen::GrabMethod::SharedMemory, area, &used);
        QCOMPARE(used == screen::GrabMethod::SharedMemory, throughShm && !segmentOutOfReach());
        screen::GrabMethod plainUsed = screen::GrabMethod::SharedMemory;
        const QImage plain = grab(screen::GrabMethod::GetImage, area, &plainUsed);
        QCOMPARE(plainUsed, screen::GrabMethod::GetImage);
        QCOMPARE(shm.size(), area.size());
        QCOMPARE(shm, plain);

        // The window's pixels where the area covers it, black off the screen.
        const QRect win(kAt, m_pattern.size());
        const QRect common = area.intersected(win);
        if (!common.isEmpty())
            QCOMPARE(shm.copy(common.translated(-area.topLeft())), m_pattern.copy(common.translated(-kAt)));
        const screen::Rect d = screen::backend().DesktopRect();
        if (area.x() < 0)
            QCOMPARE(shm.pixel(0, area.height() / 2), qRgb(0, 0, 0));
        if (area.right() >= d.width())
            QCOMPARE(shm.pixel(area.width() - 1, 0), qRgb(0, 0, 0));
    }

    // The backend's own grab goes through shared memory and sees the same.
    void backendGrab()
    {
        const QRect win(kAt, m_pattern.size());
        QCOMPARE(screen::backend().Grab(win.x(), win.y(), win.width(), win.height()), m_pattern);
    }

    // A server that cannot attach the segment (another host, another IPC
    // namespace): the same pictures through plain requests.
    void refusedSegmentFallsBack()
    {
        if (segmentOutOfReach())
            QSKIP("this is the copy run out of reach");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GRAB_TEST_NO_SHM", "1");
        p.setProcessEnvironment(env);
        p.start("unshare", {"--ipc", QCoreApplication::applicationFilePath(), "sameAsPlainRequests", "backendGrab"});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        if (p.exitCode() != 0 && out.contains("unshare failed"))
            QSKIP("no new IPC namespace here");
        QVERIFY2(p.exitCode() == 0, out.constData());
        QVERIFY(out.contains("PASS   : TestScreenGrabX11::sameAsPlainRequests(whole screen)"));
    }
};

QTEST_MAIN(TestScreenGrabX11)
#include "test_screen_grab_x11.moc"
