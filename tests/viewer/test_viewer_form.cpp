// The viewer window: opening, browsing, annotation, undo, save, print,
// delete and the text dialog, through the prompt double.

#include "ViewerTestSupport.h"
#include "core/AppState.h"
#include "imaging/PictureReadLimit.h"
#include "testsupport/FakeMainWindow.h"
#include "testsupport/Pictures.h"
#include "testsupport/TestEnv.h"
#include "viewer/ViewerCommands.h"
#include "viewer/ViewerLists.h"
#include "viewer/frmText.h"
#include "viewer/frmVpic.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QtTest>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using namespace viewer;

namespace {
constexpr int T = kTwipsPerPixel;

// Records what the viewer asks of the main window.
struct HostDouble {
    QStringList captions;
    QStringList deletedTabs;
    QList<QPointer<frmVpic>> opened;
    int show1stPicCalls = 0;
    std::function<void()> onShow1stPic;
    HostDouble()
    {
        fakeMainWindow().hooks.addTab = [this](TabForm* f, const QString& caption) {
            captions << caption;
            f->setWindowTitle(caption);
            opened << qobject_cast<frmVpic*>(f);
            f->show();
        };
        fakeMainWindow().hooks.deleteTab = [this](const QString& id) { deletedTabs << id; };
        fakeMainWindow().hooks.show1stPic = [this] {
            ++show1stPicCalls;
            if (onShow1stPic)
                onShow1stPic();
        };
    }
    ~HostDouble()
    {
        for (const auto& v : opened)
            if (v) {
                v->engine().m_Dirty = false;
                delete v.data();
            }
        fakeMainWindow().hooks.addTab = nullptr;
        fakeMainWindow().hooks.deleteTab = nullptr;
        fakeMainWindow().hooks.show1stPic = nullptr;
    }
};

QStringList listed(const frmVpic* v)
{
    QStringList out;
    for (int i = 0; i < v->File1->count(); ++i)
        out << v->File1->item(i)->text();
    return out;
}

void click(frmVpic* v, int x, int y, int button = 1)
{
    v->Picture1_MouseDown(button, 0, x * T, y * T);
    v->Picture1_MouseUp(button, 0, x * T, y * T);
}

void drag(frmVpic* v, int x0, int y0, int x1, int y1)
{
    v->Picture1_MouseDown(1, 0, x0 * T, y0 * T);
    v->Picture1_MouseMove(1, 0, ((x0 + x1) / 2) * T, ((y0 + y1) / 2) * T);
    v->Picture1_MouseMove(1, 0, x1 * T, y1 * T);
    v->Picture1_MouseUp(1, 0, x1 * T, y1 * T);
}

using pictures::encoded;
using pictures::pattern;

bool enabled(const frmVpic* v, const char* key)
{
    return v->button(QString::fromLatin1(key))->isEnabled();
}
} // namespace

class TestViewerForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void openerListsAndSelects();
    void openerFirstAndMissingPicture();
    void unreadablePictureChangesNothing();
    void cancelKeepsPictureAndChanges();
    void boxAndLineThroughMouse();
    void undoRedoButtons();
    void undoStepCounts_data();
    void undoStepCounts();
    void textToolYes();
    void textToolNoThenUndo();
    void textToolCancelled();
    void saveFailureKeepsUnsaved();
    void saveIntoReadOnlyFolder();
    void cancelledSaveAsksAgain();
    void closeAsksUntilSavedOrNo();
    void printsWhatIsShown();
    void printFailureIsReported();
    void deleteOpensNextPicture();
    void deleteFailureKeepsViewer();
    void hideShowAndScroll();
    void driveAndFolderLists();
    void help();
    void textDialog();
    void textDialogSpellCheck();
    void largePictureOpensAnnotatedAndSaved_data();
    void largePictureOpensAnnotatedAndSaved();
    void cutShortPictureSavesTheSameEachRun_data();
    void cutShortPictureSavesTheSameEachRun();

private:
    std::unique_ptr<TestEnv> m_env;
    QString m_dir;
    void makePictures();
};

void TestViewerForm::init()
{
    m_env.reset();
    m_env = std::make_unique<TestEnv>();
    gBaseDirectory = m_env->baseDir();
    gProjectDir.clear();
    gProjectName = QStringLiteral("Proj");
    gCurrentPicturePath.clear();
    gShowPicFile = false;
    gCurrentTool.clear();
    gReuseText = false;
    gTextToDraw.clear();
    m_dir = m_env->baseDir() + "/Proj";
    QDir().mkpath(m_dir);
    makePictures();
}

