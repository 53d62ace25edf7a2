// One real desktop shot and one region shot on the X server.

#include "testsupport/TestEnv.h"

#include "capture/SingleShots.h"
#include "capture/frmRegion.h"
#include "core/AppState.h"
#include "core/StandaloneServices.h"
#include "platform/screen/Screen.h"

#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

namespace {
class Host : public StandaloneServices {
public:
    QStringList calls;
    void minimizeMainWindow() override { calls << "Minimize"; }
    void restoreMainWindow() override { calls << "Restore"; }
    bool mainWindowMinimized() const override { return false; }
    bool openViewer(const QString& path) override
    {
        calls << "Viewer:" + path;
        return true;
    }
    bool startPaintTool(const QString&) override { return false; }
};

// A window painted in one colour at a known place.
class Patch : public QWidget {
public:
    Patch() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(10, 200, 30)); }
};

bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}
} // namespace

class TestShotsX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!screen::HasX11())
            QSKIP("needs an X server");
    }

    void desktopShotAndRegion()
    {
        TestEnv env;
        env.initPaths();
        gOption = {};
        gShowLessMessage = 1;
        Patch patch;
        patch.setGeometry(200, 150, 120, 80);
        patch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&patch));
        QTest::qWait(200);

        Host host;
        bool active = false, desktop = false;
        QString savePath;
        SingleShots shots(host, active, desktop, savePath);
        const QString file = env.path("desk.bmp");
        env.script({"TEXT:1", "PATH:" + file});
        shots.mnuDesktop_Click();
        shots.Timer1_Timer();
        shots.Timer1_Timer();
        QImage img = QImageReader(file).read();
        QVERIFY(!img.isNull());
        const screen::Rect d = screen::backend().DesktopRect();
        QCOMPARE(img.size(), QSize(d.width(), d.height()));
        QCOMPARE(QColor(img.pixel(260, 190)), QColor(10, 200, 30));

        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
        const QString region = env.path("region.bmp");
        env.script({"PATH:" + region});
        shots.mnuRegion_Click();
        QPointer<frmRegion> f = frmRegion::DefaultInstance();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        patch.hide(); // the frozen copy still shows it
        QTest::qWait(100);
        QVERIFY(xdotool({"mousemove", "190", "140", "mousedown", "1"}));
        QTest::qWait(50);
        QVERIFY(xdotool({"mousemove", "230", "170"}));
        QTest::qWait(50);
        QVERIFY(xdotool({"mousemove", "250", "180", "mouseup", "1"}));
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(region); }, 5000));
        const QImage crop = QImageReader(region).read();
        QCOMPARE(crop.size(), QSize(60, 40));
        QCOMPARE(QColor(crop.pixel(20, 20)), QColor(10, 200, 30)); // screen (210, 160)
        QCOMPARE(host.calls.last(), "Viewer:" + region);
    }
};

QTEST_MAIN(TestShotsX11)
#include "test_shots_x11.moc"
