#include "platform/screen/PointerEvents.h"

#include <QGuiApplication>
#include <cmath>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/extensions/XI2proto.h>
#include <xcb/xcb.h>

namespace screen {

namespace {

// The XInput extension's major opcode on Qt's display; 0 without it.
int xinputOpcode()
{
    static int opcode = -1;
    if (opcode < 0) {
        opcode = 0;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        int event = 0, error = 0;
        if (x11 && x11->display() && !XQueryExtension(x11->display(), "XInputExtension", &opcode, &event, &error))
            opcode = 0;
    }
    return opcode;
}

} // namespace

std::optional<PointerEvent> PointerEventOf(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return std::nullopt;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY: {
        // The three share their layout.
        const auto* b = static_cast<const xcb_button_press_event_t*>(message);
        const int type = e->response_type & 0x7f;
        const PointerAction action = type == XCB_BUTTON_PRESS     ? PointerAction::Press
                                     : type == XCB_BUTTON_RELEASE ? PointerAction::Release
                                                                  : PointerAction::Move;
        return PointerEvent{action, b->time, QPoint(b->root_x, b->root_y)};
    }
    case XCB_GE_GENERIC: {
        const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
        if (xinputOpcode() == 0 || g->extension != xinputOpcode())
            return std::nullopt;
        PointerAction action;
        switch (g->event_type) {
        case XI_ButtonPress: action = PointerAction::Press; break;
        case XI_ButtonRelease: action = PointerAction::Release; break;
        case XI_Motion: action = PointerAction::Move; break;
        default: return std::nullopt;
        }
        // xcb puts the full sequence number after the first 32 bytes of the
        // wire event; the rest follows it.
        xXIDeviceEvent d{};
        std::memcpy(&d, message, 32);
        std::memcpy(reinterpret_cast<char*>(&d) + 32, static_cast<const char*>(message) + 36, sizeof(d) - 32);
        const QPoint root(int(std::lround(d.root_x / 65536.0)), int(std::lround(d.root_y / 65536.0)));
        return PointerEvent{action, d.time, root};
    }
    default: return std::nullopt;
    }
}

} // namespace screen
