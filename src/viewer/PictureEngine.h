#pragma once
// The viewer's picture: the persistent image with the annotation tools
// (line, box, text) and the ring of ten snapshots for undo and redo.
// Coordinates are twips (15 per pixel), held in 32 bits so that pictures
// wider than 2184 pixels still work.

#include "base/Twips.h"
#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace viewer {

using ::kTwipsPerPixel;
constexpr int kRingSize = 10;
// Line spacing of the text tool, twips.
constexpr int kTextLineStep = 210;

// A colour number (red + 256 * green + 65536 * blue) as a QColor.

// The classic 16-colour palette, as colour numbers, in toolbar order.
const std::array<int32_t, 16>& paletteColors();

class PictureEngine {
public:
    PictureEngine();

    // The picture with everything drawn on it.
    const QImage& image() const { return m_image; }
    void setImage(const QImage& img);

    // Left button down at (x, y) twips: start of a line or box.
    void beginShape(int32_t x, int32_t y);
    // A rubber band (final false, drawn inverted over the picture) or the
    // final shape in the colour. The final shape erases the rubber band.
    void DrawLine(int32_t x, int32_t y, int32_t color, bool final);
    void DrawBox(int32_t x, int32_t y, int32_t color, bool final);
    // Prints one line of text, top-left corner at (x, y).
    void doDrawtext(int32_t x, int32_t y, int32_t color, const QString& text);
    // Prints a text of several lines (CR LF between them) line by line.
    void drawTextLines(int32_t x, int32_t y, int32_t color, const QString& text);
    // Takes away a rubber band still shown (without drawing a shape).
    void eraseRubberBand();

    // --- snapshot ring -------------------------------------------------------
    void SetImageBuffer();
    void ResetImageBuffer();
    void UndoImage();
    void RedoImage();
    // Shows the current snapshot again (drops what was drawn since).
    void showCurrentSnapshot();

    bool undoEnabled() const { return m_undoEnabled; }
    bool redoEnabled() const { return m_redoEnabled; }
    void setUndoEnabled(bool on) { m_undoEnabled = on; }
    void setRedoEnabled(bool on) { m_redoEnabled = on; }
    int undoIndex() const { return m_UndoIndex; }
    int undoNewest() const { return m_UndoNewest; }
    int undoOldest() const { return m_UndoOldest; }
    // The image of a ring slot (null when the slot was never filled).
    const QImage& slot(int k) const { return m_ring[k]; }

    // --- state ---------------------------------------------------------------
    bool m_Dirty = false;
    int32_t m_Color = 0;
    int32_t m_StartX = 0, m_StartY = 0;
    int32_t m_LastX = 0, m_LastY = 0;
    bool m_RubberShown = false;

    // The font the text tool prints with.
    static QFont textFont();

private:
    enum class Shape { Line, Box };
    void drawShape(Shape s, int32_t x, int32_t y, int32_t color, bool invert);
    void drawShapeOrBand(Shape s, int32_t x, int32_t y, int32_t color, bool final);
    static int next(int k) { return (k + 1) % kRingSize; }
    static int prev(int k) { return (k + kRingSize - 1) % kRingSize; }

    QImage m_image;
    Shape m_bandShape = Shape::Line;
    std::array<QImage, kRingSize> m_ring;
    int m_UndoIndex = 0, m_UndoNewest = 0, m_UndoOldest = 0;
    bool m_undoEnabled = false;
    bool m_redoEnabled = false;
};

} // namespace viewer
