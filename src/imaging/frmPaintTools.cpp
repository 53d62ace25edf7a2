// frmPaint: tool box, colour box, Format and Filter menus, the canvas's
// mouse, the selection, the text box and the size handles. The work is
// done by PaintTools and mdlFilter.

#include "imaging/frmPaint.h"

#include "base/Twips.h"
#include "base/VbColor.h"
#include "base/VbError.h"
#include "core/ErrorMessages.h"
#include "imaging/Effects.h"
#include "imaging/PaintCanvas.h"
#include "imaging/PaintTool.h"
#include "imaging/PixelFilters.h"
#include "imaging/StatusHints.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/prompts/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCursor>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <cmath>

using imaging::PaintTool;
using imaging::paintToolTraits;

namespace {

int vbButton(Qt::MouseButtons b)
{
    int v = 0;
    if (b & Qt::LeftButton)
        v |= imaging::kLeftButton;
    if (b & Qt::RightButton)
        v |= imaging::kRightButton;
    if (b & Qt::MiddleButton)
        v |= imaging::kMiddleButton;
    return v;
}

int16_t vbShift(Qt::KeyboardModifiers m)
{
    int16_t v = 0;
    if (m & Qt::ShiftModifier)
        v |= imaging::kShiftMask;
    if (m & Qt::ControlModifier)
        v |= imaging::kCtrlMask;
    if (m & Qt::AltModifier)
        v |= imaging::kAltMask;
    return v;
}

int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return imaging::kKeyReturn;
    case Qt::Key_Escape: return imaging::kKeyEscape;
    case Qt::Key_Tab: return imaging::kKeyTab;
    default: return qtKey < 0x100 ? qtKey : 0;
    }
}

void paintSwatch(QLabel* l, int32_t color)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colorFromVb(color));
    l->setPalette(pal);
}

const int kPalette[26][3] = {
    {0, 0, 0},       {255, 255, 255}, {128, 128, 128}, {192, 192, 192}, {128, 0, 0},   {255, 0, 0},     {128, 128, 0},
    {255, 255, 0},   {0, 128, 0},     {0, 255, 0},     {0, 128, 128},   {0, 255, 255}, {0, 0, 128},     {0, 0, 255},
    {128, 0, 128},   {255, 0, 255},   {64, 64, 0},     {255, 255, 192}, {0, 64, 0},    {128, 255, 128}, {128, 128, 255},
    {192, 255, 255}, {64, 0, 64},     {255, 128, 255}, {128, 64, 0},    {255, 128, 0},
};
const int kPaletteLefts[13] = {850, 1125, 1400, 1660, 1935, 2200, 2475, 2745, 3015, 3285, 3555, 3825, 4080};

struct FilterItem {
    const char* name;
    const char* caption;
    const char* popup;
};
const FilterItem kFilters[14] = {
    {"mnuBlacknWhite", "&Black && White", "&Black && White"},
    {"mnuBlur", "B&lur", "B&lur"},
    {"mnuBrightness", "B&rightness", "&Light"},
    {"mnuCrease", "&Crease", "&Crease"},
    {"mnuDarkness", "&Darkness", "&Dirty"},
    {"mnuDiffuse", "Di&ffuse", "Di&ffuse"},
    {"mnuEmboss", "&Emboss", "&Emboss"},
    {"mnuGrayBlacknWhite", "Gra&y Black && White", "Gra&y Black && White"},
    {"mnuGrayscale", "&Grayscale", "&Grayscale"},
    {"mnuInvertColors", "&Invert Colors", "&Invert Colors"},
    {"mnuReplaceColors", "&Replace Colors", "&Replace Color"},
    {"mnuSharpen", "&Sharpen", "&Sharpen"},
    {"mnuSnow", "S&now", "S&now"},
    {"mnuWave", "&Wave", "&Wave"},
};

} // namespace

