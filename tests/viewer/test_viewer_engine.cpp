// The viewer's picture engine: tools, rubber bands and the snapshot ring.

#include "base/VbColor.h"
#include "viewer/PictureEngine.h"

#include <QtTest>

using viewer::PictureEngine;

namespace {
constexpr int T = viewer::kTwipsPerPixel;

QImage grey(int w = 40, int h = 30)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(100, 150, 200));
    return img;
}

// Pixels that differ from the grey background.
QSet<QPair<int, int>> changed(const QImage& img)
{
    QSet<QPair<int, int>> out;
    const QRgb bg = QColor(100, 150, 200).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != bg)
                out.insert({x, y});
    return out;
}

// Marks the picture with a number so snapshots can be told apart.
void mark(PictureEngine& e, int n)
{
    QImage img = e.image();
    img.setPixel(0, 0, qRgb(n, n, n));
    e.setImage(img);
}
int markOf(const PictureEngine& e)
{
    return qRed(e.image().pixel(0, 0));
}
} // namespace

class TestViewerEngine : public QObject {
    Q_OBJECT
private slots:
    void colours();
    void transparentShowsWhite();
    void boxPixels();
    void linePixels();
    void rubberBandsLeaveNoTrace();
    void textLines();
    void undoSteps_data();
    void undoSteps();
    void newSnapshotCutsRedo();
};

void TestViewerEngine::colours()
{
    const auto& p = viewer::paletteColors();
    QCOMPARE(p[0], 0);
    QCOMPARE(p[1], 128 * 65536); // blue
    QCOMPARE(p[4], 128);         // red
    QCOMPARE(p[7], 192 + 192 * 256 + 192 * 65536);
    QCOMPARE(p[15], 0xFFFFFF);
    QCOMPARE(colorFromVb(255), QColor(255, 0, 0));
    QCOMPARE(colorFromVb(65280), QColor(0, 255, 0));
    QCOMPARE(vbFromColor(QColor(0, 0, 255)), 16711680);
}

void TestViewerEngine::transparentShowsWhite()
{
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    img.setPixel(1, 1, qRgba(255, 0, 0, 255));
    PictureEngine e;
    e.setImage(img);
    QCOMPARE(e.image().format(), QImage::Format_RGB32);
    QCOMPARE(e.image().pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(e.image().pixel(1, 1), qRgb(255, 0, 0));
}

void TestViewerEngine::boxPixels()
{
    PictureEngine e;
    e.setImage(grey());
    // Dragged from the bottom-right to the top-left corner.
    e.beginShape(20 * T, 15 * T);
    e.DrawBox(5 * T, 3 * T, 255, true);
    const QImage img = e.image();
    const QRgb red = qRgb(255, 0, 0);
    QSet<QPair<int, int>> expected;
    for (int x = 5; x <= 20; ++x) {
        expected.insert({x, 3});
        expected.insert({x, 15});
    }
    for (int y = 3; y <= 15; ++y) {
        expected.insert({5, y});
        expected.insert({20, y});
    }
    QCOMPARE(changed(img), expected);
    for (const auto& p : expected)
        QCOMPARE(img.pixel(p.first, p.second), red);
}

void TestViewerEngine::linePixels()
{
    PictureEngine e;
    e.setImage(grey());
    e.beginShape(2 * T, 4 * T);
    e.DrawLine(12 * T + 7, 4 * T + 14, 65280, true); // twips inside pixel (12, 4)
    QSet<QPair<int, int>> expected;
    for (int x = 2; x <= 12; ++x)
        expected.insert({x, 4});
    QCOMPARE(changed(e.image()), expected);
    QCOMPARE(e.image().pixel(7, 4), qRgb(0, 255, 0));

    // A diagonal line joins both ends.
    e.setImage(grey());
    e.beginShape(0, 0);
    e.DrawLine(9 * T, 9 * T, 0, true);
    const auto d = changed(e.image());
    QCOMPARE(d.size(), 10);
    for (int i = 0; i <= 9; ++i)
        QVERIFY(d.contains({i, i}));
}

void TestViewerEngine::rubberBandsLeaveNoTrace()
{
    for (int shape = 0; shape < 2; ++shape) {
        PictureEngine e;
        e.setImage(grey());
        e.beginShape(3 * T, 3 * T);
        const int path[][2] = {{30, 20}, {10, 25}, {35, 5}, {8, 8}};
        for (const auto& p : path) {
            if (shape == 0)
                e.DrawBox(p[0] * T, p[1] * T, 255, false);
            else
                e.DrawLine(p[0] * T, p[1] * T, 255, false);
            QVERIFY(e.m_RubberShown);
            QVERIFY(!changed(e.image()).isEmpty());
        }
        // The final shape is the only thing left on the picture.
        PictureEngine ref;
        ref.setImage(grey());
        ref.beginShape(3 * T, 3 * T);
        if (shape == 0) {
            e.DrawBox(20 * T, 12 * T, 255, true);
            ref.DrawBox(20 * T, 12 * T, 255, true);
        } else {
            e.DrawLine(20 * T, 12 * T, 255, true);
            ref.DrawLine(20 * T, 12 * T, 255, true);
        }
        QVERIFY(!e.m_RubberShown);
        QCOMPARE(e.image(), ref.image());
        QCOMPARE(e.m_LastX, 20 * T);
        QCOMPARE(e.m_LastY, 12 * T);
    }
}

void TestViewerEngine::textLines()
{
    PictureEngine e;
    e.setImage(grey(200, 80));
    e.drawTextLines(10 * T, 5 * T, 0, QStringLiteral("Hello\r\nWorld\r\nThree"));
    const auto px = changed(e.image());
    QVERIFY(!px.isEmpty());
    // Three bands of text, 210 twips (14 pixels) apart, starting at y 5.
    int minY = 1000, maxY = 0, minX = 1000;
    QSet<int> bands;
    for (const auto& p : px) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
        minX = std::min(minX, p.first);
        bands.insert((p.second - 5) / 14);
    }
    QVERIFY(minY >= 5);
    QVERIFY(minX >= 10);
    QVERIFY(maxY < 5 + 3 * 14);
    QCOMPARE(bands, (QSet<int>{0, 1, 2}));
}

