#pragma once
// The display the program may switch to 800x600. The real backend talks
// XRandR.

#include "platform/MachineService.h"

#include <QSize>
#include <memory>
#include <optional>

namespace platform {

class DisplayBackend : public MachineService<DisplayBackend> {
public:
    enum class SwitchResult { Changed, RestartNeeded, Failed };
    virtual ~DisplayBackend() = default;
    // The desktop's size in pixels; nullopt when it cannot be read.
    virtual std::optional<QSize> desktopSize() = 0;
    // Switches the desktop to the size; Failed when the server lacks it.
    virtual SwitchResult setDesktopSize(const QSize& size) = 0;
    // The XRandR backend, made on first use.
    static DisplayBackend& real();
};

// The current backend.
DisplayBackend& displayBackend();

// The XRandR backend on a display connection of its own.
std::unique_ptr<DisplayBackend> makeXRandrDisplay();

} // namespace platform