void frmPaint::guard(const std::function<void()>& body, PaintErrorKind kind)
{
    try {
        body();
    } catch (const VbException& e) {
        if (kind == kPaintErrorTool)
            ShowPaintError(kPaintErrorTool);
        else
            ShowPaintError(kind, e.description());
    } catch (const std::exception& e) {
        if (kind == kPaintErrorTool)
            ShowPaintError(kPaintErrorTool);
        else
            ShowPaintError(kind, QString::fromLocal8Bit(e.what()));
    }
}

// --- Controls ------------------------------------------------------------------------------

void frmPaint::buildTools()
{
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < PaintTool::kCount; ++i) {
        const imaging::PaintToolTraits& tool = imaging::kPaintTools[i];
        auto* b = new QToolButton(fraTools);
        b->setObjectName(QStringLiteral("optTools(%1)").arg(i));
        b->setToolTip(QString::fromLatin1(tool.tip));
        b->setText(QString::fromLatin1(tool.face));
        b->setCheckable(true);
        b->setGeometry(TwipsToPixelsTruncated(tool.col == 0 ? 50 : 435),
                       TwipsToPixelsTruncated(120 + 375 * (tool.row - 1)), TwipsToPixelsTruncated(390),
                       TwipsToPixelsTruncated(375));
        group->addButton(b, i);
        connect(b, &QToolButton::pressed, this, [this, i] { optTools_MouseDown(i, 1, 0, 0, 0); });
        connect(b, &QToolButton::clicked, this, [this, i] { optTools_Click(i); });
        optTools[i] = b;
    }
    optTools[PaintTool::TYPE_PENCIL]->setChecked(true);
    auto frame = [this](const char* name, int l, int t, int w, int h) {
        auto* f = new QFrame(fraTools);
        f->setObjectName(QString::fromLatin1(name));
        f->setFrameShape(QFrame::StyledPanel);
        f->setGeometry(TwipsToPixelsTruncated(l), TwipsToPixelsTruncated(t), TwipsToPixelsTruncated(w),
                       TwipsToPixelsTruncated(h));
        f->hide();
        return f;
    };
    fraOptDot = frame("fraOptDot", 90, 3600, 660, 1215);
    fraBrush = frame("fraBrush", 90, 4815, 660, 1545);
    fraOptFill = frame("fraOptFill", 75, 4815, 705, 1110);
    fraOptDot->show();
    // The pickers of the option frames (they carry no action).
    auto child = [](QWidget* parent, const QString& name, int l, int t, int w, int h, const QColor& c) {
        auto* lb = new QLabel(parent);
        lb->setObjectName(name);
        lb->setGeometry(TwipsToPixelsTruncated(l), TwipsToPixelsTruncated(t), std::max(1, TwipsToPixelsTruncated(w)),
                        std::max(1, TwipsToPixelsTruncated(h)));
        if (c.isValid()) {
            lb->setAutoFillBackground(true);
            QPalette pal = lb->palette();
            pal.setColor(QPalette::Window, c);
            lb->setPalette(pal);
        }
        return lb;
    };
    const QColor highlight = palette().color(QPalette::Highlight);
    child(fraOptDot, QStringLiteral("lblDot"), 75, 150, 255, 255, highlight);
    static const int dots[8][3] = {{30, 195, 270}, {45, 435, 255},  {60, 165, 495},  {75, 420, 495},
                                   {90, 150, 730}, {105, 405, 715}, {120, 140, 970}, {135, 390, 960}};
    for (int i = 0; i < 8; ++i)
        child(fraOptDot, QStringLiteral("shpDot(%1)").arg(i), dots[i][1], dots[i][2], dots[i][0], dots[i][0],
              Qt::black);
    child(fraBrush, QStringLiteral("lblBrush"), 60, 150, 255, 255, highlight);
    for (int i = 0; i < 10; ++i)
        child(fraBrush, QStringLiteral("imgBrush(%1)").arg(i), i % 2 == 0 ? 120 : 405, 210 + 270 * (i / 2), 135, 135,
              Qt::black);
    child(fraOptFill, QStringLiteral("lblFill"), 60, 150, 570, 275, highlight);
    static const int rects[3][2] = {{140, 210}, {135, 525}, {140, 840}};
    for (int i = 0; i < 3; ++i) {
        QLabel* r = child(fraOptFill, QStringLiteral("shpRect(%1)").arg(i), rects[i][0], rects[i][1], 420, 150,
                          i == 0 ? QColor() : QColor(128, 128, 128));
        if (i < 2) {
            r->setFrameShape(QFrame::Box);
            r->setStyleSheet(i == 0 ? QStringLiteral("border: 1px solid white")
                                    : QStringLiteral("border: 1px solid black"));
        }
    }

    mnuTFilter = new QMenu(QStringLiteral("&TFilter"), this);
    mnuTFilter->setObjectName(QStringLiteral("mnuTFilter"));
    for (int i = 0; i < 14; ++i) {
        QAction* a = mnuTFilter->addAction(QString::fromLatin1(kFilters[i].popup));
        a->setObjectName(QStringLiteral("mnuFilterTools(%1)").arg(i));
        a->setCheckable(true);
        // No action is bound to these items: choosing one keeps its mark as it was.
        connect(a, &QAction::triggered, a, [a](bool checked) {
            const QSignalBlocker block(a);
            a->setChecked(!checked);
        });
        static const int hidden[] = {1, 3, 6, 9, 10, 11, 12};
        for (int h : hidden)
            if (h == i)
                a->setVisible(false);
    }

    // The canvas takes the focus after a press has been handled (see
    // canvasMouse), so that the Text tool can move its box first.
    picPaint->setFocusPolicy(Qt::TabFocus);
    picPaint->onMouse = [this](int kind, QMouseEvent* e) { canvasMouse(kind, e); };
    picPaint->onKeyUp = [this](QKeyEvent* e) { picPaint_KeyUp(vbKeyCode(e->key()), vbShift(e->modifiers())); };
    picPaint->onOverlay = [this](QPainter& p) { paintOverlay(p); };

    picSelect = new imaging::RelayWidget(picPaint);
    picSelect->setObjectName(QStringLiteral("picSelect"));
    picSelect->hide();
    picSelect->onMouse = [this](int kind, QMouseEvent* e) { selectionMouse(kind, e); };
    picSelect->onPaint = [this](QPainter& p) {
        if (QImage* sel = m_Tools.m_SelectionPicture)
            p.drawImage(picSelect->rect(), *sel);
    };

    txtText = new QLineEdit(picPaint);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setFrame(false);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    txtText->setFont(font);
    txtText->resize(TwipsToPixelsTruncated(120), TwipsToPixelsTruncated(300));
    txtText->hide();
    txtText->installEventFilter(this);
    lblTextSize = new QLabel(picPaint);
    lblTextSize->setObjectName(QStringLiteral("lblTextSize"));
    lblTextSize->setFont(font);
    lblTextSize->hide();

    for (int k = 0; k < 4; ++k) {
        auto* h = new QFrame(picPaint);
        h->setObjectName(QStringLiteral("imgBezier(%1)").arg(k));
        h->setAutoFillBackground(true);
        QPalette pal = h->palette();
        pal.setColor(QPalette::Window, Qt::black);
        h->setPalette(pal);
        h->resize(imaging::PaintTools::kHandleSize, imaging::PaintTools::kHandleSize);
        h->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->hide();
        imgBezier[k] = h;
    }
    for (QFrame* h : picPaintResize)
        h->installEventFilter(this);
    connect(vscPaint, &QScrollBar::valueChanged, this, [this] { vscPaint_Change(); });
}

