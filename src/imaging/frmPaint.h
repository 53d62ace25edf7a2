#pragma once
// The paint editor window. The program loads it hidden (see PaintForm.h);
// the picture, its undo ring and the effects live in the engine classes of
// this folder, the form lays out its controls and runs the commands.

#include "core/ErrorMessages.h"
#include "imaging/PaintDocument.h"
#include "imaging/PaintTools.h"

#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <functional>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;
class QScrollBar;
class QStatusBar;

namespace imaging {
class PaintCanvas;
class RelayWidget;
} // namespace imaging

class frmPaint : public QMainWindow, private imaging::ToolHost {
    Q_OBJECT
    imaging::PaintDocument m_Doc;
    imaging::PaintTools m_Tools{m_Doc, *this};

public:
    // The editor title shown after the file name in the caption.
    static inline const QString kEditorTitle = QStringLiteral("Picture Editor");

    explicit frmPaint(QWidget* parent = nullptr);
    ~frmPaint() override;

    // --- Public operations ------------------------------------------------
    void AdjustPaintResizeBox();
    // Toggles the dotted frame of the floating selection; nothing while none is shown.
    void DrawSelectionRect();
    void Form_Resize();
    void ImageEffect(int32_t Kind, float Ratio, float Angle);
    void mnuResize75_Click();
    void SetImageBuffer() override;
    void ResetImageBuffer();
    void UpdateStatusBar(int32_t Mode, float X, float Y, int16_t Percent, bool Clear) override;
    void showPic(const QString& FileName);
    // Reset, or a zoom step to m_Zoom (set by the caller) around X, Y (twips).
    void ZoomImage(int32_t X, int32_t Y, bool Reset) override;
    // Filter Code over the selection or the canvas (X = Y = -1), or the
    // Filter Brush's square round (X, Y).
    void ApplyFilter(int32_t Code, int32_t X, int32_t Y) override;

    // --- File, edit and help commands ---------------------------------------
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void mnuUndo_Click();
    // Tool activation: option frames, zoom reset, hint, cursor, focus.
    void optTools_Click(int32_t Index);
    // A left press on a tool button: finishes pending work, takes the tool.
    void optTools_MouseDown(int32_t Index, int Button, int16_t Shift, float X, float Y);
    // Press and activation, as a click on the tool button.
    void chooseTool(int32_t Index);
    // Finishes a pending drawing action (drop the selection, close a polygon,
    // fix a curve); nothing while none is pending.
    void picPaint_DblClick();

