#include "imaging/frmPaint.h"

#include "base/Twips.h"
#include "base/VbError.h"
#include "core/ErrorMessages.h"
#include "core/IMainWindow.h"
#include "imaging/Effects.h"
#include "imaging/PaintCanvas.h"
#include "imaging/PaintTool.h"
#include "imaging/StatusHints.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/prompts/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kCanvasLeftTwips = 840;
constexpr int kToolsWidthTwips = 855;
constexpr int kColorHeightTwips = 840;
constexpr int kHandleTwips = 70;
constexpr int kMinFormHeightTwips = 2800;

const char* const kOpenFilter =
    "All Picture Files|*.bmp;*.dib;*.gif;*.jpg; *.wma;*.emf;*.ico;*.cur|Bitmaps (*.bmp;*.dib)|*.bmp;*.dib|"
    "GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg|MetaFiles (*.wma;*.emf)|*.wma; *.emf|"
    "Icons (*.ico;*.cur)|*.ico;*.cur|All Files (*.*)|*.*";
const char* const kSaveFilter = "Bitmap Files (*.bmp) |*.bmp";

// "Desc|pattern;pattern|..." as a Qt name filter list.
QString qtFilter(const char* vbFilter)
{
    const QStringList parts = QString::fromLatin1(vbFilter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const int paren = desc.lastIndexOf(QLatin1Char('('));
        if (paren > 0 && desc.endsWith(QLatin1Char(')')))
            desc = desc.left(paren).trimmed();
        QStringList pats;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';')))
            if (!p.trimmed().isEmpty())
                pats << p.trimmed();
        out << desc + QStringLiteral(" (") + pats.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString plainNumber(float v)
{
    if (std::floor(v) == v && std::fabs(v) < 1e9f)
        return QString::number(qint64(v));
    return QString::number(double(v), 'g', 7);
}

// The hot spot of a .cur file's contents (its first directory entry), or the centre.
QPoint curHotSpot(const QByteArray& h, QSize size)
{
    if (h.size() >= 14 && uchar(h[2]) == 2 && uchar(h[3]) == 0) {
        const int x = uchar(h[10]) | (uchar(h[11]) << 8);
        const int y = uchar(h[12]) | (uchar(h[13]) << 8);
        return QPoint(x, y);
    }
    return QPoint(size.width() / 2, size.height() / 2);
}

} // namespace

frmPaint::frmPaint(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPaint"));
    buildControls();
    buildMenus();
    resize(TwipsToPixelsTruncated(9600), TwipsToPixelsTruncated(7200));
    Form_Load();
}

frmPaint::~frmPaint() = default;

void frmPaint::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmPaintClient"));
    setCentralWidget(client);

    fraTools = new QFrame(client);
    fraTools->setObjectName(QStringLiteral("fraTools"));
    fraTools->setFrameShape(QFrame::StyledPanel);
    fraTools->setGeometry(0, 0, TwipsToPixelsTruncated(kToolsWidthTwips), TwipsToPixelsTruncated(4000));

    picPaint = new imaging::PaintCanvas(m_Doc, client);
    picPaint->setObjectName(QStringLiteral("picPaint"));
    picPaint->move(TwipsToPixelsTruncated(kCanvasLeftTwips), 0);

    for (int i = 0; i < 3; ++i) {
        auto* h = new QFrame(client);
        h->setObjectName(QStringLiteral("picPaintResize(%1)").arg(i));
        h->setAutoFillBackground(true);
        QPalette pal = h->palette();
        pal.setColor(QPalette::Window, palette().color(QPalette::Button));
        h->setPalette(pal);
        h->resize(std::max(1, TwipsToPixelsTruncated(kHandleTwips)), std::max(1, TwipsToPixelsTruncated(kHandleTwips)));
        static const Qt::CursorShape shapes[3] = {Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor};
        h->setCursor(shapes[i]);
        picPaintResize[i] = h;
    }

    vscPaint = new QScrollBar(Qt::Vertical, client);
    vscPaint->setObjectName(QStringLiteral("vscPaint"));
    vscPaint->setSingleStep(1);
    vscPaint->hide();
    hscPaint = new QScrollBar(Qt::Horizontal, client);
    hscPaint->setObjectName(QStringLiteral("hscPaint"));
    hscPaint->setSingleStep(1);
    hscPaint->hide();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    vscPaint->resize(extent, vscPaint->height());
    hscPaint->resize(hscPaint->width(), extent);
    fraScroll = new QFrame(client);
    fraScroll->setObjectName(QStringLiteral("fraScroll"));
    fraScroll->resize(extent, extent);
    fraScroll->hide();

    fraColor = new QFrame(client);
    fraColor->setObjectName(QStringLiteral("fraColor"));
    fraColor->setFrameShape(QFrame::StyledPanel);
    fraColor->resize(TwipsToPixelsTruncated(9000), TwipsToPixelsTruncated(kColorHeightTwips));
    buildTools();
    buildColors();

    picZoom = new QWidget(client);
    picZoom->setObjectName(QStringLiteral("picZoom"));
    picZoom->hide();
    picImageEffect = new QWidget(client);
    picImageEffect->setObjectName(QStringLiteral("picImageEffect"));
    picImageEffect->hide();

    sta = new QStatusBar(this);
    sta->setObjectName(QStringLiteral("sta"));
    sta->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        staPanel[i] = new QLabel(sta);
        staPanel[i]->setObjectName(QStringLiteral("staPanel%1").arg(i + 1));
        staPanel[i]->setFrameShape(QFrame::Panel);
        staPanel[i]->setFrameShadow(QFrame::Sunken);
        staPanel[i]->setMinimumWidth(TwipsToPixelsTruncated(i == 0 ? 5130 : 1000));
        sta->addWidget(staPanel[i], i == 0 ? 1 : 0);
    }
    setStatusBar(sta);
}

