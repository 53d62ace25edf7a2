#include "CaptureFakes.h"

#include "capture/ShotMarks.h"

#include <QDir>
#include <QImage>

#include "testsupport/FileSizeLimit.h"

namespace {

const QRgb kGrey = qRgb(128, 128, 128);

struct MarksEnv {
    TestEnv env;
    FakeScreen screen;
    screen::Backend::Install useScreen{screen};
    MarksEnv()
    {
        gShots.Clear();
        gBigPicSize = 100;
        gUseSystemMouseShape = false;
        gOption = {};
    }

    // A grey shot file and its table row.
    QString addShot(int row, QSize size, QPoint mouse, bool shrunk = false, bool right = false, QPoint rightAt = {})
    {
        const QString file = env.path(QString("shot%1.bmp").arg(row));
        QImage img(size, QImage::Format_RGB32);
        img.fill(kGrey);
        img.save(file, "BMP");
        gShots.Resize(row);
        gShots.at(row, ShotTable::colFile) = file;
        gShots.at(row, ShotTable::colMouseX) = QString::number(mouse.x());
        gShots.at(row, ShotTable::colMouseY) = QString::number(mouse.y());
        gShots.at(row, ShotTable::colStatus) = "OK";
        gShots.at(row, ShotTable::colShrunk) = shrunk ? "True" : "False";
        gShots.at(row, ShotTable::colRightClick) = right ? "True" : "False";
        gShots.at(row, ShotTable::colRightX) = QString::number(rightAt.x());
        gShots.at(row, ShotTable::colRightY) = QString::number(rightAt.y());
        return file;
    }
};

// Points of the drawn arrow, relative to its tip.
const QPoint kTip(0, 0);          // outline
const QPoint kOutlineLeft(0, 10); // outline, left edge
const QPoint kFill(2, 8);         // inside
const QPoint kFillLow(7, 15);     // inside, lower tail

} // namespace

class TestMarks : public QObject {
    Q_OBJECT

private slots:
    void colours_data()
    {
        QTest::addColumn<int>("insideOption");
        QTest::addColumn<int>("borderOption");
        QTest::addColumn<QColor>("inside");
        QTest::addColumn<QColor>("border");
        QTest::newRow("green/black") << 0 << 0 << QColor(0, 255, 0) << QColor(0, 0, 0);
        QTest::newRow("yellow/blue") << 1 << 1 << QColor(255, 255, 0) << QColor(0, 0, 255);
        QTest::newRow("white/black") << 2 << 0 << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("red/blue") << 3 << 1 << QColor(255, 0, 0) << QColor(0, 0, 255);
        QTest::newRow("other values: black") << 7 << 5 << QColor(0, 0, 0) << QColor(0, 0, 0);
    }
    void colours()
    {
        QFETCH(int, insideOption);
        QFETCH(int, borderOption);
        QFETCH(QColor, inside);
        QFETCH(QColor, border);
        MarksEnv e;
        gOption[optMouseInsideColor] = int16_t(insideOption);
        gOption[optMouseBorderColor] = int16_t(borderOption);
        const QString file = e.addShot(1, {400, 300}, {300, 200});
        DrawMarksOnAllShots();
        const QImage img(file);
        const QPoint at(300, 200);
        QCOMPARE(img.pixel(at + kTip), border.rgb());
        QCOMPARE(img.pixel(at + kOutlineLeft), border.rgb());
        QCOMPARE(img.pixel(at + kFill), inside.rgb());
        QCOMPARE(img.pixel(at + kFillLow), inside.rgb());
        QCOMPARE(img.pixel(at + QPoint(13, 5)), kGrey); // right of the arrow
        QCOMPARE(img.pixel(at + QPoint(-1, 5)), kGrey); // left of it
        QCOMPARE(img.pixel(at + QPoint(5, 23)), kGrey); // below it
    }

    void rightClickMark()
    {
        MarksEnv e;
        gOption[optMouseInsideColor] = 3;
        gOption[optMouseBorderColor] = 1;
        const QString file = e.addShot(1, {400, 300}, {300, 200}, false, true, {100, 40});
        e.addShot(2, {400, 300}, {50, 50});
        DrawMarksOnAllShots();
        const QImage img(file);
        const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
        QCOMPARE(img.pixel(300, 200), blue); // arrow at the left click
        QCOMPARE(img.pixel(302, 208), red);
        QCOMPARE(img.pixel(106, 34), red); // frame corners
        QCOMPARE(img.pixel(159, 34), red);
        QCOMPARE(img.pixel(159, 49), red);
        QCOMPARE(img.pixel(106, 49), red);
        QCOMPARE(img.pixel(130, 33), kGrey); // outside the frame
        QCOMPARE(img.pixel(157, 48), white); // inside, below the text
        QCOMPARE(img.pixel(100, 40), blue);  // second arrow's tip
        QCOMPARE(img.pixel(99, 40), red);    // the dot, inside colour
        QCOMPARE(img.pixel(98, 40), blue);   // its outline
        // Red text pixels inside the white box.
        int textPixels = 0;
        for (int y = 35; y < 49; ++y)
            for (int x = 112; x < 159; ++x)
                textPixels += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 120;
        QVERIFY(textPixels > 20);
        // The next shot has no right-click mark.
        const QImage second(gShots.at(2, ShotTable::colFile));
        QCOMPARE(second.pixel(130, 45), kGrey);
    }

