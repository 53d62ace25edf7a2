#include "imaging/PaintCanvas.h"
#include "imaging/PaintForm.h"
#include "imaging/PaintSurface.h"
#include "imaging/PaintTools.h"
#include "imaging/frmPaint.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using imaging::PaintSurface;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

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
            img.setPixel(x, y, qRgb(10 + x * 7, 20 + y * 9, 200 - x * 3 - y * 5));
    return img;
}

QAction* act(frmPaint& f, const QString& name)
{
    auto* a = f.findChild<QAction*>(name);
    if (!a)
        qFatal("no action %s", qPrintable(name));
    return a;
}

using Points = QList<QPoint>;

// Press, moves and release with the left button.
void drag(frmPaint& f, QPoint from, const Points& moves, QPoint to, int16_t shift = 0)
{
    f.picPaint_MouseDown(1, shift, from.x(), from.y());
    for (QPoint m : moves)
        f.picPaint_MouseMove(1, shift, m.x(), m.y());
    f.picPaint_MouseUp(1, shift, to.x(), to.y());
}

} // namespace

class TestPaintTools : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A form with a white picture of the given size and the given tool.
    std::unique_ptr<frmPaint> form(int w, int h, int tool)
    {
        auto f = std::make_unique<frmPaint>();
        f->setCanvasPicture(solid(w, h, kWhite));
        f->mnuNew_Click(); // the undo ring starts from this picture
        f->chooseTool(tool);
        return f;
    }
    int slotIndex(frmPaint& f) { return f.document().ring().index(); }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        UnloadPaintForm();
        env.reset();
    }

    // Shapes dragged through detours end exactly as the shape drawn once.
    void rubberBandShapes_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<Points>("moves");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("shift");
        QTest::addColumn<Points>("black");
        QTest::addColumn<Points>("white");
        QTest::newRow("line") << 5 << QPoint(2, 2) << Points{{8, 8}, {30, 3}, {12, 4}} << QPoint(12, 4) << 0
                              << Points{{2, 2}, {7, 3}, {12, 4}} << Points{{8, 8}, {5, 5}, {20, 3}};
        QTest::newRow("line, Ctrl: horizontal")
            << 5 << QPoint(2, 2) << Points{{12, 5}} << QPoint(12, 5) << 2 << Points{{2, 2}, {12, 2}} << Points{{12, 5}};
        QTest::newRow("line, Ctrl, dx = dy: vertical")
            << 5 << QPoint(2, 2) << Points{} << QPoint(8, 8) << 2 << Points{{2, 8}, {2, 5}} << Points{{8, 8}, {5, 5}};
        QTest::newRow("line, Shift: 45 degrees") << 5 << QPoint(2, 2) << Points{{12, 5}} << QPoint(12, 5) << 1
                                                 << Points{{4, 4}, {5, 5}} << Points{{12, 5}, {8, 4}};
        QTest::newRow("line, Shift+Ctrl: free")
            << 5 << QPoint(2, 2) << Points{} << QPoint(12, 2) << 3 << Points{{12, 2}} << Points{};
        QTest::newRow("rectangle") << 6 << QPoint(2, 2) << Points{{20, 20}, {9, 7}} << QPoint(9, 7) << 0
                                   << Points{{2, 2}, {9, 2}, {2, 7}, {9, 7}, {5, 7}}
                                   << Points{{5, 5}, {20, 20}, {10, 8}};
        QTest::newRow("rectangle, Shift: square")
            << 6 << QPoint(2, 2) << Points{} << QPoint(9, 20) << 1 << Points{{9, 9}, {2, 9}} << Points{{9, 20}, {5, 5}};
        QTest::newRow("rectangle, Ctrl: no constraint")
            << 6 << QPoint(2, 2) << Points{} << QPoint(9, 5) << 2 << Points{{9, 5}} << Points{};
        QTest::newRow("ellipse") << 7 << QPoint(10, 10) << Points{{30, 30}} << QPoint(20, 16) << 0
                                 << Points{{15, 10}, {15, 16}, {10, 13}, {20, 13}}
                                 << Points{{15, 13}, {10, 10}, {25, 25}};
        QTest::newRow("arrow down") << 9 << QPoint(10, 2) << Points{{30, 30}} << QPoint(10, 20) << 0
                                    << Points{{10, 10}, {10, 20}, {17, 13}, {3, 13}} << Points{{10, 27}, {20, 20}};
        QTest::newRow("arrow up") << 9 << QPoint(10, 20) << Points{} << QPoint(10, 2) << 0 << Points{{17, 9}, {3, 9}}
                                  << Points{{17, 13}};
        QTest::newRow("rounded rectangle")
            << 11 << QPoint(2, 2) << Points{{25, 25}} << QPoint(20, 15) << 0
            << Points{{11, 2}, {2, 8}, {20, 8}, {11, 15}} << Points{{2, 2}, {20, 15}, {11, 8}};
    }
    void rubberBandShapes()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, from);
        QFETCH(Points, moves);
        QFETCH(QPoint, to);
        QFETCH(int, shift);
        QFETCH(Points, black);
        QFETCH(Points, white);
        auto f = form(40, 40, tool);
        const int before = slotIndex(*f);
        drag(*f, from, moves, to, int16_t(shift));
        const QImage& pic = f->canvasPicture();
        for (QPoint p : black)
            QVERIFY2(pic.pixel(p) == kBlack, qPrintable(QStringLiteral("black at %1,%2").arg(p.x()).arg(p.y())));
        for (QPoint p : white)
            QVERIFY2(pic.pixel(p) == kWhite, qPrintable(QStringLiteral("white at %1,%2").arg(p.x()).arg(p.y())));
        // Only black and white: no XOR remnants of the rubber band.
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                QVERIFY(pic.pixel(x, y) == kBlack || pic.pixel(x, y) == kWhite);
        QCOMPARE(slotIndex(*f), before + 1);
        QVERIFY(f->isModified());
        QVERIFY(!f->m_ButtonDown);
    }

    void emptyShapesStillSnapshot_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("rectangle on its start") << 6 << QPoint(5, 5);
        QTest::newRow("ellipse on the start's x") << 7 << QPoint(5, 15);
    }
    void emptyShapesStillSnapshot()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, to);
        auto f = form(30, 30, tool);
        drag(*f, QPoint(5, 5), {{12, 12}}, to);
        QCOMPARE(f->canvasPicture(), solid(30, 30, kWhite));
        QCOMPARE(slotIndex(*f), 1);
    }

    void freehandTools_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QRgb>("ground");
        QTest::addColumn<Points>("path");
        QTest::addColumn<Points>("changed");
        QTest::addColumn<Points>("kept");
        QTest::newRow("pencil") << 4 << kWhite << Points{{5, 5}, {10, 5}, {10, 9}} << Points{{5, 5}, {7, 5}, {10, 7}}
                                << Points{{5, 6}, {11, 9}};
        QTest::newRow("eraser: square above and right")
            << 2 << kBlack << Points{{5, 10}} << Points{{5, 10}, {6, 9}, {5, 9}, {6, 10}}
            << Points{{4, 10}, {5, 11}, {7, 8}};
        QTest::newRow("brush shape 0: square 7 wide")
            << 16 << kWhite << Points{{10, 10}} << Points{{7, 7}, {13, 13}, {10, 10}} << Points{{6, 10}, {14, 14}};
    }
    void freehandTools()
    {
        QFETCH(int, tool);
        QFETCH(QRgb, ground);
        QFETCH(Points, path);
        QFETCH(Points, changed);
        QFETCH(Points, kept);
        auto f = form(30, 30, tool);
        f->setCanvasPicture(solid(30, 30, ground));
        drag(*f, path.first(), path.mid(1), path.last());
        for (QPoint p : changed)
            QVERIFY2(f->canvasPicture().pixel(p) != ground, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (QPoint p : kept)
            QVERIFY2(f->canvasPicture().pixel(p) == ground, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(slotIndex(*f), 1);
    }

    void airBrushSpraysInsideItsSquare()
    {
        FixedSeed seed(7);
        const platform::RandomSource::Install use(seed);
        auto f = form(30, 30, 10);
        f->tools().m_ForeColor = 0x0000FF; // red
        drag(*f, QPoint(10, 10), {}, QPoint(10, 10));
        int red = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const QRgb c = f->canvasPicture().pixel(x, y);
                if (c == kWhite)
                    continue;
                QCOMPARE(c, qRgb(255, 0, 0));
                QVERIFY(x >= 8 && x <= 12 && y >= 8 && y <= 12);
                ++red;
            }
        QVERIFY(red >= 1 && red <= 4);
    }

    void fillTool_data()
    {
        QTest::addColumn<int>("fillStyle");
        QTest::addColumn<bool>("whole");
        QTest::newRow("solid") << 0 << true;
        QTest::newRow("horizontal lines") << 2 << false;
        QTest::newRow("cross") << 6 << false;
    }
    void fillTool()
    {
        QFETCH(int, fillStyle);
        QFETCH(bool, whole);
        auto f = form(30, 30, 3);
        // A black box outline with white inside and outside.
        PaintSurface s(&f->picture());
        s.Box(5, 5, 24, 24, 0, false);
        f->mnuFS_Click(int16_t(fillStyle));
        f->tools().m_ForeColor = 0xFF0000; // blue
        drag(*f, QPoint(10, 10), {}, QPoint(10, 10));
        int blue = 0, white = 0;
        for (int y = 6; y <= 23; ++y)
            for (int x = 6; x <= 23; ++x) {
                const QRgb c = f->canvasPicture().pixel(x, y);
                blue += c == qRgb(0, 0, 255);
                white += c == kWhite;
            }
        QCOMPARE(blue + white, 18 * 18);
        if (whole)
            QCOMPARE(blue, 18 * 18);
        else
            QVERIFY(blue > 0 && white > 0);
        QCOMPARE(f->canvasPicture().pixel(2, 2), kWhite); // outside the border
        QCOMPARE(f->canvasPicture().pixel(5, 5), kBlack);
    }

    void pickColor()
    {
        auto f = form(10, 10, 1);
        f->picture().setPixel(3, 3, qRgb(1, 2, 3));
        f->picture().setPixel(4, 4, qRgb(9, 8, 7));
        f->picPaint_MouseDown(2, 0, 4, 4);
        f->picPaint_MouseUp(2, 0, 4, 4);
        QCOMPARE(f->fillColor(), 9 + 256 * 8 + 65536 * 7);
        QCOMPARE(slotIndex(*f), 0); // a right click takes no snapshot
        drag(*f, QPoint(3, 3), {}, QPoint(3, 3));
        QCOMPARE(f->foreColor(), 1 + 256 * 2 + 65536 * 3);
        QCOMPARE(slotIndex(*f), 1);
    }

    void polygonClosesOnDoubleClickOrEnter_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("double-click") << false;
        QTest::newRow("Enter") << true;
    }
    void polygonClosesOnDoubleClickOrEnter()
    {
        QFETCH(bool, enter);
        auto f = form(30, 30, 12);
        drag(*f, QPoint(2, 2), {{20, 20}, {12, 2}}, QPoint(12, 2));
        drag(*f, QPoint(12, 12), {}, QPoint(12, 12));
        QVERIFY(f->m_PolygonOpen);
        QCOMPARE(slotIndex(*f), 0);
        if (enter)
            f->picPaint_KeyUp(13, 0);
        else
            f->picPaint_DblClick();
        QVERIFY(!f->m_PolygonOpen);
        QCOMPARE(slotIndex(*f), 1);
        const QImage& pic = f->canvasPicture();
        for (QPoint p : {QPoint(7, 2), QPoint(12, 7), QPoint(7, 7)})
            QCOMPARE(pic.pixel(p), kBlack);
        for (QPoint p : {QPoint(10, 5), QPoint(16, 16), QPoint(20, 20)})
            QCOMPARE(pic.pixel(p), kWhite);
    }

    void openPolygonShowsItsVertices_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<Points>("clicks");
        QTest::addColumn<Points>("black");
        QTest::addColumn<Points>("white");
        // Each edge is dragged there from the last vertex, the pointer passing (20, 20).
        QTest::newRow("right angle, dragged")
            << 30 << true << Points{{2, 2}, {12, 2}, {12, 12}} << Points{{2, 2}, {7, 2}, {12, 2}, {12, 7}, {12, 12}}
            << Points{{20, 20}, {12, 16}, {7, 7}};
        QTest::newRow("vertical edge into a shallow diagonal")
            << 160 << false << Points{{20, 20}, {120, 20}, {120, 120}, {40, 150}}
            << Points{{20, 20}, {120, 20}, {120, 70}, {120, 120}, {40, 150}} << Points{{70, 70}, {30, 150}};
    }
    void openPolygonShowsItsVertices()
    {
        QFETCH(int, size);
        QFETCH(bool, dragged);
        QFETCH(Points, clicks);
        QFETCH(Points, black);
        QFETCH(Points, white);
        auto f = form(size, size, 12);
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            if (!dragged)
                drag(*f, clicks[i], {}, clicks[i]);
            else if (i > 0)
                drag(*f, clicks[i - 1], {{20, 20}, clicks[i]}, clicks[i]); // follows the pointer
        }
        QVERIFY(f->m_PolygonOpen);
        const QImage& pic = f->canvasPicture();
        for (QPoint p : black)
            QVERIFY2(pic.pixel(p) == kBlack, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (QPoint p : white)
            QCOMPARE(pic.pixel(p), kWhite);
    }

    void curveIsPlacedMovedAndFixed()
    {
        auto f = form(140, 140, 13);
        drag(*f, QPoint(60, 60), {}, QPoint(60, 60));
        QVERIFY(f->m_CurveHandlesShown);
        QCOMPARE(f->tools().m_Bezier[0], QPoint(10, 10));
        QCOMPARE(f->tools().m_Bezier[3], QPoint(110, 110));
        // Dragging moves the whole curve by the pointer's way.
        drag(*f, QPoint(60, 60), {{65, 63}}, QPoint(65, 63));
        QCOMPARE(f->tools().m_Bezier[0], QPoint(15, 13));
        QCOMPARE(slotIndex(*f), 0);
        f->picPaint_DblClick();
        QVERIFY(!f->m_CurveHandlesShown);
        QCOMPARE(slotIndex(*f), 1);
        const QImage& pic = f->canvasPicture();
        QCOMPARE(pic.pixel(17, 15), kBlack);   // handle 0's centre
        QCOMPARE(pic.pixel(117, 115), kBlack); // handle 3's centre
        QCOMPARE(pic.pixel(12, 10), kWhite);   // where it was placed first
    }

    void primitives()
    {
        auto f = form(40, 40, 5);
        imaging::PaintTools& t = f->tools();
        t.m_DragStartX = 10;
        t.m_DragStartY = 10;
        t.ConstrainEndPoint(20, 10, 1, false); // Shift on the start's row
        QCOMPARE(QPoint(t.m_DragEndX, t.m_DragEndY), QPoint(10, 10));
        t.ConstrainEndPoint(10, 30, 1, false); // on its column
        QCOMPARE(QPoint(t.m_DragEndX, t.m_DragEndY), QPoint(10, 10));
        t.ConstrainEndPoint(4, 7, 1, true);
        QCOMPARE(QPoint(t.m_DragEndX, t.m_DragEndY), QPoint(7, 7));
        t.ConstrainEndPoint(15, 15, 2, true); // Ctrl, dx = dy: vertical
        QCOMPARE(QPoint(t.m_DragEndX, t.m_DragEndY), QPoint(10, 15));
        t.ConstrainEndPoint(15, 15, 2, false);
        QCOMPARE(QPoint(t.m_DragEndX, t.m_DragEndY), QPoint(15, 15));

        QPoint h1, h2;
        imaging::PaintTools::ArrowHead(5, 5, 5, 5, h1, h2);
        QCOMPARE(h1, QPoint(5, 5));
        QCOMPARE(h2, QPoint(5, 5));
        imaging::PaintTools::ArrowHead(0, 0, 20, 0, h1, h2);
        QCOMPARE(h1, QPoint(13, -7));
        QCOMPARE(h2, QPoint(13, 7));

        const QImage before = f->canvasPicture();
        t.canvas().DrawWidth = 3;
        t.DrawBrushShape(10, 20, 20);
        QCOMPARE(t.canvas().DrawWidth, int16_t(3));
        QCOMPARE(f->canvasPicture(), before);
        t.m_PolygonPoints.assign(1, QPoint(3, 3));
        t.DrawPolygon(false, false);
        QCOMPARE(f->canvasPicture(), before);
        // Two XOR draws of an open polygon restore the picture.
        t.m_PolygonPoints = {QPoint(2, 2), QPoint(30, 4), QPoint(12, 30), QPoint(35, 35)};
        t.canvas().DrawMode = imaging::kDrawXorPen;
        t.canvas().ForeColor = 0xFFFFFF;
        t.DrawPolygon(false, false);
        QVERIFY(f->canvasPicture() != before);
        t.DrawPolygon(false, false);
        QCOMPARE(f->canvasPicture(), before);
    }

    void brushShapes_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<Points>("black");
        QTest::addColumn<Points>("white");
        QTest::newRow("0 square") << 0 << Points{{7, 7}, {10, 10}, {13, 13}} << Points{{6, 6}, {14, 14}};
        QTest::newRow("2 square outline") << 2 << Points{{7, 7}, {13, 10}} << Points{{10, 10}};
        QTest::newRow("3 circle outline") << 3 << Points{{10, 7}, {13, 10}} << Points{{10, 10}};
        QTest::newRow("4 plus") << 4 << Points{{7, 10}, {10, 7}} << Points{{7, 7}};
        QTest::newRow("5 cross") << 5 << Points{{7, 13}, {13, 13}} << Points{{10, 7}};
        QTest::newRow("6 rising") << 6 << Points{{7, 13}, {13, 7}} << Points{{7, 7}};
        QTest::newRow("7 falling") << 7 << Points{{7, 7}, {13, 13}} << Points{{7, 13}};
        QTest::newRow("8 horizontal") << 8 << Points{{7, 10}, {13, 10}} << Points{{10, 7}};
        QTest::newRow("9 vertical") << 9 << Points{{10, 7}, {10, 13}} << Points{{7, 10}};
    }
    void brushShapes()
    {
        QFETCH(int, shape);
        QFETCH(Points, black);
        QFETCH(Points, white);
        auto f = form(30, 30, 16);
        f->m_BrushShape = shape;
        drag(*f, QPoint(10, 10), {}, QPoint(10, 10));
        for (QPoint p : black)
            QVERIFY2(f->canvasPicture().pixel(p) == kBlack, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (QPoint p : white)
            QVERIFY2(f->canvasPicture().pixel(p) == kWhite, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }

    void zoomTool()
    {
        auto f = form(40, 40, 15);
        drag(*f, QPoint(10, 10), {}, QPoint(10, 10));
        QCOMPARE(f->zoom(), 1.25f);
        QCOMPARE(slotIndex(*f), 0);
        drag(*f, QPoint(10, 10), {}, QPoint(10, 10), 2);
        QCOMPARE(f->zoom(), 1.0f);
        drag(*f, QPoint(10, 10), {}, QPoint(10, 10), 2);
        QVERIFY(f->zoom() < 1.0f);
        // A big picture refuses to zoom in.
        auto g = form(3000, 20, 15);
        drag(*g, QPoint(10, 10), {}, QPoint(10, 10));
        QCOMPARE(g->zoom(), 1.0f);
    }

    // The canvas's own mouse events: pixels of the picture inside the border.
    void mouseOnTheWidgets()
    {
        auto f = form(60, 60, 5);
        f->show();
        QWidget* canvas = f->findChild<QWidget*>(QStringLiteral("picPaint"));
        QVERIFY(canvas);
        const QPoint b(2, 2); // the border
        QTest::mousePress(canvas, Qt::LeftButton, {}, b + QPoint(5, 5));
        QTest::mouseMove(canvas, b + QPoint(25, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(b + QPoint(25, 5)), canvas->mapToGlobal(QPointF(b + QPoint(25, 5))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, b + QPoint(25, 5));
        QCOMPARE(f->canvasPicture().pixel(5, 5), kBlack);
        QCOMPARE(f->canvasPicture().pixel(15, 5), kBlack);
        QCOMPARE(f->canvasPicture().pixel(25, 5), kBlack);
        QCOMPARE(f->canvasPicture().pixel(15, 6), kWhite);
        // A selection dragged by its own widget.
        f->chooseTool(0);
        QTest::mousePress(canvas, Qt::LeftButton, {}, b + QPoint(9, 19));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, b + QPoint(30, 30));
        QWidget* sel = f->findChild<QWidget*>(QStringLiteral("picSelect"));
        QVERIFY(sel && !sel->isHidden());
        QCOMPARE(sel->geometry(), QRect(b + QPoint(10, 20), QSize(20, 10)));
        QTest::mousePress(sel, Qt::LeftButton, {}, QPoint(1, 1));
        QMouseEvent selMove(QEvent::MouseMove, QPointF(11, 1), sel->mapToGlobal(QPointF(11, 1)), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sel, &selMove);
        QTest::mouseRelease(sel, Qt::LeftButton, {}, QPoint(11, 1));
        QCOMPARE(sel->geometry().topLeft(), b + QPoint(20, 20));
        f->hide();
    }

    void handScrollsAndNeedsItsCursor()
    {
        auto f = form(200, 2000, 17);
        f->resize(640, 480);
        f->Form_Resize();
        auto* bar = f->findChild<QScrollBar*>(QStringLiteral("vscPaint"));
        QVERIFY(!bar->isHidden());
        // Without the cursor file the press is abandoned with a message.
        drag(*f, QPoint(50, 100), {{50, 50}}, QPoint(50, 50));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(env->prompts().size(), 1);
        QVERIFY(env->prompts()
                    .first()
                    .value(QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("Cannot drawing using the selected tool.")));
        const QString from = QStringLiteral(PAGREX_SOURCE_DIR "/resources/Cursors");
        QDir().mkpath(env->home() + QStringLiteral("/Cursors"));
        for (const QString& name : QDir(from).entryList(QDir::Files))
            QFile::copy(from + '/' + name, env->home() + QStringLiteral("/Cursors/") + name);
        drag(*f, QPoint(50, 100), {{50, 50}}, QPoint(50, 50));
        QCOMPARE(bar->value(), 50);
        QCOMPARE(f->canvas()->y(), -500 / 15);
    }

    // --- Selection -------------------------------------------------------------------

    void selectAreaMakesSelection()
    {
        auto f = form(30, 30, 0);
        const QImage src = distinct(30, 30);
        f->setCanvasPicture(src);
        drag(*f, QPoint(2, 2), {{20, 20}, {8, 7}}, QPoint(8, 7));
        QVERIFY(f->floatingSelection());
        QCOMPARE(f->floatingSelection()->size(), QSize(5, 4));
        QCOMPARE(*f->floatingSelection(), src.copy(3, 3, 5, 4));
        QCOMPARE(f->canvasPicture(), src); // the frame is not in the picture
        QVERIFY(f->m_SelectionUntouched);
        QVERIFY(act(*f, "mnuCut")->isEnabled() && act(*f, "mnuCrop")->isEnabled());
        QCOMPARE(slotIndex(*f), 0);
    }

    void tooSmallSelection_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::newRow("click") << QPoint(5, 5);
        QTest::newRow("1 pixel thin") << QPoint(15, 6);
    }
    void tooSmallSelection()
    {
        QFETCH(QPoint, to);
        auto f = form(30, 30, 0);
        drag(*f, QPoint(2, 2), {}, QPoint(20, 20));
        QVERIFY(f->floatingSelection());
        drag(*f, QPoint(5, 5), {{12, 12}}, to);
        QVERIFY(!f->floatingSelection());
        QVERIFY(!act(*f, "mnuCut")->isEnabled() && !act(*f, "mnuDelete")->isEnabled());
        QVERIFY(!f->m_SelectionUntouched);
        QCOMPARE(f->canvasPicture(), solid(30, 30, kWhite));
    }

    void moveSelection_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("flipFirst");
        QTest::addColumn<bool>("sourceCleared");
        QTest::newRow("cut") << 0 << false << true;
        QTest::newRow("copy with Ctrl") << 2 << false << false;
        QTest::newRow("flipped first: touched") << 0 << true << false;
    }
    void moveSelection()
    {
        QFETCH(int, shift);
        QFETCH(bool, flipFirst);
        QFETCH(bool, sourceCleared);
        auto f = form(30, 30, 0);
        const QImage src = distinct(30, 30);
        f->setCanvasPicture(src);
        f->SetImageBuffer();
        drag(*f, QPoint(1, 1), {}, QPoint(6, 6)); // selection (2, 2) 4 x 4
        if (flipFirst)
            f->ImageEffect(0, 0, 0);
        const QImage lifted = *f->floatingSelection();
        f->picSelect_MouseDown(1, int16_t(shift), 1, 1);
        f->picSelect_MouseMove(1, int16_t(shift), 11, 13);
        f->picSelect_MouseMove(0, int16_t(shift), 30, 30); // no button: stays
        f->picSelect_MouseUp(1, int16_t(shift), 11, 13);
        f->picSelect_MouseMove(1, int16_t(shift), 20, 20); // drag over: stays
        QCOMPARE(f->tools().m_SelLeft, 12);
        QCOMPARE(f->tools().m_SelTop, 14);
        QCOMPARE(f->canvasPicture().copy(2, 2, 4, 4) == solid(4, 4, kWhite), sourceCleared);
        f->picPaint_DblClick(); // drop
        QVERIFY(!f->floatingSelection());
        QCOMPARE(f->canvasPicture().copy(12, 14, 4, 4), lifted);
        if (!sourceCleared && !flipFirst)
            QCOMPARE(f->canvasPicture().copy(2, 2, 4, 4), src.copy(2, 2, 4, 4));
        QVERIFY(!act(*f, "mnuCopy")->isEnabled());
        act(*f, "mnuUndo")->trigger();
        QCOMPARE(f->canvasPicture(), src);
    }

    void movedSelectionIsSavedAndAskedFor_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save") << false;
        QTest::newRow("Save As") << true;
    }
    void movedSelectionIsSavedAndAskedFor()
    {
        QFETCH(bool, saveAs);
        auto f = form(30, 30, 0);
        const QImage src = distinct(30, 30);
        f->setCanvasPicture(src);
        QVERIFY(!f->isModified());
        drag(*f, QPoint(1, 1), {}, QPoint(6, 6)); // selection (2, 2) 4 x 4
        const QImage lifted = *f->floatingSelection();
        f->picSelect_MouseDown(1, 0, 1, 1);
        f->picSelect_MouseMove(1, 0, 11, 13);
        f->picSelect_MouseUp(1, 0, 11, 13);
        QVERIFY(f->floatingSelection());
        // The move is a change: closing would ask.
        QVERIFY(f->isModified());

        const QString out = env->path(QStringLiteral("moved.bmp"));
        env->script({QStringLiteral("PATH:") + out});
        if (saveAs)
            f->mnuSaveAs_Click();
        else
            f->mnuSave_Click(); // untitled: asks for the name
        QVERIFY(!f->floatingSelection());
        QVERIFY(!f->isModified());
        const QImage saved = QImage(out).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), QSize(30, 30));
        QCOMPARE(saved.copy(12, 14, 4, 4), lifted);
        QCOMPARE(saved.copy(2, 2, 4, 4), solid(4, 4, kWhite));
    }

    void filterBrushPopupChangesNothing()
    {
        auto f = form(10, 10, 4);
        auto* popup = f->findChild<QMenu*>(QStringLiteral("mnuTFilter"));
        QVERIFY(popup);
        const QList<QAction*> items = popup->actions();
        QVERIFY(items.at(2)->isChecked());
        for (int i : {0, 2, 5}) {
            items.at(i)->trigger();
            for (int k = 0; k < items.size(); ++k)
                QCOMPARE(items.at(k)->isChecked(), k == 2);
        }
        QCOMPARE(f->tools().m_FilterBrushFilter, 2);
    }

    void dropUntouchedTakesNoSnapshot()
    {
        auto f = form(30, 30, 0);
        f->setCanvasPicture(distinct(30, 30));
        const QImage before = f->canvasPicture();
        drag(*f, QPoint(1, 1), {}, QPoint(9, 9));
        f->chooseTool(4); // another tool drops the selection
        QVERIFY(!f->floatingSelection());
        QCOMPARE(f->canvasPicture(), before);
        QCOMPARE(slotIndex(*f), 0);
        QVERIFY(!f->isModified());
    }

    void filterOnSelectionOnly()
    {
        auto f = form(30, 30, 0);
        drag(*f, QPoint(1, 1), {}, QPoint(25, 25));
        act(*f, "mnuDarkness")->trigger();
        QCOMPARE(f->floatingSelection()->pixel(0, 0), qRgb(223, 223, 223));
        QCOMPARE(f->canvasPicture(), solid(30, 30, kWhite));
        QCOMPARE(slotIndex(*f), 0);
        f->picPaint_DblClick();
        QCOMPARE(f->canvasPicture().pixel(2, 2), qRgb(223, 223, 223));
        QCOMPARE(slotIndex(*f), 1);
    }

    void deleteCutCopyCrop()
    {
        auto f = form(30, 30, 0);
        const QImage src = distinct(30, 30);
        f->setCanvasPicture(src);
        drag(*f, QPoint(1, 1), {}, QPoint(6, 6));
        act(*f, "mnuDelete")->trigger();
        QVERIFY(!f->floatingSelection());
        QCOMPARE(f->canvasPicture().copy(2, 2, 4, 4), solid(4, 4, kWhite));
        QCOMPARE(f->canvasPicture().pixel(1, 1), src.pixel(1, 1));
        QCOMPARE(f->canvasPicture().pixel(6, 6), src.pixel(6, 6));
        QCOMPARE(slotIndex(*f), 1);
        QVERIFY(!act(*f, "mnuDelete")->isEnabled());

        // Delete after a move only drops the floating picture.
        drag(*f, QPoint(9, 9), {}, QPoint(14, 14));
        const QImage lifted = *f->floatingSelection();
        f->picSelect_MouseDown(1, 0, 0, 0);
        f->picSelect_MouseMove(1, 0, 8, 0);
        f->picSelect_MouseUp(1, 0, 8, 0);
        const QImage moved = f->canvasPicture();
        f->mnuDelete_Click();
        QCOMPARE(f->canvasPicture(), moved);

        // Cut: the clipboard gets the picture, Paste is enabled and does nothing.
        drag(*f, QPoint(19, 19), {}, QPoint(24, 23));
        const QImage cut = *f->floatingSelection();
        QVERIFY(!act(*f, "mnuPaste")->isEnabled());
        act(*f, "mnuCut")->trigger();
        QCOMPARE(f->tools().m_Clipboard, cut);
        QVERIFY(act(*f, "mnuPaste")->isEnabled());
        const QImage afterCut = f->canvasPicture();
        act(*f, "mnuPaste")->trigger();
        QCOMPARE(f->canvasPicture(), afterCut);
        QCOMPARE(f->canvasPicture().copy(20, 20, 4, 3), solid(4, 3, kWhite));

        // Crop: the canvas becomes the selection.
        drag(*f, QPoint(0, 0), {}, QPoint(9, 5));
        const QImage part = *f->floatingSelection();
        act(*f, "mnuCrop")->trigger();
        QCOMPARE(f->canvasPicture(), part);
        QCOMPARE(f->canvasPicture().size(), QSize(8, 4));
        act(*f, "mnuUndo")->trigger();
        QCOMPARE(f->canvasPicture().size(), QSize(30, 30));
    }

    // --- Text -------------------------------------------------------------------------

    void textToolCommits_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("written");
        QTest::newRow("Enter") << 13 << true;
        QTest::newRow("Esc") << 27 << false;
    }
    void textToolCommits()
    {
        QFETCH(int, key);
        QFETCH(bool, written);
        auto f = form(80, 40, 8);
        f->tools().m_ForeColor = 0x0000FF;
        drag(*f, QPoint(10, 8), {}, QPoint(10, 8));
        QLineEdit* box = f->textBox();
        QVERIFY(!box->isHidden());
        QCOMPARE(f->panelText(1), QStringLiteral("Press ENTER or double-click to finish inserting the text"));
        box->setText(QStringLiteral("Hi"));
        f->txtText_KeyDown('H');
        f->txtText_KeyUp('I');
        f->txtText_KeyDown(key);
        f->txtText_KeyUp(key);
        QVERIFY(box->isHidden());
        int red = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) {
                const QRgb c = f->canvasPicture().pixel(x, y);
                if (c == qRgb(255, 0, 0)) {
                    ++red;
                    QVERIFY(x >= 10 && y >= 8);
                } else {
                    QCOMPARE(c, kWhite);
                }
            }
        QCOMPARE(red > 0, written);
        QCOMPARE(slotIndex(*f), written ? 1 : 0);
        if (written) {
            act(*f, "mnuUndo")->trigger();
            QCOMPARE(f->canvasPicture(), solid(80, 40, kWhite));
        }
    }

    void textBoxMovesWithoutCommitAndEmptyCommitSnapshots()
    {
        auto f = form(80, 40, 8);
        drag(*f, QPoint(10, 8), {}, QPoint(10, 8));
        f->textBox()->setText(QStringLiteral("X"));
        drag(*f, QPoint(30, 20), {}, QPoint(30, 20));
        QCOMPARE(f->m_TextTag, QStringLiteral("moving"));
        f->txtText_LostFocus(); // the move's focus change
        QVERIFY(!f->textBox()->isHidden());
        QCOMPARE(f->canvasPicture(), solid(80, 40, kWhite));
        QCOMPARE(QPoint(f->m_TextX, f->m_TextY), QPoint(30, 20));
        f->txtText_LostFocus(); // leaving the box commits
        QVERIFY(f->textBox()->isHidden());
        QVERIFY(f->canvasPicture() != solid(80, 40, kWhite));
        // An empty box still snapshots.
        const int before = slotIndex(*f);
        drag(*f, QPoint(5, 5), {}, QPoint(5, 5));
        f->txtText_KeyUp(13);
        QCOMPARE(slotIndex(*f), before + 1);
    }

    // Typing into the box, moving it by a click and pressing Enter, all by events.
    void textBoxByEvents()
    {
        auto f = form(120, 60, 8);
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get()))
            QSKIP("no active window on this platform");
        QWidget* canvas = f->findChild<QWidget*>(QStringLiteral("picPaint"));
        const QPoint b(2, 2);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, b + QPoint(10, 10));
        QLineEdit* box = f->textBox();
        QVERIFY(!box->isHidden());
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("Hi"));
        QVERIFY(box->width() > 0);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, b + QPoint(40, 20));
        QVERIFY(!box->isHidden());
        QCOMPARE(f->canvasPicture(), solid(120, 60, kWhite));
        QCOMPARE(QPoint(f->m_TextX, f->m_TextY), QPoint(40, 20));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(box->isHidden());
        QVERIFY(canvas->hasFocus());
        bool inked = false;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                if (f->canvasPicture().pixel(x, y) != kWhite) {
                    inked = true;
                    QVERIFY(x >= 40 && y >= 20);
                }
        QVERIFY(inked);
        QCOMPARE(slotIndex(*f), 1);
    }

    // --- Colours, format, edit ------------------------------------------------------------

    void foregroundColour()
    {
        auto f = form(30, 30, 12);
        drag(*f, QPoint(2, 2), {{12, 2}}, QPoint(12, 2));
        QCOMPARE(f->canvasPicture().pixel(7, 2), kBlack);
        env->script({QStringLiteral("COLOR:#ff0000")});
        act(*f, "mnuForegroundColor")->trigger();
        QCOMPARE(f->foreColor(), 255);
        QCOMPARE(f->canvasPicture().pixel(7, 2), qRgb(255, 0, 0));
        env->script({QStringLiteral("CANCEL")});
        f->lblForeColor_DblClick();
        QCOMPARE(f->foreColor(), 255);
        f->picPaint_DblClick();
        QCOMPARE(f->canvasPicture().pixel(7, 2), qRgb(255, 0, 0));
        QCOMPARE(f->canvasPicture().pixel(12, 2), qRgb(255, 0, 0));
    }

    void fontAndStyles()
    {
        auto f = form(30, 30, 4);
        env->script({QStringLiteral("FONT:DejaVu Sans,12,bold")});
        act(*f, "mnuFont")->trigger();
        QCOMPARE(f->tools().canvas().Font.family(), QStringLiteral("DejaVu Sans"));
        QVERIFY(f->tools().canvas().Font.bold());
        QCOMPARE(f->textBox()->font().family(), QStringLiteral("DejaVu Sans"));
        act(*f, "mnuBS(2)")->trigger();
        QCOMPARE(f->m_BorderStyle, int16_t(2));
        QVERIFY(act(*f, "mnuBS(2)")->isChecked() && !act(*f, "mnuBS(0)")->isChecked());
        act(*f, "mnuFS(6)")->trigger();
        QCOMPARE(f->m_FillStyle, int16_t(6));
        QVERIFY(!act(*f, "mnuFS(1)")->isVisible());
    }

    void toolBoxAndColourBox()
    {
        auto f = form(30, 30, 4);
        f->show();
        QCOMPARE(f->findChild<QFrame*>(QStringLiteral("fraTools"))->findChildren<QToolButton*>().size(), 18);
        auto* rect = f->findChild<QToolButton*>(QStringLiteral("optTools(6)"));
        QCOMPARE(rect->toolTip(), QStringLiteral("Rectangle"));
        QTest::mouseClick(rect, Qt::LeftButton);
        QCOMPARE(f->tool(), 6);
        QVERIFY(f->findChild<QFrame*>(QStringLiteral("fraOptDot"))->isVisibleTo(f.get()));
        QVERIFY(f->findChild<QFrame*>(QStringLiteral("fraOptFill"))->isVisibleTo(f.get()));
        QVERIFY(!f->findChild<QFrame*>(QStringLiteral("fraBrush"))->isVisibleTo(f.get()));
        QCOMPARE(f->panelText(1), QStringLiteral("Draws a rectangle with the selected outline width and fill style"));
        QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("optTools(16)")), Qt::LeftButton);
        QVERIFY(f->findChild<QFrame*>(QStringLiteral("fraBrush"))->isVisibleTo(f.get()));
        QVERIFY(!f->findChild<QFrame*>(QStringLiteral("fraOptFill"))->isVisibleTo(f.get()));

        auto* fore = f->findChild<QLabel*>(QStringLiteral("lblForeColor"));
        auto* fill = f->findChild<QLabel*>(QStringLiteral("lblFillColor"));
        QCOMPARE(fore->palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(fill->palette().color(QPalette::Window), QColor(255, 255, 255));
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblColor(25)"))->palette().color(QPalette::Window),
                 QColor(255, 128, 0));
        QTest::mouseMove(fill, QPoint(3, 3));
        QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), fill->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(fill, &over);
        QCOMPARE(f->panelText(1), QStringLiteral("Double-click to set the background color with custom color"));
        env->script({QStringLiteral("COLOR:#00ff00")});
        QTest::mouseDClick(fore, Qt::LeftButton);
        QCOMPARE(f->foreColor(), 256 * 255);
        QCOMPARE(fore->palette().color(QPalette::Window), QColor(0, 255, 0));
        f->hide();
    }

    void clearAndMenuOpeners()
    {
        auto f = form(20, 10, 4);
        f->setCanvasPicture(distinct(20, 10));
        act(*f, "mnuClear")->trigger();
        QCOMPARE(f->canvasPicture(), solid(20, 10, kWhite));
        QCOMPARE(slotIndex(*f), 1);
        QVERIFY(!f->panelText(1).isEmpty());
        emit f->findChild<QMenu*>(QStringLiteral("mnuEdit"))->aboutToShow();
        QVERIFY(f->panelText(1).isEmpty() && f->panelText(2).isEmpty());
        f->picPaint_MouseMove(0, 0, 3, 4);
        QCOMPARE(f->panelText(2), QStringLiteral("3,4"));
        QVERIFY(!f->panelText(1).isEmpty());
    }

    void sizeHandles()
    {
        auto f = form(20, 20, 4);
        const QSize start = f->canvasTwips();
        f->picPaintResize_MouseDown(0, 1, 0, 30, 30);
        f->picPaintResize_MouseUp(0, 1, 0, 30, 30);
        QCOMPARE(slotIndex(*f), 0); // no move, no snapshot
        f->picPaintResize_MouseDown(2, 1, 0, 30, 30);
        f->picPaintResize_MouseMove(2, 1, 0, 180, 105);
        f->picPaintResize_MouseUp(2, 1, 0, 180, 105);
        QCOMPARE(f->canvasTwips(), start + QSize(150, 75));
        QCOMPARE(f->canvasPicture().size(), QSize(30, 25));
        QCOMPARE(slotIndex(*f), 1);
        // Dragging towards the upper left stops before the canvas vanishes.
        f->picPaintResize_MouseDown(2, 1, 0, 0, 0);
        for (int i = 0; i < 10; ++i)
            f->picPaintResize_MouseMove(2, 1, 0, -150, -150);
        f->picPaintResize_MouseUp(2, 1, 0, 0, 0);
        QVERIFY(f->canvasTwips().width() > 0 && f->canvasTwips().height() > 0);
        QVERIFY(!f->canvasPicture().isNull());
    }
};

QTEST_MAIN(TestPaintTools)
#include "test_paint_tools.moc"