void frmPaint::buildColors()
{
    auto label = [this](const QString& name, int l, int t, int w, int h, int32_t color) {
        auto* lb = new QLabel(fraColor);
        lb->setObjectName(name);
        lb->setAutoFillBackground(true);
        lb->setGeometry(TwipsToPixelsTruncated(l), TwipsToPixelsTruncated(t), TwipsToPixelsTruncated(w),
                        TwipsToPixelsTruncated(h));
        paintSwatch(lb, color);
        return lb;
    };
    label(QStringLiteral("Label3"), 150, 210, 555, 555, vbRgb(224, 224, 224));
    lblForeColor = label(QStringLiteral("lblForeColor"), 255, 300, 255, 255, m_Tools.m_ForeColor);
    lblFillColor = label(QStringLiteral("lblFillColor"), 375, 420, 255, 255, m_Tools.m_FillColor);
    lblForeColor->setFrameShape(QFrame::Box);
    lblFillColor->setFrameShape(QFrame::Box);
    for (QLabel* l : {lblForeColor, lblFillColor}) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    for (int i = 0; i < 26; ++i) {
        const int32_t c = vbRgb(kPalette[i][0], kPalette[i][1], kPalette[i][2]);
        label(QStringLiteral("lblColor(%1)").arg(i), kPaletteLefts[i / 2], i % 2 == 0 ? 225 : 495, 255, 255, c)
            ->setFrameShape(QFrame::Box);
    }
}