void TestViewerForm::makePictures()
{
    QVERIFY(writeImage(m_dir + "/b.BMP", 60, 40, QColor(200, 200, 200), "bmp"));
    QVERIFY(writeImage(m_dir + "/a.jpg", 50, 30, QColor(50, 50, 50), "jpg"));
    QVERIFY(writeImage(m_dir + "/E.jpeg", 20, 20, QColor(0, 0, 0), "jpg"));
    QVERIFY(writeImage(m_dir + "/c.ico", 16, 16, QColor(0, 0, 0), "bmp"));
    QVERIFY(writeImage(m_dir + "/f.png", 20, 20, QColor(0, 0, 0), "png"));
    QFile bad(m_dir + "/d.bmp");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("this is no picture");
    bad.close();
    QFile txt(m_dir + "/notes.txt");
    QVERIFY(txt.open(QIODevice::WriteOnly));
    txt.close();
    QDir().mkpath(m_dir + "/sub.bmp"); // a folder is no file
}

void TestViewerForm::openerListsAndSelects()
{
    HostDouble h;
    const QString b = m_dir + "/b.BMP";
    frmVpic* v = OpenViewer(b, ViewerSelect::ByName);
    QCOMPARE(h.captions, QStringList{"Screen Shots"});
    QCOMPARE(listed(v), (QStringList{"a.jpg", "b.BMP", "c.ico", "d.bmp", "E.jpeg"}));
    QCOMPARE(v->File1->listIndex(), 1);
    QCOMPARE(v->windowTitle(), "Screen Shots " + b);
    QCOMPARE(v->txtFileName->text(), QStringLiteral("b.BMP"));
    QCOMPARE(v->m_FilePath, b);
    QCOMPARE(gCurrentPicturePath, b);
    QVERIFY(!gShowPicFile);
    QCOMPARE(v->engine().image().size(), QSize(60, 40));
    QCOMPARE(v->Picture1->size(), QSize(60, 40));
    QVERIFY(!enabled(v, "Undo"));
    QVERIFY(!enabled(v, "Redo"));
    QVERIFY(enabled(v, "Save"));
    QVERIFY(!enabled(v, "Show"));
    QVERIFY(enabled(v, "Hide"));
    QCOMPARE(QDir(v->Dir1->path()), QDir(m_dir));
    QCOMPARE(v->objectName(), QStringLiteral("frmVpic"));
    for (const char* name : {"Drive1", "Dir1", "File1", "picResize", "Picture1", "HScroll1", "VScroll1", "Line1",
                             "tlbmain", "tlbcolor", "Text1", "txtFileName"})
        QVERIFY2(v->findChild<QWidget*>(QString::fromLatin1(name)), name);
    QCOMPARE(v->Text1->text(), QStringLiteral(" File Name:"));
    QCOMPARE(v->tlbcolor->actions().size(), 16);
    QVERIFY(v->findChild<QAction*>("t16711680")); // light blue
    QCOMPARE(v->button("drawbox")->toolTip(), QStringLiteral("Step 2: Draw a box around it"));
}

void TestViewerForm::openerFirstAndMissingPicture()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/E.jpeg", ViewerSelect::First);
    QCOMPARE(v->File1->listIndex(), 0);
    QCOMPARE(v->windowTitle(), "Screen Shots " + m_dir + "/a.jpg");

    // A handed-over file that does not exist: the project folder, no picture.
    gProjectDir = m_dir;
    frmVpic* w = OpenViewer(m_dir + "/missing.bmp", ViewerSelect::ByName);
    QVERIFY(!gShowPicFile);
    QVERIFY(w->engine().image().isNull());
    QCOMPARE(w->File1->listIndex(), -1);
    QCOMPARE(QDir(w->File1->path()), QDir(m_dir));
    QVERIFY(!enabled(w, "Save"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Screen Shots"));

    // Without a project folder, the base directory.
    gProjectDir.clear();
    frmVpic* x = OpenViewer(m_dir + "/missing.bmp", ViewerSelect::None);
    QCOMPARE(QDir(x->File1->path()), QDir(gBaseDirectory));

    // No selection step: the picture is shown, nothing selected, no snapshot.
    frmVpic* y = OpenViewer(m_dir + "/b.BMP", ViewerSelect::None);
    QCOMPARE(y->engine().image().size(), QSize(60, 40));
    QCOMPARE(y->File1->listIndex(), -1);
    QCOMPARE(y->windowTitle(), QStringLiteral("Screen Shots"));
    QCOMPARE(y->txtFileName->text(), QStringLiteral("b.BMP"));
    QVERIFY(y->engine().slot(1).isNull());
}

void TestViewerForm::unreadablePictureChangesNothing()
{
    HostDouble h;
    const QString b = m_dir + "/b.BMP";
    frmVpic* v = OpenViewer(b);
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 20, 20);
    const QImage annotated = v->engine().image();
    m_env->clearPrompts();
    v->File1->setListIndex(searchListBox(v->File1, "d.bmp"));
    const auto p = m_env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(),
             QStringLiteral("Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file."));
    QCOMPARE(v->windowTitle(), "Screen Shots " + b);
    QCOMPARE(v->txtFileName->text(), QStringLiteral("b.BMP"));
    QCOMPARE(gCurrentPicturePath, b);
    QCOMPARE(v->m_FilePath, b);
    QCOMPARE(v->engine().image(), annotated);
    QVERIFY(v->engine().m_Dirty);
    QVERIFY(enabled(v, "Undo"));
}

