#include "imaging/PaintCanvas.h"
#include "imaging/PaintForm.h"
#include "imaging/PaintTool.h"
#include "imaging/PictureReadLimit.h"
#include "imaging/ShotShrinker.h"
#include "imaging/frmPaint.h"
#include "testsupport/FakeMainWindow.h"
#include "testsupport/Pictures.h"
#include "testsupport/TestEnv.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>
#include <malloc.h>
#include <memory>

namespace {

const QString kPencilHint = QStringLiteral("Draws using a pencil with the selected dot size");
const QString kOpenError =
    QStringLiteral("Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file.");
const QString kWriteError =
    QStringLiteral("Cannot write to the disk.\r\n\r\nMake sure the disk is not full or write-protected.");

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

QAction* act(frmPaint& f, const char* name)
{
    auto* a = f.findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

bool allWhite(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

class TestPaintForm : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    void copyCursors()
    {
        const QString from = QStringLiteral(PAGREX_SOURCE_DIR "/resources/Cursors");
        const QString to = env->home() + QStringLiteral("/Cursors");
        QDir().mkpath(to);
        for (const QString& f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + '/' + f, to + '/' + f);
    }
    // A modified untitled picture on the form.
    void makeModified(frmPaint& f, const QImage& pic)
    {
        f.setCanvasPicture(pic);
        f.SetImageBuffer();
        QVERIFY(f.isModified());
    }
    QString blockedPath() const
    {
        // A path below a regular file cannot be written, even by root.
        QFile file(env->path("plainfile"));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return env->path("plainfile/shot.bmp");
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        UnloadPaintForm();
        env.reset();
    }

    // The editor that closed itself is gone; the next use loads a new one.
    void closedEditorLoadsAnew()
    {
        QPointer<frmPaint> first = &PaintForm();
        first->show();
        QVERIFY(first->close());
        QVERIFY(!PaintFormLoaded());
        QTRY_VERIFY(first.isNull());
        QVERIFY(PaintForm().windowTitle().startsWith(QStringLiteral("untitled")));
        QVERIFY(PaintFormLoaded());
        QVERIFY(env->prompts().isEmpty());
    }

    void hiddenFirstState()
    {
        copyCursors();
        QVERIFY(!PaintFormLoaded());
        frmPaint& f = PaintForm();
        QVERIFY(PaintFormLoaded());
        QVERIFY(!f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("untitled - Picture Editor"));
        QCOMPARE(f.tool(), 4);
        QCOMPARE(f.panelText(1), kPencilHint);
        QCOMPARE(f.panelText(2), QStringLiteral("0,0"));
        QCOMPARE(f.panelText(3), QString());
        QCOMPARE(f.canvasTwips(), QSize(6400, 6000));
        QVERIFY(allWhite(f.canvasPicture()));
        QVERIFY(!f.isModified());
        QVERIFY(!act(f, "mnuUndo")->isEnabled());
        QVERIFY(!act(f, "mnuRedo")->isEnabled());
        QVERIFY(act(f, "mnuResizeBoth")->isChecked());
        QVERIFY(act(f, "mnuRotateClockwise")->isChecked());
        QCOMPARE(f.canvas()->objectName(), QStringLiteral("picPaint"));
        QCOMPARE(f.canvas()->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(f.canvas()->cursor().hotSpot(), QPoint(1, 30)); // the pencil's tip
        // Select Area takes the standard arrow; a tool without its file keeps the last pointer.
        f.optTools_Click(0);
        QCOMPARE(f.canvas()->cursor().shape(), Qt::ArrowCursor);
        QFile::remove(env->home() + QStringLiteral("/Cursors/zoom.cur"));
        f.optTools_Click(15);
        QCOMPARE(f.canvas()->cursor().shape(), Qt::ArrowCursor);
        f.optTools_Click(5);
        QCOMPARE(f.canvas()->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(env->prompts().isEmpty());
    }

    void loadsWithoutCursorFiles()
    {
        frmPaint f;
        QVERIFY(f.canvas()->cursor().shape() != Qt::BitmapCursor);
        QVERIFY(env->prompts().isEmpty());
        // Shown, the window works as well.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.ImageEffect(0, 0, 0);
        QVERIFY(f.isModified());
    }

    void openDamagedPicture()
    {
        frmPaint f;
        f.setCanvasPicture(solid(30, 20, qRgb(9, 9, 9)));
        env->script({QStringLiteral("PATH:" FIXTURE_DIR "/damaged.bmp")});
        f.mnuOpen_Click();
        const auto p = env->prompts();
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0]["kind"].toString(), QStringLiteral("open"));
        QCOMPARE(p[1]["kind"].toString(), QStringLiteral("msgbox"));
        QCOMPARE(p[1]["text"].toString(), kOpenError);
        QCOMPARE(p[1]["title"].toString(), QStringLiteral("Pagrex"));
        QVERIFY(allWhite(f.canvasPicture()));
        QCOMPARE(f.windowTitle(), QStringLiteral("untitled - Picture Editor"));
        QVERIFY(!f.isModified());
    }

    void openAndShowPicKeepTool()
    {
        const QString path = env->path("pic.bmp");
        QVERIFY(distinct(6, 4).save(path, "BMP"));
        frmPaint f;
        f.optTools_Click(7);
        env->script({QStringLiteral("PATH:") + path});
        f.mnuOpen_Click();
        QCOMPARE(f.canvasPicture(), distinct(6, 4));
        QCOMPARE(f.tool(), 7);
        QCOMPARE(f.windowTitle(), path + QStringLiteral(" - Picture Editor"));
        QVERIFY(!act(f, "mnuUndo")->isEnabled());

        f.showPic(FIXTURE_DIR "/damaged.bmp");
        QCOMPARE(env->prompts().last()["text"].toString(), kOpenError);
        QCOMPARE(f.canvasPicture(), distinct(6, 4)); // showPic keeps the picture it had
    }

    void resizeModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QSize>("result");
        QTest::newRow("both") << "mnuResizeBoth" << QSize(40, 30);
        QTest::newRow("width") << "mnuResizeWidth" << QSize(40, 60);
        QTest::newRow("height") << "mnuResizeHeight" << QSize(80, 30);
    }
    void resizeModes()
    {
        QFETCH(QString, mode);
        QFETCH(QSize, result);
        frmPaint f;
        f.setCanvasPicture(solid(80, 60, qRgb(0, 0, 255)));
        act(f, mode.toLatin1().constData())->trigger();
        QVERIFY(act(f, mode.toLatin1().constData())->isChecked());
        act(f, "mnuResize50")->trigger();
        QCOMPARE(f.canvasPicture().size(), result);
        QCOMPARE(f.canvasTwips(), QSize((result.width() + 4) * 15, (result.height() + 4) * 15));
        QVERIFY(f.isModified());
    }

    void resizeGuard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("runs");
        QTest::newRow("1666 pixels") << 1666 << true;
        QTest::newRow("1667 pixels") << 1667 << false;
    }
    void resizeGuard()
    {
        QFETCH(int, width);
        QFETCH(bool, runs);
        frmPaint f;
        f.setCanvasPicture(solid(width, 5, qRgb(1, 2, 3)));
        act(f, "mnuResize200")->trigger();
        QCOMPARE(f.canvasPicture().size(), runs ? QSize(width * 2, 10) : QSize(width, 5));
        QVERIFY(f.isModified());
        QVERIFY(act(f, "mnuUndo")->isEnabled());
        QVERIFY(env->prompts().isEmpty());
    }

