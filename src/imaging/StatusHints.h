#pragma once
// The paint editor's status-bar hints (first panel) by mode and tool state.

#include "imaging/PaintTool.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace imaging {

// What the status bar shows (UpdateStatusBar's Mode).
enum StatusMode : int32_t {
    kStatusTool = 0,          // the tool's hint and the pointer place or the drag size
    kStatusPalette = 1,       // how to pick colours from the palette
    kStatusForeColor = 2,     // the foreground colour box
    kStatusBackColor = 3,     // the background colour box
    kStatusFiltering = 4,     // a filter's progress
    kStatusReadingColors = 5, // reading the picture's colours, with progress
};

struct HintState {
    int32_t tool = PaintTool::TYPE_PENCIL;
    bool buttonDown = false;         // a drawing action in progress
    bool selectionUntouched = false; // the floating selection was not moved yet
    bool textBoxShown = false;
    bool polygonOpen = false;
    bool curveHandlesShown = false;
};

// The first panel's text; nullopt leaves the panel as it is.
std::optional<QString> PanelHint(int32_t mode, const HintState& state, int16_t percent);

} // namespace imaging