    // --- Drawing, selection, text, colours, format and edit -----------------------
    // Canvas mouse events in picture pixels.
    void picPaint_MouseDown(int Button, int16_t Shift, float X, float Y)
    {
        guard([&] { m_Tools.picPaint_MouseDown(Button, Shift, X, Y); }, kPaintErrorTool);
    }
    void picPaint_MouseMove(int Button, int16_t Shift, float X, float Y)
    {
        guard([&] { m_Tools.picPaint_MouseMove(Button, Shift, X, Y); });
    }
    void picPaint_MouseUp(int Button, int16_t Shift, float X, float Y)
    {
        guard([&] { m_Tools.picPaint_MouseUp(Button, Shift, X, Y); });
    }
    void picPaint_KeyUp(int KeyCode, int16_t Shift)
    {
        guard([&] { m_Tools.picPaint_KeyUp(KeyCode, Shift); });
    }
    // Selection mouse events in selection pixels.
    void picSelect_MouseDown(int Button, int16_t Shift, float X, float Y)
    {
        guard([&] { m_Tools.picSelect_MouseDown(Button, Shift, X, Y); });
    }
    void picSelect_MouseMove(int Button, int16_t Shift, float X, float Y)
    {
        guard([&] { m_Tools.picSelect_MouseMove(Button, Shift, X, Y); });
    }
    void picSelect_MouseUp(int Button, int16_t Shift, float X, float Y)
    {
        guard([&] { m_Tools.picSelect_MouseUp(Button, Shift, X, Y); });
    }
    void DropSelection()
    {
        guard([&] { m_Tools.DropSelection(); });
    }
    // The text box.
    void txtText_KeyDown(int KeyCode);
    void txtText_KeyUp(int KeyCode);
    void txtText_LostFocus();
    void txtText_DblClick();
    QLineEdit* textBox() const { return txtText; }
    // Colours, font, format, edit.
    void lblForeColor_DblClick();
    void mnuForegroundColor_Click() { lblForeColor_DblClick(); }
    void mnuFont_Click();
    void mnuBS_Click(int16_t Index);
    void mnuFS_Click(int16_t Index);
    void mnuCopy_Click()
    {
        guard([&] {
            m_Tools.mnuCopy_Click();
            mnuPaste->setEnabled(true);
        });
    }
    void mnuCut_Click()
    {
        guard([&] {
            m_Tools.mnuCut_Click();
            mnuPaste->setEnabled(true);
        });
    }
    void mnuDelete_Click()
    {
        guard([&] { m_Tools.mnuDelete_Click(); });
    }
    void mnuCrop_Click();
    void mnuClear_Click()
    {
        guard([&] { m_Tools.mnuClear_Click(); });
    }
    // Size handle i dragged by (dX, dY) twips from its grab point.
    void picPaintResize_MouseDown(int Index, int Button, int16_t Shift, float X, float Y);
    void picPaintResize_MouseMove(int Index, int Button, int16_t Shift, float X, float Y);
    void picPaintResize_MouseUp(int Index, int Button, int16_t Shift, float X, float Y);
    void vscPaint_Change();
    imaging::PaintTools& tools() { return m_Tools; }
    QImage& picture() { return m_Doc.mutablePicture(); }
    int32_t foreColor() const { return m_Tools.m_ForeColor; }
    int32_t fillColor() const { return m_Tools.m_FillColor; }

    // --- The canvas ---------------------------------------------------------
    // The real picture, whatever the zoom.
    const QImage& canvasPicture() const { return m_Doc.picture(); }
    // Puts a picture into the canvas, which takes its size (no snapshot).
    // A null picture is passed over.
    void setCanvasPicture(const QImage& picture);
    // The canvas's outer size in twips (at zoom 1.0).
    QSize canvasTwips() const { return m_Doc.outerTwips(); }
    const imaging::PaintDocument& document() const { return m_Doc; }
    imaging::PaintCanvas* canvas() const { return picPaint; }

    // The floating selection's picture while one is shown, else nullptr.
    // Effects then work on it instead of the canvas.
    QImage* floatingSelection() const { return m_Tools.m_SelectionPicture; }
    void setFloatingSelection(QImage* picture)
    {
        m_Tools.showSelection(picture, 0, 0);
        refreshView();
    }

    bool isModified() const { return m_Doc.m_Modified; }
    QString fileName() const { return m_Doc.m_FileName; }
    int32_t tool() const { return m_Tool; }
    float zoom() const { return m_Zoom; }
    void setZoom(float zoom) { m_Zoom = zoom; }
    // The text of status panel 1, 2 or 3.
    QString panelText(int panel) const;

    // Closes without the unsaved-changes question (the program's shut-down).
    void unloadWithoutQuestion();

