#pragma once
// The display the program may switch to 800x600. The real backend talks
// XRandR; tests install a fake.

#include <QSize>
#include <memory>
#include <optional>

namespace platform {

class DisplayBackend {
public:
    enum class SwitchResult { Changed, RestartNeeded, Failed };
    virtual ~DisplayBackend() = default;
    // The desktop's size in pixels; nullopt when it cannot be read.
    virtual std::optional<QSize> desktopSize() = 0;
    // Switches the desktop to the size; Failed when the server lacks it.
    virtual SwitchResult setDesktopSize(const QSize& size) = 0;
};

// The backend in use (XRandR unless a test installed another).
DisplayBackend& displayBackend();
// Installs a backend (nullptr restores XRandR); the caller keeps ownership.
void setDisplayBackend(DisplayBackend* backend);

// The XRandR backend on a display connection of its own.
std::unique_ptr<DisplayBackend> makeXRandrDisplay();

} // namespace platform
