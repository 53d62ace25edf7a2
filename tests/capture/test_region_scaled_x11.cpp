// The real program's region shot on a desktop scaled for Qt programs
// (QT_SCALE_FACTOR 1, 1.5 and 2): one 1920x1080 screen of an X server of the
// test's own under openbox, its root showing a pattern in which each pixel
// tells its place.

#include "testsupport/ProgramRun.h"
#include "testsupport/XServer.h"
#include "testsupport/XTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QSize kScreen(1920, 1080);
xtools::OwnServer gServer;
bool gServed = false;

// The program's shown window that covers the whole screen; empty when none.
QString coveringWindow(ProgramRun& run)
{
    QString ids;
    if (!ProgramRun::xdotool({"search", "--onlyvisible", "--pid", QString::number(run.process().processId())}, &ids))
        return {};
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString g;
        if (!ProgramRun::xdotool({"getwindowgeometry", "--shell", id}, &g))
            continue;
        auto value = [&](const char* key) {
            return QRegularExpression(QString("%1=(-?\\d+)").arg(key)).match(g).captured(1).toInt();
        };
        if (QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT")) == QRect(QPoint(0, 0), kScreen))
            return id;
    }
    return {};
}

} // namespace

class TestRegionScaledX11 : public QObject {
    Q_OBJECT

    xtools::WindowManager m_wm;

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "xdotool", "openbox"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        QVERIFY2(gServed, "no X server of its own");
        QVERIFY(m_wm.start());
        QVERIFY(xtools::paintRootPattern());
    }

    void cleanupTestCase() { m_wm.stop(); }

    // The frozen desktop shows the screen one pixel to one pixel, and a drag
    // over screen pixels (1300, 300)-(1500, 400) saves those 200 x 100.
    void regionShot_data()
    {
        QTest::addColumn<QByteArray>("factor");
        QTest::newRow("1") << QByteArray("1");
        QTest::newRow("1.5") << QByteArray("1.5");
        QTest::newRow("2") << QByteArray("2");
    }
    void regionShot()
    {
        QFETCH(QByteArray, factor);
        TestEnv env;
        QDir().mkpath(env.userHome() + "/Pagrex");
        const QString file = env.path("region.bmp");
        env.script({"PATH:" + file, "OK"});
        ProgramRun run(env);
        qputenv("QT_SCALE_FACTOR", factor);
        const bool started = run.start();
        qunsetenv("QT_SCALE_FACTOR");
        QVERIFY(started);
        QTest::qWait(300);
        QVERIFY(run.key("ctrl+F1"));
        QVERIFY(run.waitForPrompts(2)); // the file, the tip
        QString frozen;
        QVERIFY(ProgramRun::waitFor([&] { return !(frozen = coveringWindow(run)).isEmpty(); }));
        QTest::qWait(500);
        const QRect all(QPoint(0, 0), kScreen);
        QCOMPARE(xtools::rootPixels(all), xtools::patternOf(all));

        QVERIFY(ProgramRun::xdotool({"mousemove", "1300", "300", "mousedown", "1"}));
        QTest::qWait(50);
        QVERIFY(ProgramRun::xdotool({"mousemove", "1400", "350"}));
        QTest::qWait(50);
        QVERIFY(ProgramRun::xdotool({"mousemove", "1500", "400", "mouseup", "1"}));
        QVERIFY(ProgramRun::waitFor([&] { return QFile::exists(file); }));
        QTest::qWait(300);
        const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), QSize(200, 100));
        QCOMPARE(saved, xtools::patternOf(QRect(1300, 300, 200, 100)));
        QVERIFY(run.quit());
    }
};

int main(int argc, char** argv)
{
    gServed = gServer.start(kScreen);
    if (!gServed)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        TestRegionScaledX11 test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    gServer.stop();
    return status;
}
#include "test_region_scaled_x11.moc"