    // The frame of a right click at (100, 40) spans (106, 34) to (159, 49)
    // and sets no pixel outside; the white box stays inside it.
    void rightClickFrameIsExact_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
        QTest::newRow("top-left corner") << QPoint(106, 34) << red;
        QTest::newRow("above the top-left corner") << QPoint(106, 33) << kGrey;
        QTest::newRow("left of the top-left corner") << QPoint(105, 34) << kGrey;
        QTest::newRow("left side") << QPoint(106, 36) << red;
        QTest::newRow("left of the left side") << QPoint(105, 36) << kGrey;
        QTest::newRow("top-right corner") << QPoint(159, 34) << red;
        QTest::newRow("above the top-right corner") << QPoint(159, 33) << kGrey;
        QTest::newRow("right of the top-right corner") << QPoint(160, 34) << kGrey;
        QTest::newRow("right side") << QPoint(159, 41) << red;
        QTest::newRow("right of the right side") << QPoint(160, 41) << kGrey;
        QTest::newRow("bottom-right corner") << QPoint(159, 49) << red;
        QTest::newRow("below the bottom-right corner") << QPoint(159, 50) << kGrey;
        QTest::newRow("bottom side") << QPoint(130, 49) << red;
        QTest::newRow("below the bottom side") << QPoint(130, 50) << kGrey;
        QTest::newRow("inside, bottom-right") << QPoint(158, 48) << white;
    }
    void rightClickFrameIsExact()
    {
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(kGrey);
        DrawRightClickMark(img, 100, 40, QColor(0, 255, 0), QColor(0, 0, 0));
        QCOMPARE(QColor(img.pixel(at)), QColor(colour));
    }

    void shrunkShotIsScaled()
    {
        MarksEnv e;
        gBigPicSize = 90;
        const QString file = e.addShot(1, {900, 600}, {500, 300}, true, true, {200, 100});
        DrawMarksOnAllShots();
        const QImage img(file);
        QCOMPARE(img.pixel(450, 270), qRgb(0, 0, 0)); // tip at 90 %
        QCOMPARE(img.pixel(450 + kFill.x(), 270 + kFill.y()), qRgb(0, 255, 0));
        QCOMPARE(img.pixel(500, 300), kGrey);
        QCOMPARE(gShots.at(1, ShotTable::colRightX), QString("180"));
        QCOMPARE(gShots.at(1, ShotTable::colRightY), QString("90"));
        QCOMPARE(img.pixel(186, 84), qRgb(255, 0, 0)); // frame at the scaled point
    }

    void keyShotShowsNoPointer()
    {
        MarksEnv e;
        const QString file = e.addShot(1, {200, 100}, {-100, 0});
        QImage before(file);
        DrawMarksOnAllShots();
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
    }

    void markNearEdgeIsCut()
    {
        MarksEnv e;
        const QString file = e.addShot(1, {100, 50}, {95, 45}, false, true, {90, 40});
        DrawMarksOnAllShots();
        const QImage img(file);
        QCOMPARE(img.size(), QSize(100, 50));
        QCOMPARE(img.pixel(95, 45), qRgb(0, 0, 0));
    }

    void systemPointerShape()
    {
        MarksEnv e;
        gUseSystemMouseShape = true;
        const QString file = e.addShot(1, {200, 100}, {50, 20}, false, true, {120, 60});
        DrawMarksOnAllShots();
        const QImage img(file);
        const QRgb magenta = qRgb(255, 0, 255);
        QCOMPARE(img.pixel(50, 20), magenta);
        QCOMPARE(img.pixel(53, 23), magenta);
        QCOMPARE(img.pixel(54, 24), kGrey);
        QCOMPARE(img.pixel(121, 61), magenta);
        QCOMPARE(img.pixel(52, 28), kGrey); // no arrow drawn
    }

    void unreadableShotIsSkipped()
    {
        MarksEnv e;
        const QString bad = e.addShot(1, {100, 100}, {10, 10});
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a picture");
        f.close();
        e.addShot(2, {100, 100}, {10, 10});
        gShots.at(2, ShotTable::colFile) = e.env.path("missing/shot.bmp"); // gone
        const QString good = e.addShot(3, {100, 100}, {10, 10});
        gShots.Resize(4);
        gShots.at(4, ShotTable::colFile) = good + "/below-a-file.bmp"; // cannot be written
        DrawMarksOnAllShots();
        QCOMPARE(QImage(good).pixel(10, 10), qRgb(0, 0, 0));
        QFile check(bad);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("not a picture"));
    }

    // A full disk (a file size limit) while the marks are drawn: the shot
    // stays as it was, whole.
    void fullDiskKeepsTheShot()
    {
        MarksEnv e;
        const QString file = e.addShot(1, {200, 200}, {10, 10});
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray before = in.readAll();
        in.close();
        bool drawn = true;
        {
            FileSizeLimit limit(16 * 1024);
            QVERIFY(limit.ok());
            drawn = DrawMouseOnShot(1, 0, 0);
        }
        QVERIFY(!drawn);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), before);
        QCOMPARE(QDir(e.env.path(".")).entryList({"shot1*"}, QDir::Files), QStringList{"shot1.bmp"});
    }
};

QTEST_MAIN(TestMarks)
#include "test_marks.moc"
