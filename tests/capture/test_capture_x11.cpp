// The real screen and hook layers on an X server (run under xvfb-run).

#include "CaptureEnv.h"

#include "capture/ScreenCapture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace {

struct Recorded {
    QString kind;
    int code;
    float x;
    float y;
};

class RecordingSink : public HookEvents {
public:
    QList<Recorded> events;
    void KeyDown(int16_t& k, int16_t&) override { events << Recorded{"KeyDown", k, 0, 0}; }
    void KeyUp(int16_t& k, int16_t&) override { events << Recorded{"KeyUp", k, 0, 0}; }
    void MouseDown(int16_t& b, int16_t&, float& x, float& y) override { events << Recorded{"MouseDown", b, x, y}; }
    void MouseUp(int16_t& b, int16_t&, float& x, float& y) override { events << Recorded{"MouseUp", b, x, y}; }
    void MouseMove(int16_t&, int16_t&, float&, float&) override {}
    void SystemKeyDown(int16_t& k) override { events << Recorded{"SystemKeyDown", k, 0, 0}; }

    int count(const QString& kind, int code) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.kind == kind && e.code == code;
        return n;
    }
    int count(const QString& kind) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.kind == kind;
        return n;
    }
};

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

} // namespace

class TestCaptureX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!screen::HasX11())
            QSKIP("needs an X server");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
    }

    void hookReportsClicksAndKeys()
    {
        RecordingSink sink;
        iTrace hook(&sink);
        QString why;
        QVERIFY2(hook.Start(&why), qPrintable(why));
        QVERIFY(xdotool({"mousemove", "300", "200", "click", "1"}));
        QTRY_COMPARE(sink.count("MouseUp", 1), 1);
        QCOMPARE(sink.count("MouseDown", 1), 1);
        const Recorded up = sink.events.last();
        QCOMPARE(up.x, 300.0f);
        QCOMPARE(up.y, 200.0f);

        QVERIFY(xdotool({"click", "3"}));
        QTRY_COMPARE(sink.count("MouseUp", 2), 1);
        QVERIFY(xdotool({"click", "2"}));
        QTRY_COMPARE(sink.count("MouseUp", 4), 1);

        // Wheel clicks raise no button events.
        const int buttonsBefore = sink.count("MouseUp") + sink.count("MouseDown");
        QVERIFY(xdotool({"click", "4"}));
        QVERIFY(xdotool({"click", "5"}));
        QVERIFY(xdotool({"key", "Tab"})); // a marker that the wheel clicks went by
        QTRY_COMPARE(sink.count("KeyUp", 9), 1);
        QCOMPARE(sink.count("MouseUp") + sink.count("MouseDown"), buttonsBefore);

        QVERIFY(xdotool({"key", "Return", "Escape", "a"}));
        QTRY_COMPARE(sink.count("KeyUp", 65), 1);
        QCOMPARE(sink.count("KeyUp", 13), 1);
        QCOMPARE(sink.count("KeyDown", 27), 1);
        // A key pressed with Alt held is a system key (alt+F5: harmless on a desktop).
        QVERIFY(xdotool({"key", "alt+F5"}));
        QTRY_COMPARE(sink.count("SystemKeyDown", 116), 1);

        hook.Stop();
        QVERIFY(!hook.isRunning());
        const int n = sink.events.size();
        QVERIFY(xdotool({"click", "1"}));
        QTest::qWait(200);
        QCOMPARE(sink.events.size(), n);
    }

    void screenAndForegroundWindow()
    {
        QWidget w;
        w.setWindowFlags(Qt::FramelessWindowHint);
        w.setAutoFillBackground(true);
        QPalette pal = w.palette();
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        w.setPalette(pal);
        w.setGeometry(100, 120, 200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QTest::qWait(200);

        auto& b = screen::backend();
        const screen::Rect desk = b.DesktopRect();
        QCOMPARE(desk.left, 0);
        QVERIFY(desk.width() > 0 && desk.height() > 0);
        const screen::WindowId fg = b.ForegroundWindow();
        QVERIFY(fg != 0);
        const screen::Rect r = b.WindowRect(fg, false);
        QCOMPARE(r, (screen::Rect{100, 120, 300, 220}));

        gBigPicSize = 100;
        gLastMouseX = 150;
        gLastMouseY = 130;
        ScreenCapture c;
        const QImage pic = c.CaptureActiveWindow();
        QCOMPARE(pic.size(), QSize(200, 100));
        QCOMPARE(c.m_WinLeft, 100);
        QCOMPARE(c.m_WinTop, 120);
        QCOMPARE(gLastMouseX, 50.0f);
        QCOMPARE(QColor(pic.pixel(10, 10)), QColor(255, 0, 0));
        QCOMPARE(QColor(pic.pixel(199, 99)), QColor(255, 0, 0));

        const QImage whole = c.CaptureScreen();
        QCOMPARE(whole.size(), QSize(desk.width(), desk.height()));
        QCOMPARE(QColor(whole.pixel(150, 150)), QColor(255, 0, 0));

        // The part outside the screen is black.
        const QImage edge = b.Grab(90, 120, 30, 10); // fully on screen: red from x 100
        QCOMPARE(QColor(edge.pixel(15, 5)), QColor(255, 0, 0));
        const QImage off = b.Grab(desk.width() - 5, 0, 10, 10);
        QCOMPARE(off.pixel(7, 5), qRgb(0, 0, 0));
        QCOMPARE(b.Grab(-20, -20, 10, 10).pixel(5, 5), qRgb(0, 0, 0));

        QVERIFY(!b.PointerImage().isNull());
    }

    void clicksTakeShotsThroughTheRealHook()
    {
        TestEnv env;
        env.initPaths();
        EnsurePageDatabase();
        FakeHost host;
        gBaseDirectory = env.baseDir();
        gFileNamePrefix = "pg";
        gBigPicSize = 100;
        gShowLessMessage = 1;
        gOption = {};
        gOption[optHideStopButtonDuringCapture] = 1;
        gShots.Clear();
        gCapturing = false;
        MultiScreenCapture cap(&host);
        host.boxText = "demo";
        cap.mnuBeginCap_Click();
        QVERIFY(gCapturing);
        QVERIFY(cap.hookRunning());
        QVERIFY(xdotool({"mousemove", "40", "30", "click", "1"}));
        QTRY_COMPARE(gShots.LastRow(), 1);
        QVERIFY(xdotool({"click", "4"}));
        QVERIFY(xdotool({"click", "1"}));
        QTRY_COMPARE(gShots.LastRow(), 2);
        QTest::qWait(150);
        QCOMPARE(gShots.LastRow(), 2); // the wheel took no shot
        cap.mnuStopCap_Click();
        const QString dir = gBaseDirectory + "/demo";
        QVERIFY(QFile::exists(dir + "/pg0001.bmp"));
        QVERIFY(QFile::exists(dir + "/pg0002.bmp"));
        QCOMPARE(PageTable::countProjectRows("demo"), 2);
        QCOMPARE(gShots.at(1, ShotTable::colMouseX), QString("40"));
    }
};

QTEST_MAIN(TestCaptureX11)
#include "test_capture_x11.moc"
