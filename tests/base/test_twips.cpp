#include "base/Twips.h"

#include <QtTest>

// Each conversion rounds as its callers always did: fractions and negative
// twips show where they part.
class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("nearest");
        QTest::addColumn<int>("truncated");
        QTest::addColumn<int>("floor");
        QTest::newRow("whole") << 1080 << 72 << 72 << 72;
        QTest::newRow("two thirds") << 7840 << 523 << 522 << 522;
        QTest::newRow("over a half") << 8 << 1 << 0 << 0;
        QTest::newRow("under a half") << 22 << 1 << 1 << 1;
        QTest::newRow("zero") << 0 << 0 << 0 << 0;
        QTest::newRow("minus one") << -1 << 0 << 0 << -1;
        QTest::newRow("minus two thirds") << -10 << -1 << 0 << -1;
        QTest::newRow("minus whole") << -30 << -2 << -2 << -2;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(int, nearest);
        QFETCH(int, truncated);
        QFETCH(int, floor);
        QCOMPARE(TwipsToPixels(twips), nearest);
        QCOMPARE(TwipsToPixelsTruncated(twips), truncated);
        QCOMPARE(TwipsToPixelsFloor(twips), floor);
    }

    void pixelsToTwips()
    {
        QCOMPARE(PixelsToTwips(48), 720);
        QCOMPARE(PixelsToTwips(-2), -30);
        QCOMPARE(FloorPixelsToTwips(10.99), 150);
        QCOMPARE(FloorPixelsToTwips(-0.5), -15);
    }
};

QTEST_MAIN(TestTwips)
#include "test_twips.moc"