void TestViewerForm::cancelKeepsPictureAndChanges()
{
    HostDouble h;
    const QString b = m_dir + "/b.BMP";
    frmVpic* v = OpenViewer(b);
    gCurrentTool = "drawline";
    drag(v, 1, 1, 30, 30);
    const QImage annotated = v->engine().image();
    m_env->script({"Cancel"});
    v->File1->setListIndex(0);
    QCOMPARE(v->File1->listIndex(), 0); // the selection moved
    QCOMPARE(v->windowTitle(), "Screen Shots " + b);
    QCOMPARE(v->engine().image(), annotated);
    QVERIFY(v->engine().m_Dirty);
    const auto p = m_env->prompts();
    QCOMPARE(p.last()["title"].toString(), QStringLiteral("Save Changes?"));
    QCOMPARE(p.last()["buttons"].toString(), QStringLiteral("YesNoCancel"));

    // No drops the changes and loads the other picture.
    m_env->script({"No"});
    v->File1->setListIndex(2);
    QCOMPARE(v->windowTitle(), "Screen Shots " + m_dir + "/c.ico");
    QVERIFY(!v->engine().m_Dirty);
    QVERIFY(!enabled(v, "Undo"));
}

void TestViewerForm::boxAndLineThroughMouse()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    v->resize(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(v));
    v->button("drawbox")->trigger();
    QCOMPARE(gCurrentTool, QStringLiteral("drawbox"));
    v->findChild<QAction*>("t255")->trigger(); // light red
    QCOMPARE(v->engine().m_Color, 255);
    QTest::mousePress(v->Picture1, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 25), v->Picture1->mapToGlobal(QPointF(30, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->Picture1, &move);
    QTest::mouseRelease(v->Picture1, Qt::LeftButton, {}, QPoint(20, 15));
    const QImage& img = v->engine().image();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb bg = qRgb(200, 200, 200);
    QCOMPARE(img.pixel(5, 5), red);
    QCOMPARE(img.pixel(20, 15), red);
    QCOMPARE(img.pixel(12, 5), red);
    QCOMPARE(img.pixel(12, 10), bg);
    // No trace of the rubber band that went to (30, 25).
    QCOMPARE(img.pixel(30, 12), bg);
    QCOMPARE(img.pixel(25, 25), bg);
    QVERIFY(v->engine().m_Dirty);
    QVERIFY(enabled(v, "Undo"));
    QCOMPARE(gCurrentTool, QStringLiteral("drawbox"));

    v->button("drawline")->trigger();
    v->findChild<QAction*>("t16711680")->trigger(); // light blue
    drag(v, 40, 2, 40, 30);
    QCOMPARE(img.pixel(40, 16), qRgb(0, 0, 255));
    QCOMPARE(img.pixel(41, 16), bg);
}

void TestViewerForm::undoRedoButtons()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    const QImage loaded = v->engine().image();
    // A right click marks the picture changed and takes a snapshot.
    click(v, 3, 3, 2);
    QVERIFY(v->engine().m_Dirty);
    QVERIFY(enabled(v, "Undo"));
    QCOMPARE(v->engine().image(), loaded);
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 10, 10);
    const QImage boxed = v->engine().image();
    v->tlbmain_ButtonClick("Undo");
    QCOMPARE(gCurrentTool, QStringLiteral("Undo"));
    QCOMPARE(v->engine().image(), loaded);
    QVERIFY(enabled(v, "Redo"));
    v->tlbmain_ButtonClick("Undo");
    QVERIFY(!enabled(v, "Undo"));
    v->tlbmain_ButtonClick("Redo");
    v->tlbmain_ButtonClick("Redo");
    QCOMPARE(v->engine().image(), boxed);
    QVERIFY(!enabled(v, "Redo"));
    // With a plain button as the tool, a click only takes a snapshot.
    drag(v, 30, 5, 50, 30);
    QCOMPARE(v->engine().image(), boxed);
    QCOMPARE(v->engine().undoIndex(), 4);
}