void TestViewerEngine::undoSteps_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("oldestReached"); // mark shown after the last undo
    QTest::newRow("1 action") << 1 << 1 << 0;
    QTest::newRow("8 actions") << 8 << 8 << 0;
    QTest::newRow("9 actions") << 9 << 8 << 1;
    QTest::newRow("15 actions") << 15 << 8 << 7;
}

void TestViewerEngine::undoSteps()
{
    QFETCH(int, actions);
    QFETCH(int, steps);
    QFETCH(int, oldestReached);

    PictureEngine e;
    e.setImage(grey());
    mark(e, 200);         // the picture shown before
    e.ResetImageBuffer(); // a file-list click
    mark(e, 0);           // the loaded picture
    e.SetImageBuffer();
    QVERIFY(!e.undoEnabled());
    for (int i = 1; i <= actions; ++i) {
        mark(e, i);
        e.SetImageBuffer();
        e.setUndoEnabled(true);
    }
    int n = 0;
    while (e.undoEnabled() && n < 20) {
        e.UndoImage();
        ++n;
        QCOMPARE(markOf(e), actions - n);
        QVERIFY(e.redoEnabled());
    }
    QCOMPARE(n, steps);
    QCOMPARE(markOf(e), oldestReached);
    // Redo walks forward to the newest snapshot again.
    int r = 0;
    while (e.redoEnabled() && r < 20) {
        e.RedoImage();
        ++r;
    }
    QCOMPARE(r, steps);
    QCOMPARE(markOf(e), actions);
    QVERIFY(e.undoEnabled());
}

void TestViewerEngine::newSnapshotCutsRedo()
{
    PictureEngine e;
    e.setImage(grey());
    e.ResetImageBuffer();
    e.SetImageBuffer();
    for (int i = 1; i <= 3; ++i) {
        mark(e, i);
        e.SetImageBuffer();
    }
    e.UndoImage();
    e.UndoImage();
    QCOMPARE(markOf(e), 1);
    mark(e, 50);
    e.SetImageBuffer();
    QVERIFY(!e.redoEnabled());
    e.RedoImage();
    QCOMPARE(markOf(e), 50);
    e.UndoImage();
    QCOMPARE(markOf(e), 1);
}

QTEST_MAIN(TestViewerEngine)
#include "test_viewer_engine.moc"
