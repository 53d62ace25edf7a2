#include "CaptureFakes.h"

#include "base/VbColor.h"
#include "capture/ShotMarks.h"
#include "imaging/BmpFile.h"
#include "platform/JournalFile.h"
#include "platform/PictureFile.h"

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

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The inode of a file's identity.
QByteArray inodeOf(const QByteArray& identity)
{
    return identity.split(':').value(0);
}

// A shot whose every pixel differs from its neighbours, as a file of the
// given kind: the program's own writer's, or one of another layout.
bool writeShotFile(const QString& file, QSize size, const QString& kind)
{
    QImage pic(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            pic.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, (x + 3 * y) % 256));
    if (kind == "8-bit")
        return pic.convertToFormat(QImage::Format_Indexed8).save(file, "BMP");
    if (!SaveBmp(pic, file))
        return false;
    QByteArray bytes = bytesOf(file);
    if (kind == "extra bytes")
        bytes += "more";
    if (kind == "no resolution")
        bytes.replace(38, 8, QByteArray(8, '\0'));
    if (kind == "padding set") {
        const int pixels = size.width() * 3, row = (pixels + 3) / 4 * 4;
        for (int y = 0; y < size.height(); ++y)
            for (int i = pixels; i < row; ++i)
                bytes[54 + y * row + i] = char(0x55);
    }
    return writeBytes(file, bytes);
}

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

    // The marks go into the file as the whole file written anew gives them:
    // in place in a file of the program's own writer, otherwise by a new file.
    void marksAreTheWholeFilesBytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QPoint>("rightAt");
        QTest::addColumn<bool>("inPlace");
        const QSize size(64, 48);
        QTest::newRow("pointer in the middle") << "writer" << size << QPoint(20, 15) << false << QPoint() << true;
        QTest::newRow("pointer on the top row") << "writer" << size << QPoint(30, 0) << false << QPoint() << true;
        QTest::newRow("pointer tip on the last row") << "writer" << size << QPoint(30, 47) << false << QPoint() << true;
        QTest::newRow("cut at the left edge") << "writer" << size << QPoint(-6, 10) << false << QPoint() << true;
        QTest::newRow("cut at the right edge") << "writer" << size << QPoint(58, 20) << false << QPoint() << true;
        QTest::newRow("cut at the bottom right") << "writer" << size << QPoint(60, 45) << false << QPoint() << true;
        QTest::newRow("right-click mark")
            << "writer" << QSize(120, 80) << QPoint(10, 5) << true << QPoint(30, 40) << true;
        QTest::newRow("right-click mark above the pointer")
            << "writer" << QSize(120, 80) << QPoint(90, 70) << true << QPoint(20, 3) << true;
        QTest::newRow("no mark on the picture") << "writer" << size << QPoint(-100, 0) << false << QPoint() << true;
        QTest::newRow("rows padded") << "writer" << QSize(61, 40) << QPoint(20, 15) << false << QPoint() << true;
        QTest::newRow("padding not zero")
            << "padding set" << QSize(61, 40) << QPoint(20, 15) << false << QPoint() << true;
        QTest::newRow("8-bit file") << "8-bit" << size << QPoint(20, 15) << false << QPoint() << false;
        QTest::newRow("bytes after the rows") << "extra bytes" << size << QPoint(20, 15) << false << QPoint() << false;
        QTest::newRow("another resolution") << "no resolution" << size << QPoint(20, 15) << false << QPoint() << false;
    }
    void marksAreTheWholeFilesBytes()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(QPoint, mouse);
        QFETCH(bool, right);
        QFETCH(QPoint, rightAt);
        QFETCH(bool, inPlace);
        MarksEnv e;
        const QString file = e.addShot(1, size, mouse, false, right, rightAt);
        QVERIFY(writeShotFile(file, size, kind));
        const QByteArray taken = bytesOf(file);
        const QByteArray identity = platform::FileIdentity(file);
        const int32_t inside = MouseInsideColorValue(3), border = MouseBorderColorValue(1);

        // The whole file anew: the picture read, marked, and written.
        QImage pic = platform::ReadPictureFile(file).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!pic.isNull());
        DrawPointerMark(pic, mouse.x(), mouse.y(), colorFromVb(inside), colorFromVb(border), false);
        if (right) {
            DrawRightClickMark(pic, rightAt.x(), rightAt.y(), colorFromVb(inside), colorFromVb(border));
            DrawPointerMark(pic, rightAt.x(), rightAt.y(), colorFromVb(inside), colorFromVb(border), false);
        }
        const QString whole = e.env.path("whole.bmp");
        QVERIFY(SaveBmp(pic, whole));

        QVERIFY(DrawMouseOnShot(gShots, 1, inside, border));
        const QByteArray marked = bytesOf(file);
        QCOMPARE(marked.size(), bytesOf(whole).size());
        QVERIFY(marked == bytesOf(whole));
        QCOMPARE(inodeOf(platform::FileIdentity(file)) == inodeOf(identity), inPlace);
        // The journal tells a marked file by its identity.
        QCOMPARE(platform::FileIdentity(file) != identity, marked != taken);
        QCOMPARE(QDir(e.env.path(".")).entryList({"shot1*"}, QDir::Files), QStringList{"shot1.bmp"});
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