void TestViewerForm::undoStepCounts_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("steps");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("9") << 9 << 8;
    QTest::newRow("15") << 15 << 8;
}

void TestViewerForm::undoStepCounts()
{
    QFETCH(int, actions);
    QFETCH(int, steps);
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    gCurrentTool = "drawline";
    QList<QImage> states{v->engine().image()};
    for (int i = 0; i < actions; ++i) {
        drag(v, 1 + i * 3, 1, 1 + i * 3, 35);
        states << v->engine().image();
    }
    int undone = 0;
    while (enabled(v, "Undo") && undone < 20) {
        v->button("Undo")->trigger();
        ++undone;
        QCOMPARE(v->engine().image(), states[actions - undone]);
    }
    QCOMPARE(undone, steps);
    int redone = 0;
    while (enabled(v, "Redo") && redone < 20) {
        v->button("Redo")->trigger();
        ++redone;
    }
    QCOMPARE(redone, steps);
    QCOMPARE(v->engine().image(), states.last());
}

void TestViewerForm::textToolYes()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    const QImage loaded = v->engine().image();
    gCurrentTool = "drawtext";
    m_env->script({"TEXT:Hello\\nWorld", "Yes"});
    click(v, 2, 2);
    QCOMPARE(gTextToDraw, QStringLiteral("Hello\r\nWorld"));
    QVERIFY(v->engine().image() != loaded);
    QVERIFY(enabled(v, "Undo"));
    const auto p = m_env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0]["kind"].toString(), QStringLiteral("text"));
    QCOMPARE(p[1]["title"].toString(), QStringLiteral("Confirm location of the text"));
    QCOMPARE(p[1]["text"].toString(), QStringLiteral("Keep the new text string here. Is this OK?\r\nClick Yes to "
                                                     "confirm\r\nClick No and Click a new position to move it."));
    v->tlbmain_ButtonClick("Undo");
    QCOMPARE(v->engine().image(), loaded);
}

void TestViewerForm::textToolNoThenUndo()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    const QImage loaded = v->engine().image();
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 20, 20);
    const QImage boxed = v->engine().image();
    gCurrentTool = "drawtext";
    m_env->script({"TEXT:Note", "No", "OK"});
    click(v, 30, 5);
    QCOMPARE(v->engine().image(), boxed); // the text went again
    QVERIFY(gReuseText);
    auto p = m_env->prompts();
    QCOMPARE(p.last()["text"].toString(),
             QStringLiteral("Please click the position you want the first letter to be placed."));
    // Undo still undoes the box.
    QVERIFY(enabled(v, "Undo"));
    v->tlbmain_ButtonClick("Undo");
    QCOMPARE(v->engine().image(), loaded);
    v->tlbmain_ButtonClick("Redo");
    QCOMPARE(v->engine().image(), boxed);

    // The next click offers the same text; the one after starts empty.
    gCurrentTool = "drawtext";
    m_env->clearPrompts();
    m_env->script({"TEXT:Note", "Yes", "CANCEL"});
    click(v, 40, 10);
    p = m_env->prompts();
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("Note"));
    QVERIFY(!gReuseText);
    QVERIFY(v->engine().image() != boxed);
    m_env->clearPrompts();
    click(v, 40, 10);
    p = m_env->prompts();
    QCOMPARE(p[0]["text"].toString(), QString());
}

void TestViewerForm::textToolCancelled()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    const QImage loaded = v->engine().image();
    gCurrentTool = "drawtext";
    m_env->script({"CANCEL", "TEXT:"});
    click(v, 2, 2);
    click(v, 2, 2);
    QCOMPARE(v->engine().image(), loaded);
    QVERIFY(!enabled(v, "Undo"));
    QCOMPARE(m_env->prompts().size(), 2); // no question about placement
}

void TestViewerForm::saveFailureKeepsUnsaved()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 20, 20);
    const QString regular = m_env->path("plain.txt");
    QFile f(regular);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    m_env->script({"PATH:" + regular + "/x.bmp"});
    QVERIFY(!v->SaveImageFile());
    QVERIFY(v->engine().m_Dirty);
    auto p = m_env->prompts();
    QCOMPARE(p[0]["kind"].toString(), QStringLiteral("save"));
    QCOMPARE(p[0]["text"].toString(), gBaseDirectory + "/Proj/b.BMP");
    QVERIFY(p[1]["text"].toString().startsWith(QStringLiteral("Cannot save the file. Error number=")));
    QCOMPARE(p[1]["title"].toString(), QStringLiteral("Pagrex"));

    // A good name then saves the annotated picture as a bitmap.
    const QString out = m_dir + "/saved.jpg";
    m_env->script({"PATH:" + out});
    QVERIFY(v->SaveImageFile());
    QVERIFY(!v->engine().m_Dirty);
    QCOMPARE(QImage(out, "bmp").convertToFormat(QImage::Format_RGB32), v->engine().image());
    QCOMPARE(QImage(out, "bmp").pixel(2, 2), qRgb(0, 0, 0));
}

