#pragma once
// The paint editor's drawing tools, primitives, floating selection, text
// commit and edit commands, working on the document's picture through the
// canvas surface. The form is the host: it takes snapshots, shows the status
// bar, the selection, the text box and the curve handles.

#include "imaging/PaintSurface.h"
#include "imaging/PaintTool.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <vector>

namespace imaging {

class PaintDocument;

class ToolHost {
public:
    virtual ~ToolHost() = default;
    virtual void SetImageBuffer() = 0;
    virtual void UpdateStatusBar(int32_t Mode, float X, float Y, int16_t Percent, bool Clear) = 0;
    virtual void ZoomImage(int32_t X, int32_t Y, bool Reset) = 0;
    virtual void ApplyFilter(int32_t Code, int32_t X, int32_t Y) = 0;
    // The Edit items Cut, Copy, Delete and Crop.
    virtual void setSelectionItems(bool enabled) = 0;
    // The selection, the curve handles or the picture changed: show them again.
    virtual void refreshView() = 0;
    // The Hand: a grab pointer while it drags, else the flat one.
    virtual void setHandCursor(bool grabbing) { (void)grabbing; }
    // The Text tool's click: shows the text box at (x, y), or moves it there.
    virtual void placeTextBox(int32_t x, int32_t y)
    {
        (void)x;
        (void)y;
    }
    // Hand drags (twips of the container).
    virtual QPoint canvasPosTwips() const { return {}; }
    virtual void scrollByHand(int32_t newLeft, int32_t newTop)
    {
        (void)newLeft;
        (void)newTop;
    }
    // The Zoom tool's click at (X, Y), picture pixels.
    virtual void ZoomTool(int16_t Shift, float X, float Y)
    {
        (void)Shift;
        (void)X;
        (void)Y;
    }
    // The canvas takes the keyboard focus.
    virtual void focusCanvas() {}
};

// Shift states of the mouse and key events.
constexpr int16_t kShiftMask = 1;
constexpr int16_t kCtrlMask = 2;
constexpr int16_t kAltMask = 4;

// Buttons of the mouse events, as Windows numbers them; the buttons held
// during a move add up.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// Windows virtual-key codes of the key events.
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;

// Fill modes of the shapes: the outline alone, the outline over the fill,
// or the fill alone (in the fill colour).
constexpr int32_t kFillModeOutline = 0;
constexpr int32_t kFillModeOutlineAndFill = 1;
constexpr int32_t kFillModeFill = 2;

// The Brush tool's shapes, as the brush frame numbers them.
enum BrushShape : int32_t {
    kBrushSquare = 0, // filled in the fill style
    kBrushCircle = 1, // filled in the fill style
    kBrushSquareOutline = 2,
    kBrushCircleOutline = 3,
    kBrushPlus = 4,
    kBrushCross = 5,
    kBrushSlash = 6,
    kBrushBackslash = 7,
    kBrushHorizontal = 8,
    kBrushVertical = 9,
};

class PaintTools {
public:
    PaintTools(PaintDocument& doc, ToolHost& host);

    PaintSurface& canvas() { return m_Canvas; }
    // Call after the document's picture was replaced.
    void pictureReplaced();

    // --- Form state -----------------------------------------------------------
    int32_t m_Tool = PaintTool::TYPE_PENCIL;
    bool m_ButtonDown = false;
    int32_t m_DragStartX = 0, m_DragStartY = 0, m_DragEndX = 0, m_DragEndY = 0;
    bool m_PolygonOpen = false;
    std::vector<QPoint> m_PolygonPoints{QPoint()};
    int32_t m_FilterBrushFilter = 2;
    int32_t m_BrushShape = kBrushSquare;
    int16_t m_LineWidthIndex = 0;
    int16_t m_BorderStyle = kLineSolid;
    int16_t m_FillStyle = kFillSolid;
    int32_t m_FillMode = kFillModeOutline;
    bool m_DragActive = false;
    int32_t m_GrabX = 0, m_GrabY = 0;
    bool m_SelectionUntouched = false;
    bool m_SelectionDragging = false;
    // Swatches: the foreground and fill colours (colour numbers).
    int32_t m_ForeColor = 0x000000;
    int32_t m_FillColor = 0xFFFFFF;

    // Curve handles: top-left corners, 4 by 4 pixels; shown while a curve is open.
    static constexpr int kHandleSize = 4;
    QPoint m_Bezier[4];
    bool m_BezierShown = false;

    // The floating selection: its picture while shown (nullptr otherwise)
    // and its place in the canvas, pixels.
    QImage* m_SelectionPicture = nullptr;
    QImage m_SelectImage;
    int32_t m_SelLeft = 0, m_SelTop = 0;
    // The dotted frame one pixel outside the selection; drawn over the
    // canvas by the view, never into the picture.
    bool m_FrameShown = false;
    bool selectionVisible() const { return m_SelectionPicture != nullptr; }
    // A selection laid over the canvas at (left, top) from outside.
    void showSelection(QImage* picture, int32_t left, int32_t top);

    // The editor's own clipboard.
    QImage m_Clipboard;

    // --- Canvas events (pixels of the picture) ------------------------------------
    void picPaint_MouseDown(int Button, int16_t Shift, float X, float Y);
    void picPaint_MouseMove(int Button, int16_t Shift, float X, float Y);
    void picPaint_MouseUp(int Button, int16_t Shift, float X, float Y);
    void picPaint_DblClick();
    void picPaint_KeyUp(int KeyCode, int16_t Shift);

    // --- Primitives --------------------------------------------------------------
    void ConstrainEndPoint(float X, float Y, int16_t Shift, bool AllowAxis);
    // Size * Size / 4 dots in the Size square around (X, Y), from a
    // generator seeded by platform::RandomSource at every spray.
    void SprayAirBrush(int16_t X, int16_t Y, int16_t Size);
    void DrawArrow(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void DrawBrushShape(int32_t Shape, float X, float Y);
    void DrawBezierCurve(bool NewCurve, bool Final, float X, float Y);
    void DrawPolygon(bool Close, bool LastEdgeOnly);
    void EraseShapeInProgress();
    // The two head ends of an arrow from (X1, Y1) to (X2, Y2).
    static void ArrowHead(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, QPoint& H1, QPoint& H2);

    // --- Selection -----------------------------------------------------------------
    void DrawSelectionRect();
    void DropSelection();
    void picSelect_MouseDown(int Button, int16_t Shift, float X, float Y);
    void picSelect_MouseMove(int Button, int16_t Shift, float X, float Y);
    void picSelect_MouseUp(int Button, int16_t Shift, float X, float Y);
    // Hides the selection without pasting it (New).
    void discardSelection();

    // --- Text ------------------------------------------------------------------------
    // Writes the text with its top-left corner at (x, y) and takes a snapshot.
    void commitText(const QString& text, int32_t x, int32_t y);

    // --- Colours and edit commands -----------------------------------------------------
    void setForeColor(int32_t color);
    void mnuCopy_Click();
    void mnuDelete_Click();
    void mnuCut_Click();
    void mnuCrop_Click();
    void mnuClear_Click();

private:
    void rubberBandSetup();
    void restoreRealColors();
    // Draws the rubber band of the current tool from the start to the end
    // point; remembers what it drew so that the next call takes it off.
    void drawRubber();
    void eraseRubber();
    bool m_RubberDrawn = false;
    QPoint m_RubberEnd;
    int penWidth() const { return m_LineWidthIndex + 1; }

    PaintDocument& m_Doc;
    ToolHost& m_Host;
    PaintSurface m_Canvas;
};

} // namespace imaging
