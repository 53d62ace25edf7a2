#include "viewer/frmVpic.h"
#include "base/VbColor.h"

#include "base/ErrorTrap.h"
#include "base/Twips.h"
#include "base/VbError.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "core/SharedRoutines.h"
#include "platform/PictureFile.h"
#include "platform/prompts/Prompts.h"
#include "viewer/ViewerCommands.h"
#include "viewer/ViewerLists.h"
#include "viewer/frmText.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

#include <cmath>

QString gCurrentTool;

namespace viewer {

namespace {
int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
int vbButtons(Qt::MouseButtons bs)
{
    return (bs & Qt::LeftButton ? 1 : 0) | (bs & Qt::RightButton ? 2 : 0) | (bs & Qt::MiddleButton ? 4 : 0);
}
int vbShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

PictureBox::PictureBox(const PictureEngine* engine, QWidget* parent) : QWidget(parent), m_engine(engine)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::fitToImage()
{
    const QImage& img = m_engine->image();
    // Without a picture the box keeps 200 x 200 twips.
    resize(img.isNull() ? QSize(TwipsToPixelsTruncated(200), TwipsToPixelsTruncated(200)) : img.size());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_engine->image().isNull())
        p.drawImage(0, 0, m_engine->image());
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    emit mouseDown(vbButton(e->button()), vbShift(e->modifiers()), FloorPixelsToTwips(e->position().x()),
                   FloorPixelsToTwips(e->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMove(vbButtons(e->buttons()), vbShift(e->modifiers()), FloorPixelsToTwips(e->position().x()),
                   FloorPixelsToTwips(e->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    emit mouseUp(vbButton(e->button()), vbShift(e->modifiers()), FloorPixelsToTwips(e->position().x()),
                 FloorPixelsToTwips(e->position().y()));
}

} // namespace viewer

using namespace viewer;

namespace {
constexpr int kFileListWidth = 130; // the designed 1950 twips
constexpr int kDirListHeight = 111; // the designed 1665 twips

// Runs an event handler; a failure is shown, it never leaves the handler.
template <typename F>
void guarded(F&& f)
{
    TrapShowingText(std::forward<F>(f), [](const QString& text) { viewer::ShowErrMessage(kPaintErrorText, text); });
}

struct MainButton {
    const char* key;
    const char* tip;
    QStyle::StandardPixmap icon;
};
const MainButton kMainButtons[11] = {
    {"drawtext", "Step 1: Add some notes", QStyle::SP_FileDialogDetailedView},
    {"drawbox", "Step 2: Draw a box around it", QStyle::SP_TitleBarNormalButton},
    {"drawline", "Step 3: Draw a line to point to it", QStyle::SP_ArrowRight},
    {"Undo", "Undo", QStyle::SP_ArrowBack},
    {"Redo", "Redo", QStyle::SP_ArrowForward},
    {"Save", "Save", QStyle::SP_DialogSaveButton},
    {"Hide", "Hide Directory", QStyle::SP_ArrowLeft},
    {"Show", "Show Directory", QStyle::SP_DirOpenIcon},
    {"PrintPic", "Print image file", QStyle::SP_FileIcon},
    {"pDelete", "Delete an image file", QStyle::SP_TrashIcon},
    {"pHelp", "Help", QStyle::SP_DialogHelpButton},
};
} // namespace

frmVpic::frmVpic(QWidget* parent) : TabForm(parent)
{
    setObjectName(QStringLiteral("frmVpic"));
    buildControls();
    Form_Load();
}

frmVpic::~frmVpic() = default;

void frmVpic::buildControls()
{
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(0, 0, kFileListWidth, Drive1->sizeHint().height());

    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(0, Drive1->height(), kFileListWidth, kDirListHeight);

    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(pictureFilePattern());
    File1->setGeometry(0, Drive1->height() + kDirListHeight, kFileListWidth, 100);

    picResize = new QWidget(this);
    picResize->setObjectName(QStringLiteral("picResize"));
    Picture1 = new PictureBox(&m_pic, picResize);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(1, 1);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setLineWidth(1);
    Line1->hide();

    buildMainToolbar();

    tlbcolor = new QToolBar(this);
    tlbcolor->setObjectName(QStringLiteral("tlbcolor"));
    tlbcolor->setIconSize(QSize(16, 16));
    tlbcolor->setMovable(false);
    m_colorGroup = new QActionGroup(this);
    m_colorGroup->setExclusive(true);

    Text1 = new QLineEdit(QStringLiteral(" File Name:"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    // The designed 870 twips, or as wide as the text needs in this font.
    Text1->resize(std::max(TwipsToPixelsTruncated(870), Text1->fontMetrics().horizontalAdvance(Text1->text()) + 8),
                  Text1->sizeHint().height());
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->resize(TwipsToPixelsTruncated(1545), txtFileName->sizeHint().height());
}

void frmVpic::buildMainToolbar()
{
    tlbmain = new QToolBar(this);
    tlbmain->setObjectName(QStringLiteral("tlbmain"));
    tlbmain->setIconSize(QSize(16, 16));
    tlbmain->setMovable(false);
    m_toolGroup = new QActionGroup(this);
    m_toolGroup->setExclusive(true);
    for (int i = 0; i < 11; ++i) {
        const MainButton& b = kMainButtons[i];
        QAction* a = tlbmain->addAction(style()->standardIcon(b.icon), QString());
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
        if (i < 3) {
            a->setCheckable(true);
            m_toolGroup->addAction(a);
        }
        const QString key = QString::fromLatin1(b.key);
        connect(a, &QAction::triggered, this, [this, key] { guarded([&] { tlbmain_ButtonClick(key); }); });
    }
}

QAction* frmVpic::button(const QString& key) const
{
    return findChild<QAction*>(key);
}

void frmVpic::setButtonEnabled(const QString& key, bool on)
{
    if (QAction* a = button(key))
        a->setEnabled(on);
}

void frmVpic::syncUndoButtons()
{
    setButtonEnabled(QStringLiteral("Undo"), m_pic.undoEnabled());
    setButtonEnabled(QStringLiteral("Redo"), m_pic.redoEnabled());
}

void frmVpic::Form_Load()
{
    // 1. Undo, Redo, Save and Show start disabled.
    for (const char* k : {"Undo", "Redo", "Save", "Show"})
        setButtonEnabled(QString::fromLatin1(k), false);
    // 2.
    m_pic.m_Dirty = false;
    ShowColorTlb();
    Picture1->fitToImage();

    // The lists follow each other from here on.
    try {
        Dir1->setPath(QDir::currentPath());
        File1->setPath(Dir1->path());
        Drive1->setDriveSilently(Dir1->path());
    } catch (const VbException&) {}
    connect(Drive1, &DriveListBox::driveChanged, this, [this] { guarded([&] { Drive1_Change(); }); });
    connect(Dir1, &DirListBox::pathChanged, this, [this] { guarded([&] { Dir1_Change(); }); });
    connect(File1, &FileListBox::fileClicked, this, [this] { guarded([&] { File1_Click(); }); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { guarded([&] { HScroll1_Change(); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { guarded([&] { VScroll1_Change(); }); });
    connect(Picture1, &PictureBox::mouseDown, this,
            [this](int b, int s, int32_t x, int32_t y) { guarded([&] { Picture1_MouseDown(b, s, x, y); }); });
    connect(Picture1, &PictureBox::mouseMove, this,
            [this](int b, int s, int32_t x, int32_t y) { guarded([&] { Picture1_MouseMove(b, s, x, y); }); });
    connect(Picture1, &PictureBox::mouseUp, this,
            [this](int b, int s, int32_t x, int32_t y) { guarded([&] { Picture1_MouseUp(b, s, x, y); }); });

    // 4. The handed-over picture.
    QString startFolder;
    const bool handedOver = gShowPicFile;
    gShowPicFile = false;
    if (handedOver && FileExists(gCurrentPicturePath)) {
        const QFileInfo fi(gCurrentPicturePath);
        const QImage img = platform::ReadPictureFile(gCurrentPicturePath);
        if (!img.isNull()) {
            m_pic.setImage(img);
            Picture1->fitToImage();
        }
        startFolder = fi.absolutePath();
        try {
            Dir1->setPath(startFolder);
        } catch (const VbException&) {}
        setButtonEnabled(QStringLiteral("Save"), true);
        txtFileName->setText(GetFileTitle(gCurrentPicturePath, false, true));
    } else {
        // A project folder that is gone gives way to the base directory.
        startFolder = gProjectDir.trimmed().isEmpty() || !FolderExists(gProjectDir) ? gBaseDirectory : gProjectDir;
    }

    // 5. Top-left corner with the tab pages' size.
    const int heightTw = gChildHeight > 0 ? gChildHeight : 6100;
    const int widthTw = gChildWidth > 0 ? gChildWidth : 10700;
    setGeometry(0, 0, TwipsToPixelsTruncated(widthTw), TwipsToPixelsTruncated(heightTw));

    // 6. From here on a failing step is skipped.
    if (FolderExists(startFolder) && startFolder.size() > 3) {
        try {
            Dir1->setPath(startFolder);
        } catch (const VbException&) {}
    }

    // 7. The folder the command line names.
    const QString cmdFolder = commandLineFolder(programCommandLine());
    if (!cmdFolder.isEmpty() && FolderExists(cmdFolder)) {
        try {
            if (cmdFolder.size() < 4) {
                File1->setPath(cmdFolder);
                Dir1->setPath(cmdFolder);
            } else {
                File1->setPath(cmdFolder.chopped(1));
            }
            Drive1->setDrive(cmdFolder);
        } catch (const VbException&) {}
    }

    // 8.
    ArrangeControls();
    Form_Resize();
    m_DividerX = picResize->x() - 1;
    HScroll1->hide();
    VScroll1->hide();
    PositionDividerLine();
}

void frmVpic::ShowColorTlb()
{
    const std::array<int32_t, 16>& colors = paletteColors();
    for (int i = 0; i < 16; ++i) {
        QPixmap swatch(16, 16);
        swatch.fill(colorFromVb(colors[i]));
        const QString key = QStringLiteral("t") + QString::number(colors[i]);
        QAction* a = tlbcolor->addAction(QIcon(swatch), QString());
        a->setObjectName(key);
        a->setCheckable(true);
        m_colorGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, key] { guarded([&] { tlbcolor_ButtonClick(key); }); });
    }
}

void frmVpic::tlbcolor_ButtonClick(const QString& key)
{
    m_pic.m_Color = key.mid(1).toInt();
}

void frmVpic::tlbmain_ButtonClick(const QString& key)
{
    gCurrentTool = key;
    if (key == QLatin1String("Undo")) {
        UndoImage();
    } else if (key == QLatin1String("Redo")) {
        RedoImage();
    } else if (key == QLatin1String("Save")) {
        SaveImageFile();
    } else if (key == QLatin1String("Hide") || key == QLatin1String("Show")) {
        const bool hide = key == QLatin1String("Hide");
        setButtonEnabled(QStringLiteral("Hide"), !hide);
        setButtonEnabled(QStringLiteral("Show"), hide);
        File1->resize(hide ? 0 : kFileListWidth, File1->height());
        Drive1->setVisible(!hide);
        Dir1->setVisible(!hide);
        File1->setVisible(!hide);
        ArrangeControls();
        m_DividerX = picResize->x() - 1;
        PositionDividerLine();
    } else if (key == QLatin1String("PrintPic")) {
        PrintImageFile();
    } else if (key == QLatin1String("pDelete")) {
        DeleteImageFile();
    } else if (key == QLatin1String("pHelp")) {
        showHelp();
    }
}

void frmVpic::showHelp()
{
    gHelpWnd = MainWindow().ShowHelpTopic(QStringLiteral("::/notes.htm"), this);
}

void frmVpic::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1)
        showHelp();
    TabForm::keyReleaseEvent(e);
}

// --- lists and loading -------------------------------------------------------

void frmVpic::Drive1_Change()
{
    try {
        Dir1->setPath(Drive1->drive());
    } catch (const VbException& e) {
        prompts::MsgBox(e.description() + QStringLiteral(" Error ") + QString::number(e.number()), vbCritical,
                        QStringLiteral("Pagrex"));
        Drive1->setDriveSilently(Dir1->path());
    }
}

void frmVpic::Dir1_Change()
{
    File1->setPath(Dir1->path());
    Drive1->setDriveSilently(Dir1->path());
}

void frmVpic::showError(const VbError& e)
{
    prompts::MsgBox(e.Description + QStringLiteral(" Error ") + QString::number(e.Number), vbCritical,
                    QStringLiteral("Pagrex"));
}

void frmVpic::File1_Click()
{
    try {
        QString folder = File1->path();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString name = File1->fileName();
        const QString path = folder + name;

        // A file that is no readable picture changes nothing.
        const QImage img = platform::ReadPictureFile(path);
        if (img.isNull()) {
            ShowErrMessage(kPaintErrorOpen);
            return;
        }
        if (AskSaveChanges() == vbCancel)
            return;

        m_pic.m_Dirty = false;
        m_FilePath = path;
        ResetImageBuffer();
        HScroll1->setValue(0);
        VScroll1->setValue(0);
        m_pic.setImage(img);
        Picture1->fitToImage();
        Picture1->update();
        setWindowTitle(QStringLiteral("Screen Shots ") + path);
        ArrangeControls();
        Form_Resize();
        setButtonEnabled(QStringLiteral("Save"), true);
        PositionDividerLine();
        SetImageBuffer();
        txtFileName->setText(name);
        gCurrentPicturePath = path;
    } catch (const VbException& e) {
        showError(e.error());
    } catch (const std::exception& e) {
        showError({vberr::PathFileAccess, QString::fromLocal8Bit(e.what())});
    }
}

// --- layout ------------------------------------------------------------------

void frmVpic::ArrangeControls()
{
    if (window()->isMinimized())
        return;
    const int clientW = width();
    const int clientH = height();
    const int barH = tlbmain->sizeHint().height();
    const int vsW = VScroll1->sizeHint().width();
    const int hsH = HScroll1->sizeHint().height();
    const int listW = File1->width();

    File1->setGeometry(File1->x(), Drive1->height() + Dir1->height(), listW,
                       std::max(0, clientH - Drive1->height() - Dir1->height() - barH));
    const int vpLeft = File1->x() + listW + 6;
    const int vpW = std::max(0, clientW - vsW - listW - 6);
    const int vpH = std::max(0, clientH - hsH - barH);
    picResize->setGeometry(vpLeft, 1, vpW, vpH);
    Picture1->move(1, 1);

    HScroll1->setGeometry(listW, vpH, vpW, hsH);
    VScroll1->setGeometry(listW + vpW + 5, 1, vsW, vpH);

    const int picW = Picture1->width();
    const int picH = Picture1->height();
    HScroll1->setRange(0, std::max(0, picW - vpW));
    VScroll1->setRange(0, std::max(0, picH - vpH));
    VScroll1->setVisible(picH > vpH);
    HScroll1->setVisible(picW > vpW);
    Line1->setVisible(picW > vpW);
    // Scrolled positions survive a new layout.
    HScroll1_Change();
    VScroll1_Change();
}

void frmVpic::Form_Resize()
{
    ArrangeControls();
    const int barH = tlbmain->sizeHint().height();
    const int top = height() - barH;
    tlbmain->setGeometry(0, top, tlbmain->sizeHint().width(), barH);
    tlbcolor->setGeometry(tlbmain->width() + 5, top, tlbcolor->sizeHint().width(), barH);
    Text1->move(tlbcolor->x() + tlbcolor->width(), top + 5);
    txtFileName->move(Text1->x() + Text1->width(), top + 5);
}

void frmVpic::resizeEvent(QResizeEvent* e)
{
    TabForm::resizeEvent(e);
    Form_Resize();
    PositionDividerLine();
}

void frmVpic::HScroll1_Change()
{
    const int v = HScroll1->value();
    Picture1->move(v < 5 ? 1 : -v, Picture1->y());
    PositionDividerLine();
}

void frmVpic::VScroll1_Change()
{
    const int v = VScroll1->value();
    Picture1->move(Picture1->x(), v < 5 ? 0 : -v);
    PositionDividerLine();
}

void frmVpic::PositionDividerLine()
{
    if (window()->isMinimized())
        return;
    Line1->setGeometry(m_DividerX, 0, 1, std::max(0, HScroll1->y()));
    Line1->setVisible(Picture1->width() > picResize->width());
}

// --- drawing -----------------------------------------------------------------

void frmVpic::DrawLine(int32_t x, int32_t y, int32_t color, bool final)
{
    m_pic.DrawLine(x, y, color, final);
    Picture1->update();
}

void frmVpic::DrawBox(int32_t x, int32_t y, int32_t color, bool final)
{
    m_pic.DrawBox(x, y, color, final);
    Picture1->update();
}

void frmVpic::doDrawtext(int32_t x, int32_t y, int32_t color, const QString& text)
{
    m_pic.doDrawtext(x, y, color, text);
    Picture1->update();
}

void frmVpic::Picture1_MouseDown(int button, int, int32_t x, int32_t y)
{
    if (button == 1)
        m_pic.beginShape(x, y);
    m_pic.m_Dirty = true;
}

void frmVpic::Picture1_MouseMove(int button, int, int32_t x, int32_t y)
{
    if (button != 1)
        return;
    if (gCurrentTool == QLatin1String("drawline"))
        DrawLine(x, y, m_pic.m_Color, false);
    else if (gCurrentTool == QLatin1String("drawbox"))
        DrawBox(x, y, m_pic.m_Color, false);
}

void frmVpic::Picture1_MouseUp(int button, int, int32_t x, int32_t y)
{
    if (button == 1) {
        if (gCurrentTool == QLatin1String("drawline")) {
            DrawLine(x, y, m_pic.m_Color, true);
            gCurrentTool = QStringLiteral("drawline");
        } else if (gCurrentTool == QLatin1String("drawbox")) {
            DrawBox(x, y, m_pic.m_Color, true);
            gCurrentTool = QStringLiteral("drawbox");
        } else if (gCurrentTool == QLatin1String("drawtext")) {
            const QString text = frmText::ShowModal(this);
            if (text.isEmpty())
                return;
            const QImage before = m_pic.image();
            m_pic.drawTextLines(x, y, m_pic.m_Color, text);
            Picture1->update();
            const int answer =
                prompts::MsgBox(QStringLiteral("Keep the new text string here. Is this OK?\r\nClick Yes to confirm\r\n"
                                               "Click No and Click a new position to move it."),
                                vbYesNo, QStringLiteral("Confirm location of the text"));
            if (answer == vbNo) {
                gReuseText = true;
                prompts::MsgBox(QStringLiteral("Please click the position you want the first letter to be placed."),
                                vbOKOnly, QStringLiteral("Pagrex"));
                // The text goes again; the ring is left as it was, so Undo
                // still steps back over the earlier actions.
                m_pic.setImage(before);
                Picture1->update();
                return;
            }
        }
    }
    SetImageBuffer();
    m_pic.setUndoEnabled(true);
    syncUndoButtons();
}

// --- snapshot ring -----------------------------------------------------------

void frmVpic::SetImageBuffer()
{
    try {
        m_pic.SetImageBuffer();
        Picture1->setFocus();
    } catch (const std::exception& e) {
        ShowErrMessage(kPaintErrorText, QString::fromLocal8Bit(e.what()));
    }
    syncUndoButtons();
}

void frmVpic::ResetImageBuffer()
{
    m_pic.ResetImageBuffer();
    syncUndoButtons();
}

void frmVpic::UndoImage()
{
    try {
        m_pic.UndoImage();
        Picture1->fitToImage();
        Picture1->update();
        Form_Resize();
        Picture1->setFocus();
    } catch (const std::exception& e) {
        ShowErrMessage(kPaintErrorText, QString::fromLocal8Bit(e.what()));
    }
    syncUndoButtons();
}

void frmVpic::RedoImage()
{
    try {
        m_pic.RedoImage();
        Picture1->fitToImage();
        Picture1->update();
        Form_Resize();
    } catch (const std::exception& e) {
        ShowErrMessage(kPaintErrorText, QString::fromLocal8Bit(e.what()));
    }
    syncUndoButtons();
}

// --- save, print, delete -----------------------------------------------------

void frmVpic::ShowErrMessage(int32_t code, const QString& message)
{
    viewer::ShowErrMessage(code, message);
}

bool frmVpic::PrintPictureToFitPage(QPrinter& printer, const QImage& picture)
{
    return viewer::PrintPictureToFitPage(printer, picture);
}

int32_t frmVpic::searchListBox(const QListWidget* fileList, const QString& name) const
{
    return viewer::searchListBox(fileList, name);
}

bool frmVpic::SaveImageFile()
{
    const QString initial =
        gBaseDirectory + QLatin1Char('/') + gProjectName + QLatin1Char('/') + txtFileName->text().trimmed();
    const std::optional<QString> chosen =
        prompts::SaveFile(QStringLiteral("Save"), QStringLiteral("All Image Files (*.Bmp *.jpg *.gif)"), initial);
    if (!chosen || chosen->isEmpty())
        return false;
    const VbError e = saveBitmap(m_pic.image(), *chosen);
    if (e) {
        prompts::MsgBox(QStringLiteral("Cannot save the file. Error number=") + QString::number(e.Number)
                            + e.Description,
                        vbOKOnly, QStringLiteral("Pagrex"));
        return false;
    }
    m_pic.m_Dirty = false;
    return true;
}

int frmVpic::AskSaveChanges()
{
    if (!m_pic.m_Dirty)
        return 0;
    const int answer = prompts::MsgBox(QStringLiteral("Do you want to save the changes?"), vbYesNoCancel,
                                       QStringLiteral("Save Changes?"));
    if (answer == vbYes)
        return SaveImageFile() ? vbYes : vbCancel;
    if (answer == vbNo) {
        m_pic.m_Dirty = false;
        return vbYes;
    }
    return vbCancel;
}

void frmVpic::AskSaveOnClose()
{
    int style = vbYesNo;
    while (m_pic.m_Dirty) {
        const int answer =
            prompts::MsgBox(QStringLiteral("Do you want to save the changes?"), style, QStringLiteral("Save Changes?"));
        if (answer != vbYes) {
            m_pic.m_Dirty = false;
            return;
        }
        if (SaveImageFile())
            return;
        // Not saved: ask again, now with No as the default.
        style = vbYesNo | vbDefaultButton2;
    }
}

void frmVpic::PrintImageFile()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        if (!prompts::Print(printer, QStringLiteral("Print")))
            return;
        if (!viewer::PrintPictureToFitPage(printer, m_pic.image()))
            ShowErrMessage(kPaintErrorPrint);
    } catch (const std::exception&) {
        ShowErrMessage(kPaintErrorPrint);
    }
}

void frmVpic::DeleteImageFile()
{
    if (!SoftDeletePicture(gCurrentPicturePath))
        return;
    QPointer<frmVpic> self(this);
    MainWindow().show1stPic();
    if (!self)
        return;
    MainWindow().deleteTab(QString::number(formID));
    if (!self)
        return;
    // The main window takes the tab page's frame away with the form.
    close();
    deleteLater();
}

void frmVpic::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    AskSaveOnClose();
}

void frmVpic::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    e->accept();
}

// --- the opening protocol ------------------------------------------------------

namespace viewer {

frmVpic* OpenViewer(const QString& picturePath, ViewerSelect select)
{
    if (!picturePath.isEmpty()) {
        if (FileExists(picturePath)) {
            gCurrentPicturePath = picturePath;
            gShowPicFile = true;
        } else {
            gShowPicFile = false;
        }
    }
    auto* v = new frmVpic();
    MainWindow().addTab(v, QStringLiteral("Screen Shots"));
    if (select == ViewerSelect::ByName) {
        const int32_t i =
            v->searchListBox(v->File1, QFileInfo(picturePath.isEmpty() ? gCurrentPicturePath : picturePath).fileName());
        if (i >= 0)
            v->File1->setListIndex(i);
    } else if (select == ViewerSelect::First && v->File1->listCount() > 0) {
        v->File1->setListIndex(0);
    }
    return v;
}

} // namespace viewer
