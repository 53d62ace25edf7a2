#include "imaging/StatusHints.h"

namespace imaging {

namespace {

std::optional<QString> toolHint(const HintState& s)
{
    const bool busy = s.buttonDown;
    auto pick = [](bool c, const char* a, const char* b) { return QString::fromUtf8(c ? a : b); };
    switch (s.tool) {
    case PaintTool::TYPE_SELECT_AREA:
        if (s.selectionUntouched)
            return QStringLiteral("Press and hold down CTRL before moving the selection to copy it");
        return pick(busy, "Press and hold down SHIFT to select a square part",
                    "Selects a rectangular part of the picture to move or delete");
    case PaintTool::TYPE_PICK_COLOR:
        return QStringLiteral(
            "Picks up a foreground color (click) or background color (right-click) from the picture for drawing");
    case PaintTool::TYPE_ERASER:
        return QStringLiteral("Erases a partion of the picture using the selected eraser width");
    case PaintTool::TYPE_FILL: return QStringLiteral("Fills an area");
    case PaintTool::TYPE_PENCIL: return QStringLiteral("Draws using a pencil with the selected dot size");
    case PaintTool::TYPE_LINE:
        return pick(busy,
                    "Press and hold down CTRL to draw a horizontal or vertical line; SHIFT to draw a 45-degree line",
                    "Draws a straight line with the selected line width");
    case PaintTool::TYPE_RECTANGLE:
        return pick(busy, "Press and hold down SHIFT to draw a square",
                    "Draws a rectangle with the selected outline width and fill style");
    case PaintTool::TYPE_ELLIPSE:
        return pick(busy, "Press and hold down SHIFT to draw a circle",
                    "Draws an ellips with the selected outline width and fill style");
    case PaintTool::TYPE_TEXT:
        return pick(s.textBoxShown, "Press ENTER or double-click to finish inserting the text",
                    "Insert text into the picture");
    case PaintTool::TYPE_ARROW:
        return pick(busy,
                    "Press and hold down CTRL to draw a horizontal or vertical arrow; SHIFT to draw a 45-degree arrow",
                    "Draws an arrow with the selected arrow width");
    case PaintTool::TYPE_AIR_BRUSH: return QStringLiteral("Draws using an airbrush with the selected airbrush size");
    case PaintTool::TYPE_ROUNDED_RECTANGLE:
        return pick(busy, "Press and hold down SHIFT to draw a rounded-square",
                    "Draws a rounded rectangle with the selected outline width and fill style");
    case PaintTool::TYPE_POLYGON:
        return pick(s.polygonOpen, "Press ENTER or double-click to finish drawing the polygon",
                    "Draws a polygon with the selected outline width and fill area");
    case PaintTool::TYPE_CURVE:
        return pick(s.curveHandlesShown, "Press ENTER or double-click to finish drawing the curve",
                    "Draws a bezier curve with the selected curve width");
    case PaintTool::TYPE_FILTER_BRUSH: return QStringLiteral("Apply the selected filter to the image");
    case PaintTool::TYPE_ZOOM:
        return QStringLiteral("Zoom in or zoom out the image 1.25x (press and hold down CTRL to zoom out)");
    case PaintTool::TYPE_BRUSH: return QStringLiteral("Draws using a brush with the selected shape");
    case PaintTool::TYPE_HAND: return QStringLiteral("Pan to see other part of the picture");
    default: return std::nullopt;
    }
}

} // namespace

std::optional<QString> PanelHint(int32_t mode, const HintState& state, int16_t percent)
{
    switch (mode) {
    case kStatusTool: return toolHint(state);
    case kStatusPalette:
        return QStringLiteral("Click to set the foreground color; Right-click to set the background color");
    case kStatusForeColor: return QStringLiteral("Double-click to set the foreground color with custom color");
    case kStatusBackColor: return QStringLiteral("Double-click to set the background color with custom color");
    case kStatusFiltering:
        return QStringLiteral("Filtering... (") + QString::number(percent) + QStringLiteral("% complete)");
    case kStatusReadingColors:
        return QStringLiteral("Retrieving color information... (") + QString::number(percent)
               + QStringLiteral("% complete)");
    default: return std::nullopt;
    }
}

} // namespace imaging