void TestViewerForm::saveIntoReadOnlyFolder()
{
    // /proc takes no new files, not even from root.
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    click(v, 2, 2, 2);
    const QString target = QStringLiteral("/proc/pagrex-x.bmp");
    m_env->script({"PATH:" + target});
    QVERIFY(!v->SaveImageFile());
    QVERIFY(v->engine().m_Dirty);
    QVERIFY(!QFile::exists(target));
    QVERIFY(m_env->prompts().last()["text"].toString().startsWith(QLatin1String("Cannot save the file.")));
}

void TestViewerForm::cancelledSaveAsksAgain()
{
    HostDouble h;
    const QString b = m_dir + "/b.BMP";
    frmVpic* v = OpenViewer(b);
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 20, 20);
    const QImage annotated = v->engine().image();
    // Yes, then the save dialog is cancelled: the picture and its changes stay.
    m_env->script({"Yes", "CANCEL"});
    v->File1->setListIndex(0);
    QCOMPARE(v->windowTitle(), "Screen Shots " + b);
    QCOMPARE(v->engine().image(), annotated);
    QVERIFY(v->engine().m_Dirty);
    // And the question comes again.
    m_env->clearPrompts();
    m_env->script({"Yes", "PATH:" + m_dir + "/kept.bmp"});
    v->File1->setListIndex(2);
    QCOMPARE(m_env->prompts()[0]["text"].toString(), QStringLiteral("Do you want to save the changes?"));
    QCOMPARE(v->windowTitle(), "Screen Shots " + m_dir + "/c.ico");
    QCOMPARE(QImage(m_dir + "/kept.bmp").convertToFormat(QImage::Format_RGB32), annotated);
}

void TestViewerForm::closeAsksUntilSavedOrNo()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 20, 20);
    // Yes with a cancelled save asks again (now No by default); the script
    // runs out there, so No ends it.
    m_env->script({"Yes", "CANCEL"});
    v->close();
    const auto p = m_env->prompts();
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0]["buttons"].toString(), QStringLiteral("YesNo"));
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Save Changes?"));
    QCOMPARE(p[2]["answer"].toString(), QStringLiteral("No"));
    QVERIFY(!v->engine().m_Dirty);
    // An unchanged picture asks nothing.
    frmVpic* w = OpenViewer(m_dir + "/b.BMP");
    m_env->clearPrompts();
    w->close();
    QCOMPARE(m_env->prompts().size(), 0);
}

void TestViewerForm::printsWhatIsShown()
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QSKIP("poppler-utils not installed");
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    gCurrentTool = "drawbox";
    v->findChild<QAction*>("t16711680")->trigger();
    drag(v, 0, 0, 59, 39); // a blue frame round the whole picture
    const QString pdf = m_env->path("print.pdf");
    m_env->script({"PATH:" + pdf});
    v->tlbmain_ButtonClick("PrintPic");
    QVERIFY(QFile::exists(pdf));
    QProcess render;
    render.start("pdftoppm", {"-r", "36", "-png", "-singlefile", pdf, m_env->path("print")});
    QVERIFY(render.waitForFinished(20000));
    const QImage page(m_env->path("print.png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height()); // 60 x 40: landscape
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                ++blue;
        }
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
    QCOMPARE(m_env->prompts().size(), 1); // the print dialog only
}

void TestViewerForm::printFailureIsReported()
{
    HostDouble h;
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    const QString regular = m_env->path("plain.txt");
    QFile f(regular);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    m_env->script({"PATH:" + regular + "/x.pdf"});
    v->tlbmain_ButtonClick("PrintPic");
    auto p = m_env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["text"].toString(), QStringLiteral("Cannot print the file.\r\n\r\nMake sure the printer is ready."));
    // Cancelling the print dialog says nothing.
    m_env->clearPrompts();
    m_env->script({"CANCEL"});
    v->tlbmain_ButtonClick("PrintPic");
    QCOMPARE(m_env->prompts().size(), 1);
}