void frmPaint::buildFormatMenu(QMenu* format)
{
    auto checkable = [this](QMenu* menu, const QString& name, const QString& caption, std::function<void()> h) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [h] { h(); });
        return a;
    };
    QMenu* bs = format->addMenu(QStringLiteral("&Border Style"));
    bs->setObjectName(QStringLiteral("mnuBorderStyle"));
    static const char* const bsCaptions[5] = {"&Solid", "&Dash", "D&ot", "D&ashDot", "Da&shDotDot"};
    for (int16_t i = 0; i < 5; ++i)
        mnuBS[i] = checkable(bs, QStringLiteral("mnuBS(%1)").arg(i), QString::fromLatin1(bsCaptions[i]),
                             [this, i] { mnuBS_Click(i); });
    mnuBS[imaging::kLineSolid]->setChecked(true);
    QMenu* fs = format->addMenu(QStringLiteral("Fi&ll Style"));
    fs->setObjectName(QStringLiteral("mnuFillStyle"));
    static const char* const fsCaptions[8] = {"&Solid",         "&Transparent",       "&Horizontal Line",
                                              "&Vertical Line", "&Downward Diagonal", "&Upward Diagonal",
                                              "&Cross",         "Diagona&l Cross"};
    for (int16_t i = 0; i < 8; ++i)
        mnuFS[i] = checkable(fs, QStringLiteral("mnuFS(%1)").arg(i), QString::fromLatin1(fsCaptions[i]),
                             [this, i] { mnuFS_Click(i); });
    mnuFS[imaging::kFillSolid]->setChecked(true);
    mnuFS[imaging::kFillTransparent]->setVisible(false);
    format->addSeparator();
    QAction* fore = format->addAction(QStringLiteral("F&oreground Color..."));
    fore->setObjectName(QStringLiteral("mnuForegroundColor"));
    connect(fore, &QAction::triggered, this, [this] { mnuForegroundColor_Click(); });
    format->addAction(QStringLiteral("Fi&ll Color..."))->setObjectName(QStringLiteral("mnuFillColor"));
    QAction* font = format->addAction(QStringLiteral("&Font..."));
    font->setObjectName(QStringLiteral("mnuFont"));
    font->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(font, &QAction::triggered, this, [this] { mnuFont_Click(); });
}

void frmPaint::buildFilterMenu(QMenu* filter)
{
    for (int32_t code = 0; code < 14; ++code) {
        QAction* a = filter->addAction(QString::fromLatin1(kFilters[code].caption));
        a->setObjectName(QString::fromLatin1(kFilters[code].name));
        if (code == mdlFilter::fltInvertColors)
            connect(a, &QAction::triggered, this, [this] { ImageEffect(mdlEffect::effInvert, 0, 0); });
        else if (code != mdlFilter::fltCrease)
            connect(a, &QAction::triggered, this, [this, code] { ApplyFilter(code, -1, -1); });
    }
}

// --- Host of the tools -----------------------------------------------------------------------

void frmPaint::setSelectionItems(bool enabled)
{
    for (QAction* a : {mnuCut, mnuCopy, mnuDelete, mnuCrop})
        a->setEnabled(enabled);
}

