#include "imaging/Effects.h"
#include "imaging/PaintDocument.h"
#include "imaging/StatusHints.h"
#include "imaging/UndoRing.h"

#include <QtTest>

using namespace imaging;

namespace {

QImage distinct(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(10 + x * 37, 20 + y * 51, 200 - x * 7 - y * 13));
    return img;
}

QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

class TestImagingCore : public QObject {
    Q_OBJECT
private slots:
    void flips_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("horizontal") << 0;
        QTest::newRow("vertical") << 1;
    }
    void flips()
    {
        QFETCH(int, kind);
        const QImage src = distinct(6, 4);
        QImage target = src, work;
        mdlEffect::applyEffect(kind, target, work);
        QCOMPARE(target.size(), src.size());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const QRgb expected = kind == 0 ? src.pixel(5 - x, y) : src.pixel(x, 3 - y);
                QCOMPARE(target.pixel(x, y), expected);
            }
    }

    void invert_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::newRow("canvas picture") << distinct(6, 4);
        QTest::newRow("on a coloured background") << solid(5, 3, qRgb(12, 200, 99));
    }
    void invert()
    {
        QFETCH(QImage, picture);
        QImage target = picture, work;
        mdlEffect::applyEffect(mdlEffect::effInvert, target, work, QColor(212, 208, 200));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb s = picture.pixel(x, y), d = target.pixel(x, y);
                QCOMPARE(qRed(d), 255 - qRed(s));
                QCOMPARE(qGreen(d), 255 - qGreen(s));
                QCOMPARE(qBlue(d), 255 - qBlue(s));
            }
        mdlEffect::applyEffect(mdlEffect::effInvert, target, work);
        QCOMPARE(target, picture);
    }

    void resizeSize_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<float>("sx");
        QTest::addColumn<float>("sy");
        QTest::addColumn<QSize>("to");
        QTest::newRow("50% both") << QSize(800, 600) << 0.5f << 0.5f << QSize(400, 300);
        QTest::newRow("90% of full HD") << QSize(1920, 1080) << 0.9f << 0.9f << QSize(1728, 972);
        QTest::newRow("width only") << QSize(800, 600) << 0.5f << 1.0f << QSize(400, 600);
        QTest::newRow("height only") << QSize(800, 600) << 1.0f << 0.5f << QSize(800, 300);
        QTest::newRow("200%") << QSize(7, 3) << 2.0f << 2.0f << QSize(14, 6);
        QTest::newRow("half pixel to even") << QSize(5, 3) << 0.5f << 0.5f << QSize(2, 2);
        QTest::newRow("never below one pixel") << QSize(1, 1) << 0.25f << 0.25f << QSize(1, 1);
    }
    void resizeSize()
    {
        QFETCH(QSize, from);
        QFETCH(float, sx);
        QFETCH(float, sy);
        QFETCH(QSize, to);
        mdlEffect::ScaleX = sx;
        mdlEffect::ScaleY = sy;
        QImage target = solid(from.width(), from.height(), qRgb(1, 2, 3)), work;
        mdlEffect::applyEffect(mdlEffect::effResize, target, work);
        QCOMPARE(target.size(), to);
        QCOMPARE(target.pixel(0, 0), qRgb(1, 2, 3));
    }

    void resizeGuard_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<float>("ratio");
        QTest::addColumn<bool>("passes");
        QTest::newRow("800x600 at 50%") << QSize(800, 600) << 0.5f << true;
        QTest::newRow("1666 wide at 200%") << QSize(1666, 10) << 2.0f << true;
        QTest::newRow("1667 wide at 200%") << QSize(1667, 10) << 2.0f << false;
        QTest::newRow("1667 high at 200%") << QSize(10, 1667) << 2.0f << false;
        QTest::newRow("exactly 50000 twips") << QSize(2500, 10) << 1.3333334f << false;
        QTest::newRow("equality passes") << QSize(2000, 10) << 1.6666666f << true;
        QTest::newRow("3704 wide at 90%") << QSize(3704, 10) << 0.9f << false;
        QTest::newRow("3703 wide at 90%") << QSize(3703, 10) << 0.9f << true;
    }
    void resizeGuard()
    {
        QFETCH(QSize, pixels);
        QFETCH(float, ratio);
        QFETCH(bool, passes);
        QCOMPARE(mdlEffect::ResizeGuardPasses(pixels, ratio), passes);
    }

    void quarterTurns_data()
    {
        QTest::addColumn<bool>("clockwiseItem");
        QTest::addColumn<float>("angle");
        QTest::addColumn<bool>("turnsClockwise");
        QTest::newRow("90 clockwise") << true << 90.0f << true;
        QTest::newRow("90 anticlockwise") << false << 90.0f << false;
        QTest::newRow("270 clockwise") << true << 270.0f << false;
        QTest::newRow("270 anticlockwise") << false << 270.0f << true;
    }
    void quarterTurns()
    {
        QFETCH(bool, clockwiseItem);
        QFETCH(float, angle);
        QFETCH(bool, turnsClockwise);
        const QImage src = distinct(6, 4);
        const int W = 6, H = 4;
        mdlEffect::RotateClockwise = clockwiseItem;
        mdlEffect::RotateAngle = angle;
        QImage target = src, work;
        mdlEffect::applyEffect(mdlEffect::effRotate, target, work);
        QCOMPARE(target.size(), QSize(H, W));
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < H; ++x) {
                const QRgb expected = turnsClockwise ? src.pixel(y, H - 1 - x) : src.pixel(W - 1 - y, x);
                QCOMPARE(target.pixel(x, y), expected);
            }
        // The angle is left in radians.
        QVERIFY(mdlEffect::RotateAngle < 7.0f);
    }

    void quarterTurnLargePicture()
    {
        const QImage src = distinct(301, 157);
        QImage cw = mdlEffect::QuarterTurn(src, true);
        QImage back = mdlEffect::QuarterTurn(cw, false);
        QCOMPARE(back, src);
    }

    void rotate180InOneStep()
    {
        const QImage src = distinct(6, 4);
        mdlEffect::RotateClockwise = true;
        mdlEffect::RotateAngle = 180.0f;
        QImage target = src, work;
        mdlEffect::applyEffect(mdlEffect::effRotate, target, work);
        QCOMPARE(target, src.mirrored(true, true));
    }

    void rotate45KeepsSizeCornersWhite()
    {
        const QImage src = solid(40, 20, qRgb(255, 0, 0));
        mdlEffect::RotateClockwise = true;
        mdlEffect::RotateAngle = 45.0f;
        QImage target = src, work;
        mdlEffect::applyEffect(mdlEffect::effRotate, target, work, Qt::white);
        QCOMPARE(target.size(), src.size());
        QCOMPARE(target.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(target.pixel(39, 19), qRgb(255, 255, 255));
        QCOMPARE(target.pixel(20, 10), qRgb(255, 0, 0));
        QVERIFY(qAbs(mdlEffect::RotateAngle - float(315 * M_PI / 180)) < 1e-5f);
    }

    void undoSteps_data()
    {
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<int>("undoable");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("10") << 10 << 10;
        QTest::newRow("11") << 11 << 10;
        QTest::newRow("12") << 12 << 10;
    }
    void undoSteps()
    {
        QFETCH(int, snapshots);
        QFETCH(int, undoable);
        PaintDocument doc;
        doc.assignPicture(solid(4, 4, qRgb(0, 0, 0)));
        doc.resetUndo();
        QVERIFY(!doc.canUndo());
        for (int n = 1; n <= snapshots; ++n) {
            doc.assignPicture(solid(4 + n, 4, qRgb(n, 0, 0)));
            doc.snapshot();
        }
        QVERIFY(doc.m_Modified);
        QVERIFY(doc.ring().slotCount() <= UndoRing::kSlots);
        int steps = 0;
        while (doc.undo())
            ++steps;
        QCOMPARE(steps, undoable);
        // Back at the oldest state still kept, with its own size.
        const int n = snapshots - undoable;
        QCOMPARE(doc.picture().size(), QSize(4 + n, 4));
        QCOMPARE(doc.picture().pixel(0, 0), qRgb(n, 0, 0));
    }

    void undoAfterUndoOverwritesForward()
    {
        PaintDocument doc;
        doc.resetUndo();
        for (int n = 1; n <= 3; ++n) {
            doc.assignPicture(solid(1, 1, qRgb(n, 0, 0)));
            doc.snapshot();
        }
        QVERIFY(doc.undo());
        QVERIFY(doc.undo());
        doc.assignPicture(solid(1, 1, qRgb(9, 0, 0)));
        doc.snapshot();
        QCOMPARE(doc.ring().newest(), doc.ring().index());
        QVERIFY(doc.undo());
        QCOMPARE(doc.picture().pixel(0, 0), qRgb(1, 0, 0));
    }

    void undoRestoresLargeSizes()
    {
        // 7000 pixels high is 105060 twips: more than five digits.
        PaintDocument doc;
        doc.assignPicture(solid(3, 7000, qRgb(1, 1, 1)));
        const QSize big = doc.outerTwips();
        QVERIFY(big.height() >= 100000);
        doc.resetUndo();
        doc.assignPicture(solid(5, 5, qRgb(2, 2, 2)));
        doc.snapshot();
        QVERIFY(doc.undo());
        QCOMPARE(doc.outerTwips(), big);
        QCOMPARE(doc.picture().size(), QSize(3, 7000));
    }

    void startCanvas()
    {
        PaintDocument doc;
        QCOMPARE(doc.outerTwips(), QSize(6400, 6000));
        QCOMPARE(doc.picture().pixel(10, 10), qRgb(255, 255, 255));
        doc.snapshot();
        QVERIFY(doc.undo());
        QCOMPARE(doc.outerTwips(), QSize(6400, 6000));
    }

    void writableFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << "a.bmp" << QByteArray("BMP");
        QTest::newRow("dib") << "a.DIB" << QByteArray("BMP");
        QTest::newRow("no extension") << "a" << QByteArray("BMP");
        QTest::newRow("jpg") << "a.jpg" << QByteArray("jpeg");
        QTest::newRow("png") << "a.png" << QByteArray("png");
        QTest::newRow("gif cannot be written") << "a.gif" << QByteArray();
        QTest::newRow("emf cannot be written") << "a.emf" << QByteArray();
    }
    void writableFormats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QCOMPARE(WritableFormatFor(name), format);
    }

    void hints_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("text");
        QTest::newRow("pencil") << 0 << 4 << false << "Draws using a pencil with the selected dot size";
        QTest::newRow("line drawing")
            << 0 << 5 << true
            << "Press and hold down CTRL to draw a horizontal or vertical line; SHIFT to draw a 45-degree line";
        QTest::newRow("ellipse") << 0 << 7 << false << "Draws an ellips with the selected outline width and fill style";
        QTest::newRow("eraser") << 0 << 2 << false << "Erases a partion of the picture using the selected eraser width";
        QTest::newRow("hand") << 0 << 17 << false << "Pan to see other part of the picture";
        QTest::newRow("palette") << 1 << 4 << false
                                 << "Click to set the foreground color; Right-click to set the background color";
        QTest::newRow("filtering") << 4 << 4 << false << "Filtering... (42% complete)";
        QTest::newRow("colour info") << 5 << 4 << false << "Retrieving color information... (42% complete)";
    }
    void hints()
    {
        QFETCH(int, mode);
        QFETCH(int, tool);
        QFETCH(bool, busy);
        QFETCH(QString, text);
        HintState s;
        s.tool = tool;
        s.buttonDown = busy;
        QCOMPARE(PanelHint(mode, s, 42).value_or(QStringLiteral("<unchanged>")), text);
    }
    void hintsUnchanged()
    {
        HintState s;
        s.tool = 18;
        QVERIFY(!PanelHint(0, s, 0));
        QVERIFY(!PanelHint(6, HintState{}, 0));
    }
};

QTEST_MAIN(TestImagingCore)
#include "test_imaging_core.moc"