void TestViewerForm::deleteOpensNextPicture()
{
    HostDouble h;
    PageTableDouble table(*m_env);
    const QString a = m_dir + "/a.jpg";
    const QString b = m_dir + "/b.BMP";
    table.add("Proj", a);
    table.add("Proj", b);
    table.add("Other", b);
    table.add("Proj", m_dir + "/c.ico");
    h.onShow1stPic = [&] { OpenViewer(b, ViewerSelect::First); };
    QPointer<frmVpic> v = OpenViewer(a);
    v->formID = 7;
    gCurrentTool = "drawbox";
    drag(v, 2, 2, 20, 20);
    m_env->script({"Yes", "No"});
    v->tlbmain_ButtonClick("pDelete");
    QCOMPARE(table.statuses(), (QStringList{"Deleted", "OK", "OK", "OK"}));
    QVERIFY(!QFile::exists(a));
    QVERIFY(QFile::exists(a + ".removed"));
    QCOMPARE(h.show1stPicCalls, 1);
    QCOMPARE(h.deletedTabs, QStringList{"7"});
    // The new viewer is on the next picture of the project.
    QCOMPARE(h.opened.size(), 2);
    frmVpic* next = h.opened[1];
    QVERIFY(next);
    QCOMPARE(next->windowTitle(), "Screen Shots " + b);
    QCOMPARE(listed(next).first(), QStringLiteral("b.BMP"));
    // The old viewer asked about its changes after its tab went, and closes.
    const auto p = m_env->prompts();
    QCOMPARE(p.last()["text"].toString(), QStringLiteral("Do you want to save the changes?"));
    QTRY_VERIFY(v.isNull());
}

void TestViewerForm::deleteFailureKeepsViewer()
{
    HostDouble h;
    PageTableDouble table(*m_env);
    const QString a = m_dir + "/a.jpg";
    table.add("Proj", a);
    QPointer<frmVpic> v = OpenViewer(a);
    QVERIFY(QDir().mkpath(a + ".removed/x"));
    m_env->script({"Yes"});
    v->tlbmain_ButtonClick("pDelete");
    QCOMPARE(table.statuses(), QStringList{"OK"});
    QCOMPARE(h.show1stPicCalls, 0);
    QVERIFY(h.deletedTabs.isEmpty());
    QTest::qWait(10);
    QVERIFY(v);
    QVERIFY(v->isVisible());
}

void TestViewerForm::hideShowAndScroll()
{
    HostDouble h;
    const QString big = m_dir + "/big.bmp";
    QVERIFY(writeImage(big, 2000, 1500, Qt::white, "bmp"));
    frmVpic* v = OpenViewer(big);
    v->resize(700, 400);
    QVERIFY(v->HScroll1->isVisible());
    QVERIFY(v->VScroll1->isVisible());
    QVERIFY(v->Line1->isVisible());
    QCOMPARE(v->picResize->x(), 136);
    QCOMPARE(v->HScroll1->maximum(), 2000 - v->picResize->width());
    QCOMPARE(v->VScroll1->maximum(), 1500 - v->picResize->height());
    for (int s : {0, 4}) {
        v->HScroll1->setValue(s);
        v->VScroll1->setValue(s);
        QCOMPARE(v->Picture1->pos(), QPoint(1, 0));
    }
    v->HScroll1->setValue(5);
    v->VScroll1->setValue(9);
    QCOMPARE(v->Picture1->pos(), QPoint(-5, -9));

    const int vpWidth = v->picResize->width();
    v->tlbmain_ButtonClick("Hide");
    QVERIFY(!v->File1->isVisible());
    QCOMPARE(v->File1->width(), 0);
    QCOMPARE(v->picResize->x(), 6);
    QCOMPARE(v->picResize->width(), vpWidth + 130);
    QCOMPARE(v->m_DividerX, 5);
    QVERIFY(!enabled(v, "Hide"));
    QVERIFY(enabled(v, "Show"));
    v->tlbmain_ButtonClick("Show");
    QVERIFY(v->File1->isVisible());
    QCOMPARE(v->File1->width(), 130);
    QCOMPARE(v->picResize->x(), 136);
    QCOMPARE(v->picResize->width(), vpWidth);
    QVERIFY(enabled(v, "Hide"));
    QVERIFY(!enabled(v, "Show"));

    // A small picture needs no scroll bars and no divider.
    v->File1->setListIndex(searchListBox(v->File1, "c.ico"));
    QVERIFY(!v->HScroll1->isVisible());
    QVERIFY(!v->VScroll1->isVisible());
    QVERIFY(!v->Line1->isVisible());
}

