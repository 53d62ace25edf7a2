#pragma once
// The screen below the capture: the desktop (the monitor that holds the
// pointer), the foreground window and its rectangle, pictures grabbed from
// the screen and the pointer picture. Coordinates are pixels of the root
// window: (0, 0) is its top-left corner, whichever monitor is the primary.

#include "base/Twips.h"
#include "platform/MachineService.h"
#include "platform/screen/RootGrab.h"
#include <QImage>
#include <cstdint>

namespace screen {

using WindowId = unsigned long;

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

class Backend : public platform::MachineService<Backend> {
public:
    virtual ~Backend() = default;
    // The monitor that holds the pointer; the whole screen where there is
    // one monitor.
    virtual Rect DesktopRect() = 0;
    // The monitor that holds the root pixel (x, y); the primary one when no
    // monitor does. The desktop where there is one monitor.
    virtual Rect MonitorAt(int32_t x, int32_t y)
    {
        (void)x;
        (void)y;
        return DesktopRect();
    }
    // The primary monitor: its top-left corner is the screen's top-left
    // corner for placing the program's own windows.
    virtual Rect PrimaryMonitor() { return DesktopRect(); }
    virtual WindowId DesktopWindow() = 0;
    // The active client window; the desktop window when no shown client is
    // active (0 only where there is no window system).
    virtual WindowId ForegroundWindow() = 0;
    // The window's outer frame (client false) or its client area, on the
    // screen; an empty rectangle for an unknown window.
    virtual Rect WindowRect(WindowId window, bool client) = 0;
    // w x h pixels at (x, y) of the screen, across monitors; the part that
    // no monitor shows is black. A null image for a size of zero or less.
    virtual QImage Grab(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    // The pointer's current picture (top-left corner = its position).
    virtual QImage PointerImage() = 0;

    // The X11 backend when the program runs on X11, else one without a
    // screen (desktop of the primary screen's size, no foreground window,
    // black pictures); made again when Qt's display connection changes.
    static Backend& real();
};

// The current backend.
Backend& backend();

// The X11 backend's grab read the chosen way (tests compare the two); a null
// image without an X server.
QImage GrabScreenWith(GrabMethod method, int32_t x, int32_t y, int32_t w, int32_t h, GrabMethod* used = nullptr);

// True when the real backend talks to an X server.
bool HasX11();

// A plain arrow pointer picture (used when the pointer picture is unavailable).
QImage StandardArrowImage();

// Twips per pixel: fixed, whatever the screen's DPI.
using ::kTwipsPerPixel;

} // namespace screen
