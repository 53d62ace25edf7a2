#pragma once
// The paint editor's tools, numbered as their buttons in the tool box, and
// one row of traits per tool: its button, its pointer, its option frames and
// how a drag with it behaves.

#include <cstdint>

namespace imaging {

struct PaintTool {
    enum Type : int32_t {
        TYPE_SELECT_AREA = 0,
        TYPE_PICK_COLOR = 1,
        TYPE_ERASER = 2,
        TYPE_FILL = 3,
        TYPE_PENCIL = 4,
        TYPE_LINE = 5,
        TYPE_RECTANGLE = 6,
        TYPE_ELLIPSE = 7,
        TYPE_TEXT = 8,
        TYPE_ARROW = 9,
        TYPE_AIR_BRUSH = 10,
        TYPE_ROUNDED_RECTANGLE = 11,
        TYPE_POLYGON = 12,
        TYPE_CURVE = 13,
        TYPE_FILTER_BRUSH = 14,
        TYPE_ZOOM = 15,
        TYPE_BRUSH = 16,
        TYPE_HAND = 17,
    };
    static constexpr int32_t kCount = 18;
};

struct PaintToolTraits {
    PaintTool::Type type;
    const char* tip;        // the button's tool tip
    const char* face;       // the button's text
    int row, col;           // the button's place in the tool box: row from 1, column 0 or 1
    const char* cursor;     // the canvas pointer in Cursors/; nullptr: the arrow
    bool lineWidth;         // shows the line width frame
    bool fillStyle;         // shows the fill frame
    bool brushShape;        // shows the brush shape frame
    bool xorOnPress;        // a press sets up the exclusive-or pen of a rubber band
    bool dragsShape;        // a drag draws a rubber band; the status bar shows its size
    bool outlineOnly;       // its rubber band is an outline whatever the fill mode
    bool axisLock;          // CTRL keeps the drag horizontal or vertical
    bool snapshotOnRelease; // releasing the button takes an undo snapshot
    bool keepsZoom;         // choosing it leaves the zoom as it is
};

inline constexpr PaintToolTraits kPaintTools[PaintTool::kCount] = {
    // type, tip, face, row, col, cursor, then lineWidth .. keepsZoom in the order of PaintToolTraits
    {PaintTool::TYPE_SELECT_AREA, "Select Area", "[ ]", 1, 0, nullptr, false, false, false, true, true, true, false,
     false, false},
    {PaintTool::TYPE_PICK_COLOR, "Pick Color", "Pk", 2, 0, "pick.cur", false, false, false, false, false, false, false,
     true, true},
    {PaintTool::TYPE_ERASER, "Eraser", "Er", 3, 1, "eraser.cur", true, false, false, false, false, false, false, true,
     false},
    {PaintTool::TYPE_FILL, "Fill", "Fi", 2, 1, "fill.cur", false, false, false, false, false, false, false, true,
     false},
    {PaintTool::TYPE_PENCIL, "Pencil", "Pn", 3, 0, "pencil.cur", true, false, false, false, false, false, false, true,
     false},
    {PaintTool::TYPE_LINE, "Line", "\\", 5, 0, "cross.cur", true, false, false, true, true, true, true, true, false},
    {PaintTool::TYPE_RECTANGLE, "Rectangle", "Rc", 6, 0, "cross.cur", true, true, false, true, true, false, false, true,
     false},
    {PaintTool::TYPE_ELLIPSE, "Ellipse", "()", 7, 0, "cross.cur", true, true, false, true, true, false, false, true,
     false},
    {PaintTool::TYPE_TEXT, "Text", "A", 8, 0, "text.cur", false, false, false, false, false, false, false, false,
     false},
    {PaintTool::TYPE_ARROW, "Arrow", "->", 5, 1, "cross.cur", true, false, false, true, true, true, true, true, false},
    {PaintTool::TYPE_AIR_BRUSH, "Air Brush", "::", 4, 0, "airbrush.cur", true, false, false, false, false, false, false,
     true, false},
    {PaintTool::TYPE_ROUNDED_RECTANGLE, "Rounded Rectangle", "Rr", 6, 1, "cross.cur", true, true, false, true, true,
     false, false, true, false},
    {PaintTool::TYPE_POLYGON, "Polygon", "Pg", 7, 1, "cross.cur", true, true, false, false, false, false, false, false,
     false},
    {PaintTool::TYPE_CURVE, "Curve", "S", 8, 1, nullptr, true, false, false, false, false, false, false, false, false},
    {PaintTool::TYPE_FILTER_BRUSH, "Filter Brush", "FB", 4, 1, "filter.cur", true, false, false, false, false, false,
     false, true, false},
    {PaintTool::TYPE_ZOOM, "Zoom", "Zm", 1, 1, "zoom.cur", false, false, false, true, false, false, false, false,
     false},
    {PaintTool::TYPE_BRUSH, "Brush", "Br", 9, 0, "brush.cur", true, false, true, false, false, false, false, true,
     false},
    {PaintTool::TYPE_HAND, "Hand", "Hd", 9, 1, "handflat.cur", false, false, false, false, false, false, false, true,
     true},
};

// The row of a tool number that is none of the tools.
inline constexpr PaintToolTraits kNoPaintTool = {
    PaintTool::TYPE_PENCIL, "", "", 0, 0, "cross.cur", false, false, false, false, false, false, false, true, false};

constexpr bool isPaintTool(int32_t tool)
{
    return tool >= 0 && tool < PaintTool::kCount;
}

constexpr const PaintToolTraits& paintToolTraits(int32_t tool)
{
    return isPaintTool(tool) ? kPaintTools[tool] : kNoPaintTool;
}

namespace detail {
constexpr bool paintToolsInOrder()
{
    for (int32_t t = 0; t < PaintTool::kCount; ++t)
        if (kPaintTools[t].type != t)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::paintToolsInOrder(), "kPaintTools holds one row per tool, in the tools' order");

} // namespace imaging