void TestViewerForm::driveAndFolderLists()
{
    HostDouble h;
    // A drive root as start folder is not applied.
    gProjectDir = "/";
    frmVpic* v = OpenViewer(QString(), ViewerSelect::None);
    QCOMPARE(QDir(v->Dir1->path()), QDir(QDir::currentPath()));

    // The folder list moves the file list.
    v->Dir1->setPath(m_dir);
    QCOMPARE(QDir(v->File1->path()), QDir(m_dir));
    QCOMPARE(v->File1->count(), 5);
    QCOMPARE(v->Drive1->drive(), DriveListBox::driveOf(m_dir));

    // A drive that cannot be read: the message, and the list goes back.
    const QString gone = m_env->path("vanished-drive");
    v->Drive1->addItem(gone);
    m_env->clearPrompts();
    v->Drive1->setCurrentIndex(v->Drive1->count() - 1);
    const auto p = m_env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("Path not found Error 76"));
    QCOMPARE(p[0]["icon"].toString(), QStringLiteral("critical"));
    QCOMPARE(v->Drive1->drive(), DriveListBox::driveOf(m_dir));
    QCOMPARE(QDir(v->Dir1->path()), QDir(m_dir));
}

void TestViewerForm::help()
{
    HostDouble h;
    QStringList topics;
    QWidget helpWindow;
    fakeMainWindow().hooks.showHelp = [&](const QString& topic, QWidget* owner) {
        topics << topic + "@" + owner->objectName();
        return &helpWindow;
    };
    frmVpic* v = OpenViewer(m_dir + "/b.BMP");
    v->button("pHelp")->trigger();
    QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(v, &f1);
    frmText dlg;
    dlg.cmdHelp->click();
    QCOMPARE(topics, (QStringList{"::/notes.htm@frmVpic", "::/notes.htm@frmVpic", "::/notes.htm@frmText"}));
    QCOMPARE(gHelpWnd, &helpWindow);
    fakeMainWindow().hooks.showHelp = nullptr;
    gHelpWnd = nullptr;
}

void TestViewerForm::textDialog()
{
    {
        frmText dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Text Message on Image"));
        QCOMPARE(dlg.cmdChkSpell->text(), QStringLiteral("&Spell Check"));
        QCOMPARE(dlg.cmdOK->geometry(), QRect(282, 318, 65, 20));
        dlg.cmdOK->click();
        QCOMPARE(gTextToDraw, QString());
    }
    {
        frmText dlg;
        dlg.text1->setPlainText("first line\nsecond line");
        dlg.cmdOK->click();
        QCOMPARE(gTextToDraw, QStringLiteral("first line\r\nsecond line"));
    }
    {
        gReuseText = true;
        frmText dlg;
        QVERIFY(!gReuseText);
        QCOMPARE(dlg.text1->toPlainText(), QStringLiteral("first line\nsecond line"));
        dlg.cmdCancel->click();
        QCOMPARE(gTextToDraw, QString());
    }
    {
        // Closing a reused dialog with its close box keeps the text.
        gTextToDraw = "keep";
        gReuseText = true;
        frmText dlg;
        dlg.close();
        QCOMPARE(gTextToDraw, QStringLiteral("keep"));
        frmText fresh;
        QCOMPARE(gTextToDraw, QString());
        QVERIFY(fresh.text1->toPlainText().isEmpty());
    }
}

void TestViewerForm::textDialogSpellCheck()
{
    fakeMainWindow().hooks.wordRegistered = [] { return false; };
    frmText dlg;
    dlg.text1->setPlainText("teh text");
    dlg.cmdChkSpell->click();
    auto p = m_env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(),
             QStringLiteral("The Spell Check function is based on Microsoft Office.\r\nBecause Microsoft Office is not "
                            "installed on this PC,\r\nspell check can not be done."));
    QCOMPARE(dlg.text1->toPlainText(), QStringLiteral("teh text"));

    QStringList checked;
    fakeMainWindow().hooks.wordRegistered = [] { return true; };
    fakeMainWindow().hooks.spellChecker = [&](const QString& t) -> std::optional<QString> {
        checked << t;
        if (t.startsWith("fail"))
            return std::nullopt;
        return QStringLiteral("the text\r\nline");
    };
    m_env->clearPrompts();
    dlg.cmdChkSpell->click();
    QCOMPARE(checked, QStringList{"teh text"});
    QCOMPARE(dlg.text1->toPlainText(), QStringLiteral("the text\nline"));
    p = m_env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("Spell Check Completed"));
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Spell Checker"));
    QCOMPARE(p[0]["icon"].toString(), QStringLiteral("information"));
    // A failed check keeps the text; an empty box is not checked.
    dlg.text1->setPlainText("fail me");
    dlg.cmdChkSpell->click();
    QCOMPARE(dlg.text1->toPlainText(), QStringLiteral("fail me"));
    dlg.text1->clear();
    dlg.cmdChkSpell->click();
    QCOMPARE(checked.size(), 2);
    QCOMPARE(m_env->prompts().size(), 3);
    fakeMainWindow().hooks.wordRegistered = nullptr;
    fakeMainWindow().hooks.spellChecker = nullptr;
}

