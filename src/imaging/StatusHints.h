#pragma once
// The paint editor's status-bar hints (first panel) by mode and tool state.

#include "imaging/PaintTool.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace imaging {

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