    void quarterTurnByMenu_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("clockwise");
        QTest::newRow("clockwise") << "mnuRotateClockwise" << true;
        QTest::newRow("anticlockwise") << "mnuRotateAntiClockwise" << false;
    }
    void quarterTurnByMenu()
    {
        QFETCH(QString, direction);
        QFETCH(bool, clockwise);
        frmPaint f;
        const QImage src = distinct(6, 4);
        f.setCanvasPicture(src);
        act(f, direction.toLatin1().constData())->trigger();
        act(f, "mnuRotate90")->trigger();
        const QImage& d = f.canvasPicture();
        QCOMPARE(d.size(), QSize(4, 6));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(d.pixel(x, y), clockwise ? src.pixel(y, 3 - x) : src.pixel(5 - y, x));
        QCOMPARE(f.canvasTwips(), QSize((4 + 4) * 15, (6 + 4) * 15));
    }

    void rotate180()
    {
        const QImage src = distinct(6, 4);
        frmPaint byMenu, byCall;
        byMenu.setCanvasPicture(src);
        byCall.setCanvasPicture(src);
        act(byMenu, "mnuRotate180")->trigger();
        byCall.ImageEffect(3, 0, 180);
        QCOMPARE(byMenu.canvasPicture(), src.mirrored(true, true));
        QCOMPARE(byCall.canvasPicture(), src.mirrored(true, true));
        QCOMPARE(byMenu.document().ring().index(), 2);
        QCOMPARE(byCall.document().ring().index(), 1);
    }

    void invertTwiceByMenu()
    {
        frmPaint f;
        const QImage src = distinct(6, 4);
        f.setCanvasPicture(src);
        act(f, "mnuInvertColors")->trigger();
        QCOMPARE(f.canvasPicture().pixel(0, 0), qRgb(255 - 10, 255 - 20, 255 - 200));
        act(f, "mnuInvertColors")->trigger();
        QCOMPARE(f.canvasPicture(), src);
    }

    void effectOnSelectionTakesNoSnapshot()
    {
        frmPaint f;
        f.setCanvasPicture(solid(20, 20, qRgb(255, 255, 255)));
        QImage selection = solid(4, 2, qRgb(10, 20, 30));
        f.setFloatingSelection(&selection);
        f.ImageEffect(4, 0, 0);
        QCOMPARE(selection.pixel(1, 1), qRgb(245, 235, 225));
        f.ImageEffect(2, 2.0f, 0);
        QCOMPARE(selection.size(), QSize(8, 4));
        QVERIFY(!f.isModified());
        QVERIFY(!act(f, "mnuUndo")->isEnabled());
        QVERIFY(allWhite(f.canvasPicture()));
    }

    void undoByMenu()
    {
        frmPaint f;
        f.setCanvasPicture(solid(10, 10, qRgb(5, 5, 5)));
        f.mnuNew_Click();
        f.setCanvasPicture(distinct(6, 4));
        f.SetImageBuffer();
        QVERIFY(act(f, "mnuUndo")->isEnabled());
        QVERIFY(!act(f, "mnuRedo")->isEnabled());
        act(f, "mnuUndo")->trigger();
        QCOMPARE(f.canvasPicture().size(), QSize(10, 10));
        QVERIFY(allWhite(f.canvasPicture()));
        QVERIFY(!act(f, "mnuUndo")->isEnabled());
        QVERIFY(act(f, "mnuRedo")->isEnabled());
        QVERIFY(f.isModified());
    }

    void zoomIsViewOnly()
    {
        frmPaint f;
        const QImage src = distinct(40, 30);
        f.setCanvasPicture(src);
        f.setZoom(2.0f);
        f.ZoomImage(0, 0, false);
        QCOMPARE(f.canvas()->size(), QSize(84, 64));
        QCOMPARE(f.canvasPicture().size(), QSize(40, 30));
        f.ImageEffect(0, 0, 0);
        QCOMPARE(f.canvasPicture(), src.mirrored(true, false));
        QCOMPARE(f.document().ring().slot(f.document().ring().index()).picture, src.mirrored(true, false));
        const QString path = env->path("zoomed.bmp");
        env->script({QStringLiteral("PATH:") + path});
        f.mnuSave_Click();
        QCOMPARE(f.zoom(), 1.0f);
        QImageReader r(path);
        QCOMPARE(r.format(), QByteArray("bmp"));
        QCOMPARE(r.read(), src.mirrored(true, false));
        QVERIFY(!f.isModified());
        QCOMPARE(f.windowTitle(), path + QStringLiteral(" - Picture Editor"));
    }

    void newAndOpenKeepPictureWhenSaveDoesNot_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("fail");
        QTest::newRow("new, save cancelled") << false << false;
        QTest::newRow("new, save failed") << false << true;
        QTest::newRow("open, save cancelled") << true << false;
        QTest::newRow("open, save failed") << true << true;
    }
    void newAndOpenKeepPictureWhenSaveDoesNot()
    {
        QFETCH(bool, open);
        QFETCH(bool, fail);
        frmPaint f;
        const QImage pic = distinct(6, 4);
        makeModified(f, pic);
        env->script({QStringLiteral("Yes"), fail ? QStringLiteral("PATH:") + blockedPath() : QStringLiteral("CANCEL"),
                     QStringLiteral("OK")});
        if (open)
            f.mnuOpen_Click();
        else
            f.mnuNew_Click();
        QCOMPARE(f.canvasPicture(), pic);
        QVERIFY(f.isModified());
        QCOMPARE(f.windowTitle(), QStringLiteral("untitled - Picture Editor"));
        const auto p = env->prompts();
        QCOMPARE(p[0]["text"].toString(), QStringLiteral("Do you want to save the changes?"));
        QCOMPARE(p[1]["kind"].toString(), QStringLiteral("save"));
        QCOMPARE(p[1]["title"].toString(), QStringLiteral("Save As"));
        QCOMPARE(p.size(), fail ? 3 : 2); // no open dialog follows
        if (fail)
            QCOMPARE(p[2]["text"].toString(), kWriteError);
    }

    void newAnsweredNoAndCancel()
    {
        frmPaint f;
        makeModified(f, distinct(6, 4));
        env->script({QStringLiteral("Cancel")});
        f.mnuNew_Click();
        QCOMPARE(f.canvasPicture(), distinct(6, 4));
        QVERIFY(f.isModified());
        env->script({QStringLiteral("No")});
        f.mnuNew_Click();
        QVERIFY(allWhite(f.canvasPicture()));
        QCOMPARE(f.canvasPicture().size(), QSize(6, 4));
        QVERIFY(!f.isModified());
        QVERIFY(!act(f, "mnuUndo")->isEnabled());
    }

    // Pictures over Qt's default 128 MB: an 8K screen shot and 8000 x 8000.
    void largePictureOpensAnnotatedAndSaved_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("7680x4320") << QSize(7680, 4320);
        QTest::newRow("8000x8000") << QSize(8000, 8000);
    }
    void largePictureOpensAnnotatedAndSaved()
    {
        QFETCH(QSize, size);
        AllowLargePictures(); // as at start-up
        const QString path = env->path("big.bmp");
        QVERIFY(solid(size.width(), size.height(), qRgb(200, 200, 200)).save(path, "BMP"));
        frmPaint f;
        env->script({QStringLiteral("PATH:") + path});
        f.mnuOpen_Click();
        QCOMPARE(env->prompts().size(), 1); // the open dialog, no error
        QCOMPARE(f.canvasPicture().size(), size);
        f.optTools_Click(imaging::PaintTool::TYPE_PENCIL);
        const int x = size.width() - 2, y = size.height() - 2;
        f.picPaint_MouseDown(1, 0, x, y);
        f.picPaint_MouseUp(1, 0, x, y);
        QVERIFY(f.isModified());
        f.mnuSave_Click();
        QCOMPARE(env->prompts().size(), 1);
        QVERIFY(!f.isModified());
        QImageReader reader(path);
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), size);
        QCOMPARE(saved.pixel(x, y), qRgb(0, 0, 0));
        QCOMPARE(saved.pixel(x - 5, y - 5), qRgb(200, 200, 200));
    }

    // A 64 x 48 bitmap cut short, opened by showPic and saved in two runs,
    // the memory filled with other bytes each time: the saved files are
    // equal, the rows the file lacks black. Cut to its first fifth, refused.
    void cutShortPictureSavesTheSameEachRun_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rowsHeld"); // from the bottom; -1: refused
        QByteArray bmp;
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        distinct(64, 48).save(&buf, "BMP");
        QTest::newRow("24-bit, two thirds") << bmp.left(bmp.size() * 2 / 3) << (bmp.size() * 2 / 3 - 54) / 192;
        QTest::newRow("24-bit, the first third") << bmp.left(bmp.size() / 3) << (bmp.size() / 3 - 54) / 192;
        QTest::newRow("24-bit, the first fifth") << bmp.left(bmp.size() / 5) << -1;
    }
    void cutShortPictureSavesTheSameEachRun()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, rowsHeld);
        QList<QByteArray> saved;
        for (int fill : {0x55, 0xaa}) {
            const QString path = env->path(QStringLiteral("cut%1.bmp").arg(fill));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
            f.close();
            env->clearPrompts();
            frmPaint form;
            mallopt(M_PERTURB, fill);
            form.showPic(path);
            mallopt(M_PERTURB, 0);
            if (rowsHeld < 0) {
                QCOMPARE(env->prompts().size(), 1);
                QCOMPARE(env->prompts()[0]["text"].toString(), kOpenError);
                QCOMPARE(form.fileName(), QString());
                continue;
            }
            QVERIFY(env->prompts().isEmpty());
            form.ImageEffect(4, 0, 0); // invert twice: a change to save, the picture as it was
            form.ImageEffect(4, 0, 0);
            form.mnuSave_Click();
            QVERIFY(env->prompts().isEmpty());
            QVERIFY(f.open(QIODevice::ReadOnly));
            saved << f.readAll();
        }
        if (rowsHeld < 0)
            return;
        QCOMPARE(saved[1], saved[0]);
        const QImage shown = QImage::fromData(saved[0], "BMP").convertToFormat(QImage::Format_RGB32);
        const QImage original = distinct(64, 48);
        QCOMPARE(shown.size(), QSize(64, 48));
        const QString wrong = pictures::cutShortMismatch(shown, original, rowsHeld);
        if (!wrong.isEmpty())
            QFAIL(qPrintable(wrong));
    }

    void saveKeepsFormatOfItsName()
    {
        const QString path = env->path("photo.jpg");
        QVERIFY(solid(16, 16, qRgb(200, 10, 10)).save(path, "JPEG"));
        frmPaint f;
        f.showPic(path);
        f.ImageEffect(1, 0, 0);
        f.mnuSave_Click();
        QVERIFY(env->prompts().isEmpty());
        QVERIFY(!f.isModified());
        QImageReader r(path);
        QCOMPARE(r.format(), QByteArray("jpeg"));
        QCOMPARE(r.size(), QSize(16, 16));
    }

    void saveOfUnwritableFormatAsksName()
    {
        const QString gif = env->path("tiny.gif");
        QVERIFY(QFile::copy(FIXTURE_DIR "/tiny.gif", gif));
        frmPaint f;
        f.showPic(gif);
        QCOMPARE(f.canvasPicture().size(), QSize(1, 1));
        f.ImageEffect(4, 0, 0);
        env->script({QStringLiteral("CANCEL")});
        f.mnuSave_Click();
        auto p = env->prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0]["kind"].toString(), QStringLiteral("save"));
        QVERIFY(f.isModified());
        QCOMPARE(QImageReader(gif).format(), QByteArray("gif"));

        const QString bmp = env->path("tiny.bmp");
        env->script({QStringLiteral("PATH:") + bmp});
        f.mnuSave_Click();
        QVERIFY(!f.isModified());
        QCOMPARE(f.fileName(), bmp);
        QCOMPARE(QImageReader(bmp).format(), QByteArray("bmp"));
    }

    void saveAsReadOnly_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("yes") << "Yes";
        QTest::newRow("no") << "No";
    }
    void saveAsReadOnly()
    {
        QFETCH(QString, answer);
        const QString path = env->path("locked.bmp");
        QVERIFY(solid(3, 3, qRgb(0, 0, 0)).save(path, "BMP"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        frmPaint f;
        makeModified(f, solid(5, 5, qRgb(0, 255, 0)));
        env->script({QStringLiteral("PATH:") + path, answer});
        f.mnuSaveAs_Click();
        const auto p = env->prompts();
        QCOMPARE(p.size(), 2);
        QVERIFY(p[1]["text"].toString().startsWith(QStringLiteral("The file is read-only/hidden. \r\n")));
        const bool yes = answer == QLatin1String("Yes");
        QCOMPARE(QImage(path).size(), yes ? QSize(5, 5) : QSize(3, 3));
        QCOMPARE(f.isModified(), !yes);
        QCOMPARE(f.windowTitle(), (yes ? path : QStringLiteral("untitled")) + QStringLiteral(" - Picture Editor"));
    }

    void unloadQuestion()
    {
        frmPaint f;
        makeModified(f, distinct(6, 4));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        env->script({QStringLiteral("Yes"), QStringLiteral("CANCEL")});
        QVERIFY(!f.close());
        QVERIFY(f.isVisible());
        env->script({QStringLiteral("Cancel")});
        QVERIFY(!f.close());
        env->script({QStringLiteral("No")});
        QVERIFY(f.close());
    }

    void shrinkShot_data()
    {
        QTest::addColumn<QSize>("shot");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("result");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("800x600 at 90") << QSize(800, 600) << 90 << QSize(720, 540) << true;
        QTest::newRow("1920x1080 at 70") << QSize(1920, 1080) << 70 << QSize(1344, 756) << true;
        QTest::newRow("beyond the guard") << QSize(3704, 8) << 90 << QSize(3704, 8) << false;
    }
    void shrinkShot()
    {
        QFETCH(QSize, shot);
        QFETCH(int, percent);
        QFETCH(QSize, result);
        QFETCH(bool, shrunk);
        const ShrunkShot out = ShrinkShot(solid(shot.width(), shot.height(), qRgb(10, 100, 200)), int16_t(percent));
        QCOMPARE(out.picture.size(), result);
        QCOMPARE(out.shrunk, shrunk);
        QCOMPARE(out.picture.pixel(result.width() / 2, result.height() / 2), qRgb(10, 100, 200));
        QVERIFY(PaintFormLoaded());
        QVERIFY(!PaintForm().isVisible());
        QVERIFY(PaintForm().isModified());
        QVERIFY(!act(PaintForm(), "mnuUndo")->isEnabled()); // no shot kept in the undo ring
        UnloadPaintForm();
        QVERIFY(!PaintFormLoaded());
        QVERIFY(env->prompts().isEmpty());
    }

    void layout_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("small") << QSize(100, 100) << false << false;
        QTest::newRow("tall") << QSize(100, 2000) << true << false;
        QTest::newRow("wide") << QSize(2000, 100) << false << true;
        QTest::newRow("large") << QSize(2000, 2000) << true << true;
    }
    void layout()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        frmPaint f;
        f.resize(800, 600);
        f.setCanvasPicture(solid(picture.width(), picture.height(), qRgb(0, 0, 0)));
        auto* v = f.findChild<QScrollBar*>(QStringLiteral("vscPaint"));
        auto* h = f.findChild<QScrollBar*>(QStringLiteral("hscPaint"));
        auto* corner = f.findChild<QWidget*>(QStringLiteral("fraScroll"));
        QCOMPARE(!v->isHidden(), vertical);
        QCOMPARE(!h->isHidden(), horizontal);
        QCOMPARE(!corner->isHidden(), vertical && horizontal);
        // The size handles sit on the canvas's edges.
        auto* east = f.findChild<QWidget*>(QStringLiteral("picPaintResize(0)"));
        auto* south = f.findChild<QWidget*>(QStringLiteral("picPaintResize(1)"));
        QCOMPARE(east->x(), f.canvas()->geometry().right() + 1);
        QCOMPARE(south->y(), f.canvas()->geometry().bottom() + 1);
    }

    void minimumHeight()
    {
        frmPaint f;
        f.resize(800, 50);
        f.Form_Resize();
        QVERIFY(f.frameGeometry().height() * 15 >= 2800);
    }

    void statusBar()
    {
        frmPaint f;
        f.UpdateStatusBar(0, 12.5f, 7, 0, false);
        QCOMPARE(f.panelText(2), QStringLiteral("12.5,7"));
        f.m_Tool = 6;
        f.m_ButtonDown = true;
        f.m_DragStartX = 3;
        f.m_DragEndX = 10;
        f.m_DragStartY = 9;
        f.m_DragEndY = 4;
        f.UpdateStatusBar(0, 99, 99, 0, false);
        QCOMPARE(f.panelText(1), QStringLiteral("Press and hold down SHIFT to draw a square"));
        QCOMPARE(f.panelText(2), QStringLiteral("12.5,7"));
        QCOMPARE(f.panelText(3), QStringLiteral("7x-5"));
        f.UpdateStatusBar(4, 0, 0, 37, false);
        QCOMPARE(f.panelText(1), QStringLiteral("Filtering... (37% complete)"));
        QCOMPARE(f.panelText(2), QString());
        QCOMPARE(f.panelText(3), QString());
        f.UpdateStatusBar(9, 0, 0, 0, false);
        QCOMPARE(f.panelText(1), QStringLiteral("Filtering... (37% complete)"));
        auto* help = f.findChild<QMenu*>(QStringLiteral("mnuHelp"));
        emit help->aboutToShow();
        QCOMPARE(f.panelText(1), QString());
    }

    void aboutHook()
    {
        frmPaint f;
        QWidget* shownFor = nullptr;
        FakeMainWindow window;
        window.hooks.showAboutBox = [&](QWidget* parent) { shownFor = parent; };
        act(f, "mnuAbout")->trigger();
        QCOMPARE(shownFor, &f);
    }
};

QTEST_MAIN(TestPaintForm)
#include "test_paint_form.moc"