void frmPaint::buildMenus()
{
    auto item = [this](QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                       const QKeySequence& keys = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!keys.isEmpty())
            a->setShortcut(keys);
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { guard(handler); });
        return a;
    };
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    item(
        file, QStringLiteral("mnuNew"), QStringLiteral("&New"), [this] { mnuNew_Click(); },
        QKeySequence(QStringLiteral("Ctrl+N")));
    item(
        file, QStringLiteral("mnuOpen"), QStringLiteral("&Open"), [this] { mnuOpen_Click(); },
        QKeySequence(QStringLiteral("Ctrl+O")));
    item(
        file, QStringLiteral("mnuSave"), QStringLiteral("&Save"), [this] { mnuSave_Click(); },
        QKeySequence(QStringLiteral("Ctrl+S")));
    item(file, QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As..."), [this] { mnuSaveAs_Click(); });
    file->addSeparator();
    item(file, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), {}, QKeySequence(QStringLiteral("Ctrl+P")));
    file->addSeparator();
    item(file, QStringLiteral("mnuExit"), QStringLiteral("&Exit"), [this] { mnuExit_Click(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = item(
        edit, QStringLiteral("mnuUndo"), QStringLiteral("&Undo"), [this] { mnuUndo_Click(); },
        QKeySequence(QStringLiteral("Ctrl+Z")));
    mnuRedo =
        item(edit, QStringLiteral("mnuRedo"), QStringLiteral("&Redo"), {}, QKeySequence(QStringLiteral("Ctrl+Y")));
    edit->addSeparator();
    mnuCut = item(
        edit, QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), [this] { mnuCut_Click(); },
        QKeySequence(QStringLiteral("Ctrl+X")));
    mnuCopy = item(
        edit, QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), [this] { mnuCopy_Click(); },
        QKeySequence(QStringLiteral("Ctrl+C")));
    mnuPaste =
        item(edit, QStringLiteral("mnuPaste"), QStringLiteral("&Paste"), {}, QKeySequence(QStringLiteral("Ctrl+V")));
    mnuDelete = item(
        edit, QStringLiteral("mnuDelete"), QStringLiteral("&Delete"), [this] { mnuDelete_Click(); },
        QKeySequence(Qt::Key_Delete));
    edit->addSeparator();
    mnuCrop = item(edit, QStringLiteral("mnuCrop"), QStringLiteral("C&rop"), [this] { mnuCrop_Click(); });
    for (QAction* a : {mnuUndo, mnuRedo, mnuCut, mnuCopy, mnuPaste, mnuDelete, mnuCrop})
        a->setEnabled(false);
    connect(edit, &QMenu::aboutToShow, this,
            [this] { guard([this] { UpdateStatusBar(imaging::kStatusTool, 0, 0, 0, true); }); });

    QMenu* format = bar->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    buildFormatMenu(format);

    QMenu* effect = bar->addMenu(QStringLiteral("Effec&t"));
    effect->setObjectName(QStringLiteral("mnuEffect"));
    connect(effect, &QMenu::aboutToShow, this,
            [this] { guard([this] { UpdateStatusBar(imaging::kStatusTool, 0, 0, 0, true); }); });
    QMenu* resize = effect->addMenu(QStringLiteral("Re&size"));
    resize->setObjectName(QStringLiteral("mnuResize"));
    static const int percents[] = {25, 50, 75, 125, 150, 175, 200};
    for (int p : percents) {
        const float f = p / 100.0f;
        if (p == 75)
            item(resize, QStringLiteral("mnuResize75"), QStringLiteral("75%"), [this] { mnuResize75_Click(); });
        else
            item(resize, QStringLiteral("mnuResize%1").arg(p), QStringLiteral("%1%").arg(p),
                 [this, f] { ImageEffect(mdlEffect::effResize, f, 0); });
    }
    resize->addSeparator();
    auto modeGroup = new QActionGroup(this);
    auto radio = [&](QMenu* menu, QActionGroup* group, const QString& name, const QString& caption) {
        QAction* a = item(menu, name, caption, {});
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { guard([a] { a->setChecked(true); }); });
        return a;
    };
    mnuResizeBoth = radio(resize, modeGroup, QStringLiteral("mnuResizeBoth"), QStringLiteral("&Both"));
    mnuResizeWidth = radio(resize, modeGroup, QStringLiteral("mnuResizeWidth"), QStringLiteral("&Width"));
    mnuResizeHeight = radio(resize, modeGroup, QStringLiteral("mnuResizeHeight"), QStringLiteral("&Height"));
    mnuResizeBoth->setChecked(true);

    QMenu* flip = effect->addMenu(QStringLiteral("&Flip"));
    flip->setObjectName(QStringLiteral("mnuFlip"));
    item(flip, QStringLiteral("mnuFlipHorizontal"), QStringLiteral("&Horizontal"),
         [this] { ImageEffect(mdlEffect::effFlipHorizontal, 0, 0); });
    item(flip, QStringLiteral("mnuFlipVertical"), QStringLiteral("&Vertical"),
         [this] { ImageEffect(mdlEffect::effFlipVertical, 0, 0); });

    QMenu* rotate = effect->addMenu(QStringLiteral("&Rotate"));
    rotate->setObjectName(QStringLiteral("mnuRotate"));
    static const int angles[] = {45, 90, 135, 180, 225, 270, 315};
    for (int a : angles) {
        const QString name = QStringLiteral("mnuRotate%1").arg(a);
        const QString caption = QStringLiteral("By %1\u00B0").arg(a);
        if (a == 180) {
            item(rotate, name, caption, [this] {
                ImageEffect(mdlEffect::effFlipHorizontal, 0, 0);
                ImageEffect(mdlEffect::effFlipVertical, 0, 0);
            });
        } else {
            const float f = float(a);
            item(rotate, name, caption, [this, f] { ImageEffect(mdlEffect::effRotate, 0, f); });
        }
    }
    rotate->addSeparator();
    auto dirGroup = new QActionGroup(this);
    mnuRotateClockwise = radio(rotate, dirGroup, QStringLiteral("mnuRotateClockwise"), QStringLiteral("&Clockwise"));
    mnuRotateAntiClockwise =
        radio(rotate, dirGroup, QStringLiteral("mnuRotateAntiClockwise"), QStringLiteral("&Anti-Clockwise"));
    mnuRotateClockwise->setChecked(true);
    item(effect, QStringLiteral("mnuClear"), QStringLiteral("&Clear"), [this] { mnuClear_Click(); });

    QMenu* filter = bar->addMenu(QStringLiteral("&Filte&r"));
    filter->setObjectName(QStringLiteral("mnuFilter"));
    buildFilterMenu(filter);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    item(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About..."), [this] { mnuAbout_Click(); });
    connect(mnuHelp, &QMenu::aboutToShow, this,
            [this] { guard([this] { UpdateStatusBar(imaging::kStatusTool, 0, 0, 0, true); }); });
}