void frmPaint::refreshView()
{
    const bool sizeChanged = picPaint->displaySize() != picPaint->size();
    picPaint->setZoom(m_Zoom);
    if (sizeChanged) {
        AdjustPaintResizeBox();
        Form_Resize();
    }
    if (QImage* sel = m_Tools.m_SelectionPicture) {
        const QPoint tl = picPaint->toWidget(QPointF(m_Tools.m_SelLeft, m_Tools.m_SelTop));
        const QPoint br =
            picPaint->toWidget(QPointF(m_Tools.m_SelLeft + sel->width(), m_Tools.m_SelTop + sel->height()));
        picSelect->setGeometry(QRect(tl, br - QPoint(1, 1)));
        picSelect->show();
        picSelect->update();
    } else {
        picSelect->hide();
    }
    for (int k = 0; k < 4; ++k) {
        imgBezier[k]->move(picPaint->toWidget(m_Tools.m_Bezier[k]));
        imgBezier[k]->setVisible(m_Tools.m_BezierShown);
    }
    if (txtText && !txtText->isHidden())
        txtText->move(picPaint->toWidget(QPointF(m_TextX, m_TextY)));
    paintSwatch(lblForeColor, m_Tools.m_ForeColor);
    paintSwatch(lblFillColor, m_Tools.m_FillColor);
    picPaint->update();
}

void frmPaint::paintOverlay(QPainter& p)
{
    QImage* sel = m_Tools.m_SelectionPicture;
    if (!sel || !m_Tools.m_FrameShown)
        return;
    const QPoint tl = picPaint->toWidget(QPointF(m_Tools.m_SelLeft - 1, m_Tools.m_SelTop - 1));
    const QPoint br = picPaint->toWidget(QPointF(m_Tools.m_SelLeft + sel->width(), m_Tools.m_SelTop + sel->height()));
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(tl, br - QPoint(1, 1)));
}

void frmPaint::setHandCursor(bool grabbing)
{
    if (!grabbing) {
        SetToolCursor();
        return;
    }
    const QString path = platform::programFolder() + QStringLiteral("/Cursors/handgrab.cur");
    const QImage img = platform::ReadPictureFile(path);
    if (img.isNull())
        throw VbException(53, QStringLiteral("File not found"));
    picPaint->setCursor(QCursor(QPixmap::fromImage(img), img.width() / 2, img.height() / 2));
}

void frmPaint::placeTextBox(int32_t x, int32_t y)
{
    m_TextX = x;
    m_TextY = y;
    if (!txtText->isHidden()) {
        m_TextTag = QStringLiteral("moving");
        txtText->move(picPaint->toWidget(QPointF(x, y)));
        if (txtText->hasFocus())
            m_TextTag.clear(); // the focus never left the box: the move is over
        txtText->setFocus();
        return;
    }
    QPalette pal = txtText->palette();
    pal.setColor(QPalette::Base, colorFromVb(m_Tools.canvas().BackColor));
    pal.setColor(QPalette::Text, colorFromVb(m_Tools.m_ForeColor));
    txtText->setPalette(pal);
    txtText->move(picPaint->toWidget(QPointF(x, y)));
    txtText->clear();
    txtText->show();
    txtText->setFocus();
}

QPoint frmPaint::canvasPosTwips() const
{
    return QPoint(PixelsToTwips(picPaint->x()), PixelsToTwips(picPaint->y()));
}

void frmPaint::scrollByHand(int32_t newLeft, int32_t newTop)
{
    const QPoint pos = canvasPosTwips();
    auto scroll = [](QScrollBar* bar, int32_t from, int32_t to) {
        if (bar->isHidden())
            return;
        const int v = int16_t(std::nearbyint(bar->value() + (from - to) / double(kTwipsPerPixel)));
        bar->setValue(std::clamp(v, bar->minimum(), bar->maximum()));
    };
    scroll(hscPaint, pos.x(), newLeft);
    scroll(vscPaint, pos.y(), newTop);
    picPaint->update();
}

