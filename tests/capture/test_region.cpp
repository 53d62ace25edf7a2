#include "testsupport/ShotFakes.h"
#include "testsupport/TestEnv.h"

#include "capture/frmRegion.h"
#include "core/AppState.h"
#include "platform/ProgramFolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
const QString kTip = QStringLiteral("After you click the 'OK' button, move mouse to the top-left of the\r\n"
                                    "region you want to make a region snapshot, press left button on the\r\n"
                                    "mouse. The mouse showing a crossas cursor. Hold the button, and\r\n"
                                    "move the mouse until the whole region is covered. Release the button,\r\n"
                                    "then, the screen shot is made and saved on your compute.\r\n\r\n"
                                    "Click 'OK' to continue.");
} // namespace

class TestRegion : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    FakeScreen scr;
    std::optional<screen::Backend::Install> useScr;
    FakeShotHost host;
    bool active = false, desktop = false;
    QString savePath;
    std::unique_ptr<SingleShots> shots;

    // Opens the region window as the command does, saving to file.
    QPointer<frmRegion> open(const QString& file)
    {
        gShowLessMessage = 1;
        env->script({"PATH:" + file});
        shots->mnuRegion_Click();
        env->clearPrompts();
        host.calls = QStringList{};
        return frmRegion::DefaultInstance();
    }
    static void drag(frmRegion* f, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(f, button, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), f->mapToGlobal(QPointF(to)), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(f, &move);
        QTest::mouseRelease(f, button, Qt::NoModifier, to);
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        gOption = {};
        gRegionSavePath.clear();
        gCurrentPicturePath.clear();
        useScr.emplace(scr);
        host = FakeShotHost();
        shots = std::make_unique<SingleShots>(host, active, desktop, savePath);
    }
    void cleanup()
    {
        if (frmRegion* f = frmRegion::DefaultInstance())
            delete f;
        shots.reset();
        useScr.reset();
        env.reset();
    }

    void commandShowsTipAndFrozenDesktop()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        gShowLessMessage = 0;
        const QString file = env->path("region.bmp");
        env->script({"PATH:" + file, "OK"});
        shots->mnuRegion_Click();
        const auto p = env->prompts();
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0]["kind"].toString(), QStringLiteral("save"));
        QCOMPARE(p[0]["text"].toString(), platform::defaultBaseDirectory() + "/snapshot1.bmp");
        QCOMPARE(p[1]["kind"].toString(), QStringLiteral("msgbox"));
        QCOMPARE(p[1]["text"].toString(), kTip);
        QCOMPARE(p[1]["title"].toString(), QStringLiteral("Tips: How to make a region snapshot?"));
        QCOMPARE(p[1]["icon"].toString(), QStringLiteral("none"));
        QCOMPARE(gRegionSavePath, file);
        QCOMPARE(host.calls, QStringList{"Minimize"});

        frmRegion* f = frmRegion::DefaultInstance();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(f->isFullScreen());
        QCOMPARE(f->Picture.size(), QSize(1024, 768));
        QCOMPARE(f->Picture.pixel(500, 300), screenPixel(500, 300));
        QVERIFY(f->shRect->isHidden());
        QCOMPARE(f->shRect->size(), QSize(0, 0));
        QCOMPARE(f->m_DragState, 1);
        QCOMPARE(f->cursor().shape(), Qt::CrossCursor);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    void showLessMessageSkipsTip()
    {
        gShowLessMessage = 1;
        env->script({"PATH:" + env->path("r.bmp")});
        shots->mnuRegion_Click();
        QCOMPARE(env->prompts().size(), 1);
        QVERIFY(frmRegion::DefaultInstance());
    }

    void cancelInSaveDialog()
    {
        gShowLessMessage = 0;
        env->script({"CANCEL"});
        shots->mnuRegion_Click();
        QCOMPARE(env->prompts().size(), 1);
        QVERIFY(!frmRegion::DefaultInstance());
        QVERIFY(host.calls.isEmpty());
    }

    void shapeFollowsQuadrant_data()
    {
        QTest::addColumn<QPoint>("cur");
        QTest::addColumn<QRect>("shape");
        // start at (200, 100)
        QTest::newRow("right below") << QPoint(300, 150) << QRect(200, 100, 100, 50);
        QTest::newRow("right above") << QPoint(300, 60) << QRect(200, 60, 100, 40);
        QTest::newRow("left above") << QPoint(120, 60) << QRect(120, 60, 80, 40);
        QTest::newRow("left below") << QPoint(120, 150) << QRect(120, 100, 80, 50);
    }
    void shapeFollowsQuadrant()
    {
        QFETCH(QPoint, cur);
        QFETCH(QRect, shape);
        QPointer<frmRegion> f = open(env->path("q.bmp"));
        QVERIFY(f);
        QTest::mousePress(f, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        QCOMPARE(f->m_DragState, 0);
        QCOMPARE(f->m_StartX, 200 * 15); // twips
        QMouseEvent move(QEvent::MouseMove, QPointF(cur), f->mapToGlobal(QPointF(cur)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(f, &move);
        QCOMPARE(f->m_CurX, cur.x() * 15);
        QCOMPARE(f->m_CurY, cur.y() * 15);
        QVERIFY(f->shRect->isVisibleTo(f));
        QCOMPARE(f->shRect->geometry(), shape);
        QCOMPARE(f->shapeTwips(), QRect(shape.x() * 15, shape.y() * 15, shape.width() * 15, shape.height() * 15));
    }

    // 100 x 50 pixels, the frozen desktop under the rectangle; the reverse
    // drag gives the same file.
    void dragSavesCrop_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("button");
        QTest::newRow("top-left to bottom-right") << QPoint(10, 20) << QPoint(110, 70) << int(Qt::LeftButton);
        QTest::newRow("bottom-right to top-left") << QPoint(110, 70) << QPoint(10, 20) << int(Qt::LeftButton);
        QTest::newRow("middle button") << QPoint(10, 20) << QPoint(110, 70) << int(Qt::MiddleButton);
    }
    void dragSavesCrop()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, button);
        const QString file = env->path("crop.bmp");
        QPointer<frmRegion> f = open(file);
        QVERIFY(f);
        host.minimized = true;
        drag(f, from, to, Qt::MouseButton(button));
        settle();
        QVERIFY(!f);

        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(100, 50));
        QCOMPARE(img.pixel(0, 0), screenPixel(10, 20));
        QCOMPARE(img.pixel(99, 49), screenPixel(109, 69));
        QCOMPARE(img.pixel(50, 25), screenPixel(60, 45));
        QCOMPARE(host.calls, (QStringList{"Restore", "Viewer:" + file}));
        QCOMPARE(gCurrentPicturePath, file);
        QVERIFY(gRegionSavePath.isEmpty());
        QVERIFY(gShowPicFile);
    }

    // A drag past the screen's edge keeps the part on the screen.
    void dragPastEdge()
    {
        const QString file = env->path("edge.bmp");
        QPointer<frmRegion> f = open(file);
        drag(f, QPoint(1000, 700), QPoint(1100, 800));
        settle();
        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(24, 68));
        QCOMPARE(img.pixel(23, 67), screenPixel(1023, 767));
    }

    void nothingSaved_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("click") << 0;
        QTest::newRow("one pixel wide") << 1;
        QTest::newRow("escape") << 2;
    }
    void nothingSaved()
    {
        QFETCH(int, how);
        const QString file = env->path("none.bmp");
        QPointer<frmRegion> f = open(file);
        host.minimized = true;
        if (how == 0)
            QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        else if (how == 1)
            drag(f, QPoint(50, 50), QPoint(51, 150));
        else
            QTest::keyClick(f, Qt::Key_Escape);
        settle();
        QVERIFY(!f);
        QVERIFY(!QFile::exists(file));
        QVERIFY(host.calls.isEmpty()); // the main window stays minimised
        QCOMPARE(gRegionSavePath, file);
        QVERIFY(env->prompts().isEmpty());
    }

    void rightButtonStartsNoDrag()
    {
        const QString file = env->path("right.bmp");
        QPointer<frmRegion> f = open(file);
        drag(f, QPoint(10, 10), QPoint(200, 200), Qt::RightButton);
        settle();
        QVERIFY(f);
        QCOMPARE(f->m_DragState, 1);
        QVERIFY(f->shRect->isHidden());
        QVERIFY(!QFile::exists(file));
        // A left drag afterwards still works.
        drag(f, QPoint(10, 10), QPoint(30, 40));
        settle();
        QVERIFY(!f);
        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(20, 30));
    }

    void shapeRect_data()
    {
        QTest::addColumn<QRect>("drag"); // start x, y; current x, y
        QTest::addColumn<QRect>("shape");
        QTest::newRow("same point") << QRect(5, 5, 5, 5) << QRect(5, 5, 0, 0);
        QTest::newRow("vertical") << QRect(5, 5, 5, 1) << QRect(5, 1, 0, 4);
        QTest::newRow("negative") << QRect(-10, -10, -30, -20) << QRect(-30, -20, 20, 10);
    }
    void shapeRect()
    {
        QFETCH(QRect, drag);
        QFETCH(QRect, shape);
        QCOMPARE(RegionShapeRect(drag.x(), drag.y(), drag.width(), drag.height()), shape);
    }
};

QTEST_MAIN(TestRegion)
#include "test_region.moc"