void frmPaint::Form_Load()
{
    runNew(false);
    m_FilterBrushFilter = 2;
    m_Tool = imaging::PaintTool::TYPE_PENCIL;
    m_BrushShape = imaging::kBrushSquare;
    m_LineWidthIndex = 0;
    m_FillStyle = imaging::kFillSolid;
    m_FillMode = imaging::kFillModeOutline;
    mnuTFilter->actions().at(2)->setChecked(true);
    m_Tools.canvas().Font = txtText->font();
    m_Doc.setOuterTwips(QSize(imaging::PaintDocument::kStartWidthTwips, imaging::PaintDocument::kStartHeightTwips));
    ResetImageBuffer();
    canvasChanged();
    UpdateStatusBar(imaging::kStatusTool, 0, 0, 0, false);
    SetToolCursor();
}

// --- Layout ----------------------------------------------------------------

QSize frmPaint::shownCanvasTwips() const
{
    const QSize s = picPaint->displaySize();
    return QSize(PixelsToTwips(s.width()), PixelsToTwips(s.height()));
}

int frmPaint::clientHeightTwips() const
{
    const int menuH = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
    return PixelsToTwips(height() - menuH);
}

void frmPaint::canvasChanged()
{
    picPaint->setZoom(m_Zoom);
    AdjustPaintResizeBox();
    Form_Resize();
}