void frmPaint::ZoomTool(int16_t Shift, float X, float Y)
{
    // X, Y on the zoomed canvas, pixels.
    const double zx = X * double(m_Zoom), zy = Y * double(m_Zoom);
    if (Shift == imaging::kCtrlMask) {
        m_Zoom = m_Zoom / 1.25f;
        ZoomImage(int32_t(std::nearbyint(kTwipsPerPixel * zx / 1.25)),
                  int32_t(std::nearbyint(kTwipsPerPixel * zy / 1.25)), false);
        return;
    }
    const QSize source = m_Doc.outerTwips();
    if (source.width() * double(m_Zoom) * 1.25 * 2 <= 100000 && source.height() * double(m_Zoom) * 1.25 * 2 <= 100000) {
        m_Zoom = m_Zoom * 1.25f;
        ZoomImage(int32_t(std::nearbyint(kTwipsPerPixel * zx * 1.25)),
                  int32_t(std::nearbyint(kTwipsPerPixel * zy * 1.25)), false);
    }
}

void frmPaint::focusCanvas()
{
    picPaint->setFocus();
}

// --- Tools -------------------------------------------------------------------------------------

void frmPaint::optTools_MouseDown(int32_t Index, int Button, int16_t, float, float)
{
    guard([&] {
        if (Button != imaging::kLeftButton)
            return;
        picPaint_DblClick();
        m_Tool = Index;
        if (Index == PaintTool::TYPE_FILTER_BRUSH && isVisible())
            mnuTFilter->popup(QCursor::pos());
    });
}

void frmPaint::optTools_Click(int32_t Index)
{
    guard([&] {
        m_Tool = Index;
        const imaging::PaintToolTraits& tool = paintToolTraits(Index);
        if (imaging::isPaintTool(Index)) {
            optTools[Index]->setChecked(true);
            fraOptDot->setVisible(tool.lineWidth);
            fraOptFill->setVisible(tool.fillStyle);
            fraBrush->setVisible(tool.brushShape);
        }
        if (Index == PaintTool::TYPE_FILTER_BRUSH && isVisible())
            mnuTFilter->popup(QCursor::pos());
        if (Index != PaintTool::TYPE_SELECT_AREA)
            m_Tools.DropSelection();
        if (!tool.keepsZoom)
            ZoomImage(0, 0, true);
        UpdateStatusBar(imaging::kStatusTool, 0, 0, 0, false);
        SetToolCursor();
        picPaint->setFocus();
    });
}

void frmPaint::chooseTool(int32_t Index)
{
    optTools_MouseDown(Index, 1, 0, 0, 0);
    optTools_Click(Index);
}

void frmPaint::picPaint_DblClick()
{
    guard([&] { m_Tools.picPaint_DblClick(); });
}

void frmPaint::DrawSelectionRect()
{
    m_Tools.DrawSelectionRect();
}

void frmPaint::canvasMouse(int kind, QMouseEvent* e)
{
    const QPointF p = picPaint->toPicture(e->position());
    const int16_t shift = vbShift(e->modifiers());
    switch (kind) {
    case imaging::kMousePress:
        picPaint_MouseDown(vbButton(e->button()), shift, float(p.x()), float(p.y()));
        if (txtText->isHidden())
            picPaint->setFocus(Qt::MouseFocusReason);
        break;
    case imaging::kMouseMove: picPaint_MouseMove(vbButton(e->buttons()), shift, float(p.x()), float(p.y())); break;
    case imaging::kMouseRelease: picPaint_MouseUp(vbButton(e->button()), shift, float(p.x()), float(p.y())); break;
    default: picPaint_DblClick(); break;
    }
}

void frmPaint::selectionMouse(int kind, QMouseEvent* e)
{
    const QPointF p = e->position() / double(m_Zoom);
    const int16_t shift = vbShift(e->modifiers());
    switch (kind) {
    case imaging::kMousePress: picSelect_MouseDown(vbButton(e->button()), shift, float(p.x()), float(p.y())); break;
    case imaging::kMouseMove: picSelect_MouseMove(vbButton(e->buttons()), shift, float(p.x()), float(p.y())); break;
    default: picSelect_MouseUp(vbButton(e->button()), shift, float(p.x()), float(p.y())); break;
    }
}