    // --- Form fields (the tools' state) ------------------------------------------
    float m_Zoom = 1.0f;
    int32_t& m_Tool = m_Tools.m_Tool;
    int32_t& m_FilterBrushFilter = m_Tools.m_FilterBrushFilter;
    int32_t& m_BrushShape = m_Tools.m_BrushShape;
    int16_t& m_LineWidthIndex = m_Tools.m_LineWidthIndex;
    int16_t& m_BorderStyle = m_Tools.m_BorderStyle;
    int16_t& m_FillStyle = m_Tools.m_FillStyle;
    int32_t& m_FillMode = m_Tools.m_FillMode;
    bool& m_ButtonDown = m_Tools.m_ButtonDown;
    int32_t& m_DragStartX = m_Tools.m_DragStartX;
    int32_t& m_DragStartY = m_Tools.m_DragStartY;
    int32_t& m_DragEndX = m_Tools.m_DragEndX;
    int32_t& m_DragEndY = m_Tools.m_DragEndY;
    bool& m_PolygonOpen = m_Tools.m_PolygonOpen;
    bool& m_SelectionUntouched = m_Tools.m_SelectionUntouched;
    bool& m_CurveHandlesShown = m_Tools.m_BezierShown;
    bool m_CanvasResized = false;
    bool m_DragActive = false;
    int32_t m_GrabX = 0, m_GrabY = 0;
    QString m_TextTag;
    int32_t m_TextX = 0, m_TextY = 0;

signals:
    // The editor closed itself (Exit or its close box).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs a handler; failures show the paint error of the kind (the
    // failure's own text unless given).
    void guard(const std::function<void()>& body, PaintErrorKind kind = kPaintErrorText);
    // ToolHost.
    void setSelectionItems(bool enabled) override;
    void refreshView() override;
    void setHandCursor(bool grabbing) override;
    void placeTextBox(int32_t x, int32_t y) override;
    QPoint canvasPosTwips() const override;
    void scrollByHand(int32_t newLeft, int32_t newTop) override;
    void ZoomTool(int16_t Shift, float X, float Y) override;
    void focusCanvas() override;
    void canvasMouse(int kind, QMouseEvent* e);
    void selectionMouse(int kind, QMouseEvent* e);
    void paintOverlay(QPainter& p);
    void fitTextBox(const QString& extra);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildTools();
    void buildColors();
    void buildFormatMenu(QMenu* format);
    void buildFilterMenu(QMenu* filter);
    void buildControls();
    void buildMenus();
    void Form_Load();
    void UpdateCaption();
    void SetToolCursor();
    // New, optionally without its question. False when it stopped (Cancel, or
    // the save asked for did not succeed).
    bool runNew(bool ask);
    // The unsaved-changes question. True to go on (No, or Yes and saved).
    bool askSaveChanges();
    bool save();
    bool saveAs();
    bool writePicture(const QString& path, const QByteArray& format);
    void canvasChanged();
    void setResizeHandlesVisible(bool visible);
    // The canvas's outer size as shown (twips).
    QSize shownCanvasTwips() const;
    // The window's height below the menu bar (twips).
    int clientHeightTwips() const;

    QImage m_EffectWork; // work surface of the effects
    bool m_QuietUnload = false;

    imaging::PaintCanvas* picPaint = nullptr;
    QFrame* picPaintResize[3] = {nullptr, nullptr, nullptr};
    QScrollBar* vscPaint = nullptr;
    QScrollBar* hscPaint = nullptr;
    QFrame* fraScroll = nullptr;
    QFrame* fraTools = nullptr;
    QFrame* fraColor = nullptr;
    QWidget* picZoom = nullptr;
    QWidget* picImageEffect = nullptr;
    QStatusBar* sta = nullptr;
    imaging::RelayWidget* picSelect = nullptr;
    QLineEdit* txtText = nullptr;
    QLabel* lblTextSize = nullptr;
    QFrame* imgBezier[4] = {nullptr, nullptr, nullptr, nullptr};
    QToolButton* optTools[imaging::PaintTool::kCount] = {};
    QFrame* fraOptDot = nullptr;
    QFrame* fraOptFill = nullptr;
    QFrame* fraBrush = nullptr;
    QLabel* lblForeColor = nullptr;
    QLabel* lblFillColor = nullptr;
    QMenu* mnuTFilter = nullptr;
    QAction* mnuBS[5] = {};
    QAction* mnuFS[8] = {};
    QAction* mnuPaste = nullptr;
    QLabel* staPanel[3] = {nullptr, nullptr, nullptr};

    QMenu* mnuHelp = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuCrop = nullptr;
    QAction* mnuResizeBoth = nullptr;
    QAction* mnuResizeWidth = nullptr;
    QAction* mnuResizeHeight = nullptr;
    QAction* mnuRotateClockwise = nullptr;
    QAction* mnuRotateAntiClockwise = nullptr;
};