void frmPaint::AdjustPaintResizeBox()
{
    const QSize c = shownCanvasTwips();
    const int L = PixelsToTwips(picPaint->x()), T = PixelsToTwips(picPaint->y());
    picPaintResize[0]->move(TwipsToPixelsTruncated(L + c.width()), TwipsToPixelsTruncated(T + c.height() / 2));
    picPaintResize[1]->move(TwipsToPixelsTruncated(L + c.width() / 2), TwipsToPixelsTruncated(T + c.height()));
    picPaintResize[2]->move(picPaintResize[0]->x(), picPaintResize[1]->y());
}

void frmPaint::Form_Resize()
{
    if (isMinimized())
        return;
    const QRect frame = frameGeometry();
    const int W = PixelsToTwips(frame.width());
    int H = PixelsToTwips(frame.height());
    if (H < kMinFormHeightTwips) {
        H = kMinFormHeightTwips;
        resize(width(), height() + (kMinFormHeightTwips + kTwipsPerPixel - 1) / kTwipsPerPixel - frame.height());
    }
    const int SH = clientHeightTwips();
    const QSize canvas = shownCanvasTwips();

    fraTools->resize(fraTools->width(), std::max(1, TwipsToPixelsTruncated(SH - 900)));
    fraColor->move(0, TwipsToPixelsTruncated(SH - 1110));
    fraColor->resize(std::max(1, TwipsToPixelsTruncated(W - 90)), fraColor->height());
    const int colorTop = SH - 1110;
    const int colorH = PixelsToTwips(fraColor->height());
    const int vW = PixelsToTwips(vscPaint->width());
    const int hH = PixelsToTwips(hscPaint->height());
    const int toolsW = PixelsToTwips(fraTools->width());
    auto rounded = [](double v) { return int(std::nearbyint(v)); };

    // Vertical bar.
    const bool hWasShown = !hscPaint->isHidden();
    int vMax = rounded((canvas.height() - (H - (hWasShown ? hH : 0) - 1950)) / 10.0);
    vscPaint->setVisible(vMax > 0);
    if (vMax > 0) {
        vscPaint->setMaximum(vMax);
        vscPaint->setGeometry(TwipsToPixelsTruncated(W - vW - 110), 0, vscPaint->width(),
                              std::max(1, TwipsToPixelsTruncated(SH - colorH - (hWasShown ? hH : 0) - 150)));
    }
    const bool vShown = vMax > 0;

    // Horizontal bar.
    const int hMax = rounded((canvas.width() - (W - (vShown ? vW : 0) - 1050)) / 10.0);
    hscPaint->setVisible(hMax > 0);
    if (hMax > 0) {
        hscPaint->setMaximum(hMax);
        hscPaint->setGeometry(TwipsToPixelsTruncated(toolsW), TwipsToPixelsTruncated(colorTop - hH + 110),
                              std::max(1, TwipsToPixelsTruncated(W - toolsW - (vShown ? vW : 0) - 90)),
                              hscPaint->height());
        // Second pass of the vertical bar with the horizontal one in place.
        vMax = rounded((canvas.height() - (H - hH - 1850)) / 10.0);
        vscPaint->setMaximum(std::max(0, vMax));
        vscPaint->resize(vscPaint->width(), std::max(1, TwipsToPixelsTruncated(SH - colorH - hH - 150)));
    }

    const bool both = !vscPaint->isHidden() && !hscPaint->isHidden();
    if (both) {
        fraScroll->move(vscPaint->x(), hscPaint->y());
        fraScroll->show();
        fraScroll->raise();
    } else {
        fraScroll->hide();
    }
}

