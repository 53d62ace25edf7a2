#pragma once
// The paint editor window. The program loads it hidden (see PaintForm.h);
// the picture, its undo ring and the effects live in the engine classes of
// this folder, the form lays out its controls and runs the commands.

#include "imaging/PaintDocument.h"

#include <QImage>
#include <QMainWindow>
#include <cstdint>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;

namespace imaging {
class PaintCanvas;
}

class frmPaint : public QMainWindow {
    Q_OBJECT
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
    void SetImageBuffer();
    void UpdateStatusBar(int32_t Mode, float X, float Y, int16_t Percent, bool Clear);
    void showPic(const QString& FileName);
    // Reset, or a zoom step to m_Zoom (set by the caller) around X, Y (twips).
    void ZoomImage(int32_t X, int32_t Y, bool Reset);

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
    // Finishes a pending drawing action (drop the selection, close a polygon,
    // fix a curve); nothing while none is pending.
    void picPaint_DblClick();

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
    QImage* floatingSelection() const { return m_SelectionPicture; }
    void setFloatingSelection(QImage* picture) { m_SelectionPicture = picture; }

    bool isModified() const { return m_Doc.m_Modified; }
    QString fileName() const { return m_Doc.m_FileName; }
    int32_t tool() const { return m_Tool; }
    float zoom() const { return m_Zoom; }
    void setZoom(float zoom) { m_Zoom = zoom; }
    // The text of status panel 1, 2 or 3.
    QString panelText(int panel) const;

    // Closes without the unsaved-changes question (the program's shut-down).
    void unloadWithoutQuestion();

    // --- Form fields ---------------------------------------------------------
    float m_Zoom = 1.0f;
    int32_t m_Tool = 4;
    int32_t m_FilterBrushFilter = 2;
    int32_t m_BrushShape = 0;
    int16_t m_LineWidthIndex = 0;
    int16_t m_BorderStyle = 0;
    int16_t m_FillStyle = 0;
    int32_t m_FillMode = 0;
    bool m_ButtonDown = false;
    int32_t m_DragStartX = 0, m_DragStartY = 0, m_DragEndX = 0, m_DragEndY = 0;
    bool m_PolygonOpen = false;
    bool m_SelectionUntouched = false;
    bool m_TextBoxShown = false;
    bool m_CurveHandlesShown = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void Form_Load();
    void UpdateCaption();
    void ResetImageBuffer();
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

    imaging::PaintDocument m_Doc;
    QImage m_EffectWork;  // work surface of the effects
    QImage* m_SelectionPicture = nullptr;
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