bool frmPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtText) {
        switch (event->type()) {
        case QEvent::KeyPress: txtText_KeyDown(vbKeyCode(static_cast<QKeyEvent*>(event)->key())); break;
        case QEvent::KeyRelease:
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                txtText_KeyUp(vbKeyCode(static_cast<QKeyEvent*>(event)->key()));
            break;
        case QEvent::FocusOut: txtText_LostFocus(); break;
        case QEvent::MouseButtonDblClick: txtText_DblClick(); return true;
        default: break;
        }
        return false;
    }
    if (watched == lblForeColor || watched == lblFillColor) {
        if (event->type() == QEvent::MouseMove)
            guard([&] {
                UpdateStatusBar(watched == lblForeColor ? imaging::kStatusForeColor : imaging::kStatusBackColor, 0, 0,
                                0, false);
            });
        else if (event->type() == QEvent::MouseButtonDblClick && watched == lblForeColor)
            lblForeColor_DblClick();
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != picPaintResize[i])
            continue;
        auto* me = dynamic_cast<QMouseEvent*>(event);
        if (!me)
            return false;
        const float x = float(PixelsToTwips(int(me->position().x())));
        const float y = float(PixelsToTwips(int(me->position().y())));
        if (event->type() == QEvent::MouseButtonPress)
            picPaintResize_MouseDown(i, vbButton(me->button()), vbShift(me->modifiers()), x, y);
        else if (event->type() == QEvent::MouseMove)
            picPaintResize_MouseMove(i, vbButton(me->buttons()), vbShift(me->modifiers()), x, y);
        else if (event->type() == QEvent::MouseButtonRelease)
            picPaintResize_MouseUp(i, vbButton(me->button()), vbShift(me->modifiers()), x, y);
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Text box ----------------------------------------------------------------------------------

void frmPaint::fitTextBox(const QString& extra)
{
    lblTextSize->setText(txtText->text() + extra);
    lblTextSize->adjustSize();
    txtText->resize(lblTextSize->size());
}

void frmPaint::txtText_KeyDown(int)
{
    guard([&] { fitTextBox(QStringLiteral("M")); });
}

void frmPaint::txtText_KeyUp(int KeyCode)
{
    guard([&] {
        if (KeyCode == imaging::kKeyReturn) {
            txtText_DblClick();
        } else if (KeyCode == imaging::kKeyEscape) {
            txtText->hide();
        } else {
            fitTextBox(QStringLiteral("O"));
        }
        if (txtText->isHidden())
            picPaint->setFocus();
    });
}

void frmPaint::txtText_LostFocus()
{
    guard([&] {
        if (!txtText->isHidden() && m_TextTag != QLatin1String("moving"))
            txtText_KeyUp(imaging::kKeyReturn);
    });
    m_TextTag.clear();
}

void frmPaint::txtText_DblClick()
{
    guard([&] {
        if (txtText->isHidden())
            return;
        const QString text = txtText->text();
        // Hidden first, so that the focus leaving it commits nothing more.
        txtText->hide();
        m_Tools.commitText(text, m_TextX, m_TextY);
        UpdateStatusBar(imaging::kStatusTool, 0, 0, 0, false);
    });
}

// --- Colours, font, format, edit -----------------------------------------------------------------

void frmPaint::lblForeColor_DblClick()
{
    guard([&] {
        const auto chosen = prompts::Color(QString(), colorFromVb(m_Tools.m_ForeColor));
        // A cancelled dialog keeps the colour.
        if (!chosen)
            return;
        m_Tools.setForeColor(vbFromColor(*chosen));
    });
}

void frmPaint::mnuFont_Click()
{
    guard([&] {
        imaging::PaintSurface& c = m_Tools.canvas();
        const auto chosen = prompts::Font(QString(), c.Font);
        // A cancelled dialog keeps the font.
        if (!chosen)
            return;
        QFont f = c.Font;
        f.setFamily(chosen->family());
        if (chosen->pointSizeF() > 0)
            f.setPointSizeF(chosen->pointSizeF());
        f.setBold(chosen->bold());
        f.setItalic(chosen->italic());
        f.setStrikeOut(chosen->strikeOut());
        f.setUnderline(chosen->underline());
        c.Font = f;
        txtText->setFont(f);
        lblTextSize->setFont(f);
        // The font dialog carries no colour of its own here: the pen keeps its
        // colour and the swatch the foreground colour.
        txtText_KeyDown(0);
        refreshView();
    });
}