void frmPaint::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible())
        guard([this] { Form_Resize(); });
}

void frmPaint::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        picPaint->setFocus();
}

void frmPaint::setResizeHandlesVisible(bool visible)
{
    for (QFrame* h : picPaintResize)
        h->setVisible(visible);
}

// --- Undo ring ---------------------------------------------------------------

void frmPaint::SetImageBuffer()
{
    m_Doc.snapshot();
    mnuUndo->setEnabled(true);
    mnuRedo->setEnabled(false);
}

void frmPaint::ResetImageBuffer()
{
    m_Doc.resetUndo();
    mnuUndo->setEnabled(false);
    mnuRedo->setEnabled(false);
}

void frmPaint::mnuUndo_Click()
{
    ZoomImage(0, 0, true);
    if (m_Tools.selectionVisible()) {
        m_Tools.DropSelection();
        picPaint->setFocus();
    } else {
        picPaint_DblClick();
    }
    if (!m_Doc.undo())
        return;
    mnuUndo->setEnabled(m_Doc.canUndo());
    mnuRedo->setEnabled(true);
    canvasChanged();
}

// --- Zoom --------------------------------------------------------------------

void frmPaint::ZoomImage(int32_t X, int32_t Y, bool Reset)
{
    if (Reset) {
        if (m_Zoom != 1.0f) {
            m_Zoom = 1.0f;
            canvasChanged();
            setResizeHandlesVisible(true);
        }
        return;
    }
    mdlEffect::ScaleX = mdlEffect::ScaleY = m_Zoom;
    setResizeHandlesVisible(false);
    canvasChanged();
    const QSize canvas = shownCanvasTwips();
    const int W = PixelsToTwips(frameGeometry().width());
    const int SH = clientHeightTwips();
    const bool vShown = !vscPaint->isHidden(), hShown = !hscPaint->isHidden();
    auto clamp = [](QScrollBar* bar, double value) {
        const int v = int(std::nearbyint(value));
        bar->setValue(v < 0 ? 0 : (v > bar->maximum() ? bar->maximum() : v));
    };
    if (hShown) {
        const int VW = W - PixelsToTwips(fraTools->width()) - (vShown ? PixelsToTwips(vscPaint->width()) : 0);
        if (canvas.width() != VW)
            clamp(hscPaint, double(X - VW / 2.0) / (canvas.width() - VW) * hscPaint->maximum());
    }
    if (vShown) {
        const int VH = SH - (hShown ? PixelsToTwips(hscPaint->height()) : 0) - PixelsToTwips(fraColor->height())
                       - PixelsToTwips(sta->height());
        if (canvas.height() != VH)
            clamp(vscPaint, double(Y - VH / 2.0) / (canvas.height() - VH) * vscPaint->maximum());
    }
    picPaint->setFocus();
}

// --- Status bar, caption, cursor ---------------------------------------------

void frmPaint::UpdateStatusBar(int32_t Mode, float X, float Y, int16_t Percent, bool Clear)
{
    if (Clear) {
        for (QLabel* p : staPanel)
            p->clear();
        return;
    }
    imaging::HintState s;
    s.tool = m_Tool;
    s.buttonDown = m_ButtonDown;
    s.selectionUntouched = m_SelectionUntouched;
    s.textBoxShown = txtText && !txtText->isHidden();
    s.polygonOpen = m_PolygonOpen;
    s.curveHandlesShown = m_CurveHandlesShown;
    if (auto hint = imaging::PanelHint(Mode, s, Percent))
        staPanel[0]->setText(*hint);
    if (Mode != imaging::kStatusTool) {
        staPanel[1]->clear();
        staPanel[2]->clear();
        return;
    }
    const bool shaping = m_ButtonDown && imaging::paintToolTraits(m_Tool).dragsShape;
    if (shaping) {
        staPanel[2]->setText(QString::number(m_DragEndX - m_DragStartX) + QLatin1Char('x')
                             + QString::number(m_DragEndY - m_DragStartY));
    } else {
        staPanel[1]->setText(plainNumber(X) + QLatin1Char(',') + plainNumber(Y));
        staPanel[2]->clear();
    }
}

