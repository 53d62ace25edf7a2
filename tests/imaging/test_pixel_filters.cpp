#include "imaging/PaintForm.h"
#include "imaging/PixelFilters.h"
#include "imaging/frmPaint.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QAction>
#include <QtTest>
#include <memory>

using namespace mdlFilter;

namespace {

QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QImage distinct(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(10 + x * 11, 20 + y * 13, (x * 7 + y * 29) % 256));
    return img;
}

void whole(int32_t code, QImage& img)
{
    int32_t l = -1, t = -1, r = -1, b = -1;
    Filter(code, img, l, t, r, b);
}

} // namespace

class TestPixelFilters : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        UnloadPaintForm();
        env.reset();
    }

    // One pixel of a uniform picture (20 x 20, not small) before and after.
    void uniformPicture_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRgb>("ground");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("expected");
        const QRgb grey = qRgb(100, 100, 100);
        QTest::newRow("0 white stays white") << 0 << qRgb(255, 255, 255) << QPoint(5, 5) << qRgb(255, 255, 255);
        QTest::newRow("0 191 gives black") << 0 << qRgb(191, 191, 191) << QPoint(5, 5) << qRgb(0, 0, 0);
        QTest::newRow("0 one channel 192 gives white") << 0 << qRgb(0, 192, 0) << QPoint(5, 5) << qRgb(255, 255, 255);
        QTest::newRow("1 blur interior") << 1 << grey << QPoint(5, 5) << qRgb(90, 90, 90);
        QTest::newRow("1 blur edge unchanged") << 1 << grey << QPoint(0, 7) << grey;
        QTest::newRow("1 blur last column unchanged") << 1 << grey << QPoint(19, 7) << grey;
        QTest::newRow("2 brightness caps at 255") << 2 << qRgb(240, 100, 0) << QPoint(3, 3) << qRgb(255, 132, 32);
        QTest::newRow("3 crease: column 0 stays") << 3 << grey << QPoint(0, 4) << grey;
        QTest::newRow("4 darkness 10 gives 22") << 4 << qRgb(10, 100, 32) << QPoint(3, 3) << qRgb(22, 68, 0);
        QTest::newRow("5 diffuse of uniform") << 5 << grey << QPoint(8, 8) << grey;
        QTest::newRow("6 emboss gives 128") << 6 << grey << QPoint(4, 4) << qRgb(128, 128, 128);
        QTest::newRow("6 emboss last column unchanged") << 6 << grey << QPoint(19, 4) << grey;
        QTest::newRow("7 gray black and white") << 7 << qRgb(100, 150, 200) << QPoint(2, 2) << qRgb(109, 109, 109);
        QTest::newRow("8 grayscale of white") << 8 << qRgb(255, 255, 255) << QPoint(2, 2) << qRgb(245, 245, 245);
        QTest::newRow("9 nothing") << 9 << qRgb(1, 2, 3) << QPoint(2, 2) << qRgb(1, 2, 3);
        QTest::newRow("11 sharpen uniform") << 11 << grey << QPoint(5, 5) << grey;
        QTest::newRow("12 snow uniform") << 12 << grey << QPoint(5, 5) << grey;
        QTest::newRow("13 wave of uniform") << 13 << grey << QPoint(5, 5) << grey;
        QTest::newRow("99 nothing") << 99 << qRgb(1, 2, 3) << QPoint(2, 2) << qRgb(1, 2, 3);
    }
    void uniformPicture()
    {
        QFETCH(int, code);
        QFETCH(QRgb, ground);
        QFETCH(QPoint, at);
        QFETCH(QRgb, expected);
        FixedSeed seed(3);
        const platform::RandomSource::Install use(seed);
        QImage img = solid(20, 20, ground);
        whole(code, img);
        QCOMPARE(img.pixel(at), expected);
    }

    void neighbourFilters()
    {
        // Sharpen and Snow: c + T (c - upper-left).
        for (int code : {11, 12}) {
            QImage img = solid(20, 20, qRgb(50, 50, 50));
            img.setPixel(5, 5, qRgb(100, 60, 50));
            whole(code, img);
            QCOMPARE(img.pixel(5, 5), code == 11 ? qRgb(125, 65, 50) : qRgb(255, 255, 50));
            QCOMPARE(img.pixel(0, 0), qRgb(50, 50, 50));
        }
        // Emboss: |-128 + c - lower-right|.
        QImage e = solid(20, 20, qRgb(100, 100, 100));
        e.setPixel(6, 6, qRgb(20, 100, 240));
        whole(6, e);
        QCOMPARE(e.pixel(5, 5), qRgb(48, 128, 255)); // 268 taken as 255
        // Wave: the column x moves down by 4 sin(x).
        const QImage src = distinct(20, 20);
        QImage w = src;
        whole(13, w);
        QCOMPARE(w.pixel(1, 3), src.pixel(1, 0)); // round(4 sin 1) = 3
        QCOMPARE(w.pixel(0, 7), src.pixel(0, 7));
    }

    void diffuseTakesNeighbours()
    {
        FixedSeed seed(11);
        const platform::RandomSource::Install use(seed);
        const QImage src = distinct(20, 20);
        QImage img = src;
        whole(5, img);
        QVERIFY(img != src);
        for (int x = 2; x <= 16; ++x)
            for (int y = 2; y <= 16; ++y) {
                const QRgb c = img.pixel(x, y);
                bool red = false, green = false, blue = false;
                for (int o = -2; o <= 2; ++o) {
                    red |= qRed(src.pixel(x, y + o)) == qRed(c);
                    green |= qGreen(src.pixel(x + o, y)) == qGreen(c);
                    for (int o2 = -2; o2 <= 2; ++o2)
                        blue |= qBlue(src.pixel(x + o2, y + o)) == qBlue(c);
                }
                QVERIFY(red && green && blue);
            }
        QCOMPARE(img.pixel(0, 0), src.pixel(0, 0));
        QCOMPARE(img.pixel(19, 19), src.pixel(19, 19));
    }

    void smallCallsAndBounds()
    {
        QImage img = solid(20, 20, qRgb(100, 100, 100));
        int32_t l = 5, t = 5, r = 5, b = 5;
        Filter(2, img, l, t, r, b); // small: +2
        QCOMPARE(img.pixel(5, 5), qRgb(102, 102, 102));
        QCOMPARE(img.pixel(6, 5), qRgb(100, 100, 100));
        l = t = r = b = -1;
        Filter(4, img, l, t, r, b);
        QCOMPARE(QList<int>({l, t, r, b}), QList<int>({0, 0, 19, 19}));
        // Bounds outside the picture are kept inside it.
        l = -5, t = -5, r = 50, b = 50;
        Filter(8, img, l, t, r, b);
        QCOMPARE(img.pixel(19, 19), qRgb(65, 65, 65)); // 0.32 * 204 rounded
        int32_t red, green, blue;
        SplitRGB(-1, red, green, blue);
        QCOMPARE(QList<int>({red, green, blue}), QList<int>({-1, 0, 0}));
        SplitRGB(1 + 256 * 2 + 65536 * 3, red, green, blue);
        QCOMPARE(QList<int>({red, green, blue}), QList<int>({1, 2, 3}));
    }

    void progressOnlyForLargeCalls()
    {
        QList<int> modes;
        QImage img = solid(30, 30, qRgb(1, 1, 1));
        int32_t l = -1, t = -1, r = -1, b = -1;
        Filter(1, img, l, t, r, b, [&](int32_t mode, int16_t pct) {
            modes << mode;
            QVERIFY(pct >= 0 && pct <= 100);
        });
        QVERIFY(modes.contains(4) && modes.contains(5));
        modes.clear();
        l = t = 2;
        r = b = 4;
        Filter(1, img, l, t, r, b, [&](int32_t mode, int16_t) { modes << mode; });
        QVERIFY(modes.isEmpty());
    }

    // --- Through the editor ------------------------------------------------------------

    void replaceColoursByMenu()
    {
        frmPaint f;
        QImage pic = solid(20, 20, qRgb(255, 255, 255));
        pic.setPixel(3, 3, qRgb(0, 0, 0));
        pic.setPixel(4, 4, qRgb(0, 0, 1));
        f.setCanvasPicture(pic);
        f.tools().m_FillColor = 0x00FF00; // green
        f.findChild<QAction*>(QStringLiteral("mnuReplaceColors"))->trigger();
        QCOMPARE(f.canvasPicture().pixel(3, 3), qRgb(0, 255, 0));
        QCOMPARE(f.canvasPicture().pixel(4, 4), qRgb(0, 0, 1));
        QCOMPARE(f.canvasPicture().pixel(5, 5), qRgb(255, 255, 255));
        QCOMPARE(f.document().ring().index(), int16_t(1));
        QVERIFY(f.isModified());
        QCOMPARE(f.panelText(1), QStringLiteral("Filtering... (100% complete)"));
    }

    void menuItemsWithoutFilter()
    {
        frmPaint f;
        const QImage pic = distinct(20, 20);
        f.setCanvasPicture(pic);
        f.findChild<QAction*>(QStringLiteral("mnuCrease"))->trigger();
        QCOMPARE(f.canvasPicture(), pic);
        QCOMPARE(f.document().ring().index(), int16_t(0));
        f.findChild<QAction*>(QStringLiteral("mnuInvertColors"))->trigger();
        QCOMPARE(f.canvasPicture().pixel(0, 0), qRgb(255 - 10, 255 - 20, 255));
    }

    void filterBrush()
    {
        frmPaint f;
        f.setCanvasPicture(solid(20, 20, qRgb(100, 100, 100)));
        f.chooseTool(14);
        f.picPaint_MouseDown(1, 0, 5, 5);
        f.picPaint_MouseUp(1, 0, 5, 5);
        QCOMPARE(f.canvasPicture().pixel(5, 5), qRgb(102, 102, 102));
        QCOMPARE(f.canvasPicture().pixel(4, 5), qRgb(100, 100, 100));
        QCOMPARE(f.canvasPicture().pixel(6, 6), qRgb(100, 100, 100));
        QCOMPARE(f.document().ring().index(), int16_t(1));
        // Off the picture to the upper left: nothing.
        f.picPaint_MouseDown(1, 0, -3, -3);
        f.picPaint_MouseUp(1, 0, -3, -3);
        QCOMPARE(f.canvasPicture().pixel(0, 0), qRgb(100, 100, 100));
    }
};

QTEST_MAIN(TestPixelFilters)
#include "test_pixel_filters.moc"