// Pictures over Qt's default 128 MB: an 8K screen shot and 8000 x 8000.
void TestViewerForm::largePictureOpensAnnotatedAndSaved_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("7680x4320") << QSize(7680, 4320);
    QTest::newRow("8000x8000") << QSize(8000, 8000);
}
void TestViewerForm::largePictureOpensAnnotatedAndSaved()
{
    QFETCH(QSize, size);
    AllowLargePictures(); // as at start-up
    const QString path = m_dir + "/big.bmp";
    {
        QImage big(size, QImage::Format_RGB32);
        big.fill(qRgb(200, 200, 200));
        QVERIFY(big.save(path, "BMP"));
    }
    HostDouble h;
    frmVpic* v = OpenViewer(path, ViewerSelect::ByName);
    QVERIFY(m_env->prompts().isEmpty());
    QCOMPARE(v->m_FilePath, path);
    QCOMPARE(v->engine().image().size(), size);
    gCurrentTool = "drawbox";
    const int r = size.width() - 3, b = size.height() - 3;
    drag(v, r - 20, b - 20, r, b);
    const QString out = m_dir + "/annotated.bmp";
    m_env->script({"PATH:" + out});
    QVERIFY(v->SaveImageFile());
    QCOMPARE(m_env->prompts().size(), 1); // the file name only
    QImageReader reader(out);
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), size);
    QCOMPARE(saved.pixel(r, b), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(r - 10, b - 10), qRgb(200, 200, 200));
}

// A 64 x 48 picture cut short, opened and saved in two runs, the memory
// filled with other bytes each time: the saved files are equal, the rows
// the file lacks black. Cut to its first fifth, it is refused.
void TestViewerForm::cutShortPictureSavesTheSameEachRun_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rowsHeld"); // from the bottom; -1: refused
    const QImage pic = pattern(64, 48);
    const QByteArray bmp24 = encoded(pic, "BMP");
    QTest::newRow("24-bit, two thirds") << bmp24.left(bmp24.size() * 2 / 3) << (bmp24.size() * 2 / 3 - 54) / 192;
    const QByteArray bmp8 = encoded(pic.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "BMP");
    QTest::newRow("8-bit, two thirds") << bmp8.left(bmp8.size() * 2 / 3) << (bmp8.size() * 2 / 3 - 1078) / 64;
    QTest::newRow("24-bit, the first third") << bmp24.left(bmp24.size() / 3) << (bmp24.size() / 3 - 54) / 192;
    QTest::newRow("24-bit, the first fifth") << bmp24.left(bmp24.size() / 5) << -1;
}
void TestViewerForm::cutShortPictureSavesTheSameEachRun()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rowsHeld);
    const QString path = m_dir + "/cut.bmp";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    QList<QByteArray> saved;
    for (int fill : {0x55, 0xaa}) {
        HostDouble h;
        m_env->clearPrompts();
        mallopt(M_PERTURB, fill);
        frmVpic* v = OpenViewer(path, ViewerSelect::ByName);
        mallopt(M_PERTURB, 0);
        if (rowsHeld < 0) {
            const auto p = m_env->prompts();
            QCOMPARE(p.size(), 1);
            QCOMPARE(
                p[0]["text"].toString(),
                QStringLiteral("Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file."));
            QVERIFY(v->engine().image().isNull());
            continue;
        }
        QVERIFY(m_env->prompts().isEmpty());
        const QString out = m_dir + QStringLiteral("/saved%1.bmp").arg(saved.size());
        m_env->script({"PATH:" + out});
        QVERIFY(v->SaveImageFile());
        QFile s(out);
        QVERIFY(s.open(QIODevice::ReadOnly));
        saved << s.readAll();
    }
    if (rowsHeld < 0)
        return;
    QCOMPARE(saved[1], saved[0]);
    const QImage shown = QImage::fromData(saved[0], "BMP").convertToFormat(QImage::Format_RGB32);
    const QImage original = QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(64, 48));
    const QString wrong = pictures::cutShortMismatch(shown, original, rowsHeld);
    if (!wrong.isEmpty())
        QFAIL(qPrintable(wrong));
}

QTEST_MAIN(TestViewerForm)
#include "test_viewer_form.moc"