QString frmPaint::panelText(int panel) const
{
    return panel >= 1 && panel <= 3 ? staPanel[panel - 1]->text() : QString();
}

void frmPaint::UpdateCaption()
{
    const QString& name = m_Doc.m_FileName;
    setWindowTitle((name.isEmpty() ? QStringLiteral("untitled") : name) + QStringLiteral(" - ") + kEditorTitle);
}

void frmPaint::SetToolCursor()
{
    const char* file = imaging::paintToolTraits(m_Tool).cursor;
    if (!file) {
        picPaint->setCursor(Qt::ArrowCursor);
        return;
    }
    const QString path = platform::programFolder() + QStringLiteral("/Cursors/") + QString::fromLatin1(file);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return; // the canvas keeps its pointer
    const QByteArray data = f.readAll();
    const QImage img = QImage::fromData(data, "cur");
    if (img.isNull())
        return;
    const QPoint hot = curHotSpot(data, img.size());
    picPaint->setCursor(QCursor(QPixmap::fromImage(img), hot.x(), hot.y()));
}

// --- Effects -------------------------------------------------------------------

void frmPaint::setCanvasPicture(const QImage& picture)
{
    if (picture.isNull())
        return;
    m_Doc.assignPicture(picture);
    canvasChanged();
}

void frmPaint::ImageEffect(int32_t Kind, float Ratio, float Angle)
{
    guard([&] {
        QImage* selection = m_Tools.m_SelectionPicture;
        if (!selection)
            picPaint_DblClick();
        const QImage& current = selection ? *selection : m_Doc.picture();
        if (Kind == mdlEffect::effResize) {
            mdlEffect::ScaleX = mnuResizeHeight->isChecked() ? 1.0f : Ratio;
            mdlEffect::ScaleY = mnuResizeWidth->isChecked() ? 1.0f : Ratio;
        } else if (Kind == mdlEffect::effRotate) {
            mdlEffect::RotateClockwise = mnuRotateClockwise->isChecked();
            mdlEffect::RotateAngle = Angle;
        }
        const bool run = Kind != mdlEffect::effResize || mdlEffect::ResizeGuardPasses(current.size(), Ratio);
        if (run) {
            if (selection) {
                DrawSelectionRect();
                mdlEffect::ApplyEffect(Kind, *selection, m_EffectWork, palette().color(QPalette::Base));
                DrawSelectionRect();
            } else {
                QImage target = m_Doc.picture();
                if (mdlEffect::ApplyEffect(Kind, target, m_EffectWork, Qt::white))
                    m_Doc.assignPicture(target);
                canvasChanged();
            }
            m_EffectWork = QImage();
        }
        DrawSelectionRect();
        if (!m_Tools.m_SelectionPicture)
            SetImageBuffer();
        DrawSelectionRect();
    });
}

void frmPaint::mnuResize75_Click()
{
    ImageEffect(mdlEffect::effResize, 0.75f, 0);
}

// --- File commands ---------------------------------------------------------------

bool frmPaint::askSaveChanges()
{
    if (!m_Doc.m_Modified)
        return true;
    const int answer =
        prompts::MsgBox(QStringLiteral("Do you want to save the changes?"), vbYesNoCancel | vbExclamation);
    if (answer == vbCancel)
        return false;
    if (answer == vbYes) {
        save();
        // A save that failed or was cancelled keeps the picture.
        return !m_Doc.m_Modified;
    }
    return true;
}

bool frmPaint::runNew(bool ask)
{
    if (ask && !askSaveChanges())
        return false;
    ZoomImage(0, 0, true);
    m_Doc.clearPicture();
    m_Doc.m_Modified = false;
    m_Doc.m_FileName.clear();
    UpdateCaption();
    m_PolygonOpen = false;
    m_Tools.m_PolygonPoints.assign(1, QPoint());
    m_CurveHandlesShown = false;
    m_Zoom = 1.0f;
    picPaint->setZoom(m_Zoom);
    AdjustPaintResizeBox();
    ResetImageBuffer();
    m_Tools.discardSelection();
    refreshView();
    return true;
}