void frmPaint::mnuBS_Click(int16_t Index)
{
    guard([&] {
        for (QAction* a : mnuBS)
            a->setChecked(false);
        m_BorderStyle = Index;
        mnuBS[Index]->setChecked(true);
    });
}

void frmPaint::mnuFS_Click(int16_t Index)
{
    guard([&] {
        for (QAction* a : mnuFS)
            a->setChecked(false);
        m_FillStyle = Index;
        mnuFS[Index]->setChecked(true);
    });
}

void frmPaint::mnuCrop_Click()
{
    guard([&] {
        m_Tools.mnuCrop_Click();
        canvasChanged();
    });
}

// --- Size handles and scrolling ----------------------------------------------------------------

void frmPaint::picPaintResize_MouseDown(int, int, int16_t, float X, float Y)
{
    guard([&] {
        m_GrabX = int32_t(X);
        m_GrabY = int32_t(Y);
        m_DragActive = true;
        m_CanvasResized = false;
    });
}

void frmPaint::picPaintResize_MouseMove(int Index, int, int16_t, float X, float Y)
{
    guard([&] {
        if (!m_DragActive)
            return;
        const int32_t dX = int32_t(X) - m_GrabX, dY = int32_t(Y) - m_GrabY;
        QSize size = m_Doc.outerTwips();
        // The canvas stays larger than its border on both sides.
        const int border = PixelsToTwips(2 * imaging::PaintDocument::kBorderPixels);
        if ((Index == 0 || Index == 2) && dX != 0 && size.width() + dX > border)
            size.setWidth(size.width() + dX);
        if ((Index == 1 || Index == 2) && dY != 0 && size.height() + dY > border)
            size.setHeight(size.height() + dY);
        if (size != m_Doc.outerTwips()) {
            m_Doc.setOuterTwips(size);
            m_CanvasResized = true; // picPaint_Resize
        }
        canvasChanged();
    });
}

void frmPaint::picPaintResize_MouseUp(int, int, int16_t, float, float)
{
    guard([&] {
        m_DragActive = false;
        if (m_CanvasResized)
            SetImageBuffer();
        m_CanvasResized = false;
    });
}

void frmPaint::vscPaint_Change()
{
    guard([&] {
        picPaint->move(picPaint->x(), TwipsToPixelsTruncated(-(vscPaint->value() * 10)));
        AdjustPaintResizeBox();
    });
}

// --- Filters -------------------------------------------------------------------------------------

void frmPaint::ApplyFilter(int32_t Code, int32_t X, int32_t Y)
{
    guard([&] {
        QImage* selection = m_Tools.m_SelectionPicture;
        if (!selection)
            picPaint_DblClick();
        if (Code == mdlFilter::fltReplaceColors) {
            mdlFilter::ReplaceFrom = m_Tools.m_ForeColor;
            mdlFilter::ReplaceTo = m_Tools.m_FillColor;
        }
        auto progress = [this](int32_t mode, int16_t pct) { UpdateStatusBar(mode, 0, 0, pct, false); };
        if ((X != -1 || Y != -1) && m_Tool == PaintTool::TYPE_FILTER_BRUSH) {
            const int32_t r = m_LineWidthIndex;
            if (X + r < 0 || Y + r < 0)
                return;
            int32_t l = X - r, t = Y - r, rr = X + r, b = Y + r;
            mdlFilter::Filter(Code, m_Doc.mutablePicture(), l, t, rr, b, progress);
            picPaint->update();
            return;
        }
        int32_t l = -1, t = -1, r = -1, b = -1;
        mdlFilter::Filter(Code, selection ? *selection : m_Doc.mutablePicture(), l, t, r, b, progress);
        DrawSelectionRect();
        if (!m_Tools.m_SelectionPicture)
            SetImageBuffer();
        DrawSelectionRect();
        refreshView();
    });
}