void frmPaint::mnuNew_Click()
{
    runNew(true);
}

void frmPaint::mnuOpen_Click()
{
    if (!askSaveChanges()) {
        Form_Resize();
        AdjustPaintResizeBox();
        return;
    }
    const auto path = prompts::OpenFile(QString(), qtFilter(kOpenFilter));
    if (!path || path->isEmpty())
        return;
    m_Doc.m_Modified = false;
    runNew(false);
    QImage picture;
    try {
        picture = imaging::LoadPictureFile(*path);
    } catch (const VbException&) {
        ShowPaintError(kPaintErrorOpen);
        return;
    }
    m_Doc.assignPicture(picture);
    m_Doc.m_FileName = *path;
    UpdateCaption();
    ResetImageBuffer();
    optTools_Click(m_Tool);
    canvasChanged();
}

void frmPaint::showPic(const QString& FileName)
{
    try {
        if (askSaveChanges() && !FileName.isEmpty()) {
            QImage picture;
            try {
                picture = imaging::LoadPictureFile(FileName);
            } catch (const VbException&) {
                ShowPaintError(kPaintErrorOpen);
                return;
            }
            m_Doc.m_Modified = false;
            m_Doc.assignPicture(picture);
            m_Doc.m_FileName = FileName;
            UpdateCaption();
            ResetImageBuffer();
        }
        Form_Resize();
        AdjustPaintResizeBox();
    } catch (const VbException& e) {
        ShowPaintError(kPaintErrorText, e.description());
    }
}

bool frmPaint::writePicture(const QString& path, const QByteArray& format)
{
    ZoomImage(0, 0, true);
    imaging::SavePictureFile(m_Doc.picture(), path, format);
    m_Doc.m_FileName = path;
    m_Doc.m_Modified = false;
    UpdateCaption();
    return true;
}

bool frmPaint::save()
{
    // A floating selection goes into the picture that is written.
    m_Tools.DropSelection();
    if (m_Doc.m_FileName.isEmpty())
        return saveAs();
    const QByteArray format = imaging::WritableFormatFor(m_Doc.m_FileName);
    if (format.isEmpty())
        return saveAs(); // a format we cannot write: ask for a new name
    try {
        if (gFSO.IsReadOnly(m_Doc.m_FileName))
            throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied"));
        return writePicture(m_Doc.m_FileName, format);
    } catch (const VbException&) {
        ShowPaintError(kPaintErrorWrite);
        return false;
    }
}

bool frmPaint::saveAs()
{
    m_Tools.DropSelection();
    const auto chosen = prompts::SaveFile(QStringLiteral("Save As"), qtFilter(kSaveFilter));
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    QByteArray format = imaging::WritableFormatFor(path);
    if (format.isEmpty())
        format = QByteArrayLiteral("BMP");
    try {
        if (gFSO.IsReadOnly(path))
            throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied"));
        return writePicture(path, format);
    } catch (const VbException& e) {
        if (e.number() != vberr::PermissionDenied) {
            ShowPaintError(kPaintErrorWrite);
            return false;
        }
    }
    try {
        if (!ConfirmClearReadOnly(path))
            return false;
        return writePicture(path, format);
    } catch (const VbException&) {
        ShowPaintError(kPaintErrorWrite);
        return false;
    }
}

void frmPaint::mnuSave_Click()
{
    save();
}

void frmPaint::mnuSaveAs_Click()
{
    saveAs();
}

void frmPaint::mnuExit_Click()
{
    close();
}

void frmPaint::mnuAbout_Click()
{
    MainWindow().showAboutBox(this);
}

void frmPaint::unloadWithoutQuestion()
{
    m_QuietUnload = true;
    hide();
}

void frmPaint::closeEvent(QCloseEvent* event)
{
    if (!m_QuietUnload) {
        bool goOn = true;
        guard([&] { goOn = askSaveChanges(); });
        if (!goOn) {
            event->ignore();
            return;
        }
    }
    event->accept();
    emit closed();
}
