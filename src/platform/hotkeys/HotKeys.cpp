#include "platform/hotkeys/HotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <map>
#include <vector>

namespace platform::hotkeys {
namespace {

std::map<WindowHandle, WndProc>& procs()
{
    static std::map<WindowHandle, WndProc> m;
    return m;
}

struct Registration {
    WindowHandle hwnd = 0;
    int32_t id = 0;
    uint32_t modifiers = 0; // Windows flags
    uint32_t vk = 0;
    xcb_keycode_t keycode = 0;
    uint16_t xmods = 0; // X modifier mask without the lock variants
};

std::vector<Registration>& registrations()
{
    static std::vector<Registration> r;
    return r;
}

struct X11 {
    Display* dpy = nullptr;
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = 0;
};

// Qt's own connection, when the program runs on the xcb platform.
bool x11(X11& out)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* native = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!native || !native->display() || !native->connection())
        return false;
    out.dpy = native->display();
    out.conn = native->connection();
    out.root = DefaultRootWindow(out.dpy);
    return true;
}

uint16_t numLockMask(Display* dpy)
{
    uint16_t mask = 0;
    const KeyCode numLock = XKeysymToKeycode(dpy, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(dpy);
    if (!map)
        return Mod2Mask;
    for (int m = 0; m < 8 && numLock != 0; ++m)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[m * map->max_keypermod + k] == numLock)
                mask = static_cast<uint16_t>(1u << m);
    XFreeModifiermap(map);
    return mask ? mask : static_cast<uint16_t>(Mod2Mask);
}

std::vector<uint16_t> lockVariants(Display* dpy, uint16_t base)
{
    const uint16_t num = numLockMask(dpy);
    return {base, static_cast<uint16_t>(base | LockMask), static_cast<uint16_t>(base | num),
            static_cast<uint16_t>(base | LockMask | num)};
}

KeySym keySymOf(uint32_t vk)
{
    if (vk >= 65 && vk <= 90)
        return XK_a + (vk - 65);
    if (vk >= 48 && vk <= 57)
        return XK_0 + (vk - 48);
    if (vk >= 112 && vk <= 127)
        return XK_F1 + (vk - 112);
    return NoSymbol;
}

uint16_t xModsOf(uint32_t modifiers)
{
    uint16_t m = 0;
    if (modifiers & MOD_ALT)
        m |= Mod1Mask;
    if (modifiers & MOD_CONTROL)
        m |= ControlMask;
    if (modifiers & MOD_SHIFT)
        m |= ShiftMask;
    return m;
}

void dispatch(WindowHandle hwnd, int32_t id, uint32_t modifiers, uint32_t vk)
{
    const intptr_t lParam = static_cast<intptr_t>((modifiers & 0xFFFF) | ((vk & 0xFFFF) << 16));
    SendMessage(hwnd, WM_HOTKEY, static_cast<uintptr_t>(id), lParam);
}

// Reads the grabbed key presses off Qt's connection. The command runs
// from the event loop afterwards, never inside the filter.
class HotKeyFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* ev = static_cast<xcb_generic_event_t*>(message);
        const uint8_t type = ev->response_type & 0x7F;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(ev);
        const uint16_t mods = key->state & (ShiftMask | ControlMask | Mod1Mask);
        for (const Registration& r : registrations()) {
            if (r.keycode != key->detail || r.xmods != mods || key->event != key->root)
                continue;
            if (type == XCB_KEY_PRESS) {
                const WindowHandle hwnd = r.hwnd;
                const int32_t id = r.id;
                const uint32_t m = r.modifiers, vk = r.vk;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [=] { dispatch(hwnd, id, m, vk); }, Qt::QueuedConnection);
            }
            return true;
        }
        return false;
    }
};

void ensureFilter()
{
    static HotKeyFilter* filter = nullptr;
    if (!filter) {
        filter = new HotKeyFilter;
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
}

void ungrab(const X11& x, xcb_keycode_t keycode, uint16_t xmods)
{
    for (uint16_t m : lockVariants(x.dpy, xmods))
        xcb_ungrab_key(x.conn, keycode, x.root, m);
    xcb_flush(x.conn);
}

} // namespace

int32_t DefWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

WndProc SetWindowProc(WindowHandle hwnd, WndProc proc)
{
    auto& m = procs();
    auto it = m.find(hwnd);
    WndProc old = it == m.end() ? &DefWindowProc : it->second;
    if (proc == nullptr || proc == &DefWindowProc)
        m.erase(hwnd);
    else
        m[hwnd] = proc;
    return old;
}

int32_t CallWindowProc(WndProc proc, WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return (proc ? proc : &DefWindowProc)(hwnd, msg, wParam, lParam);
}

int32_t SendMessage(WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    auto& m = procs();
    auto it = m.find(hwnd);
    return CallWindowProc(it == m.end() ? &DefWindowProc : it->second, hwnd, msg, wParam, lParam);
}

int32_t RegisterHotKey(WindowHandle hwnd, int32_t id, uint32_t modifiers, uint32_t vk)
{
    const KeySym sym = keySymOf(vk);
    if (sym == NoSymbol)
        return 0;
    for (const Registration& r : registrations())
        if (r.hwnd == hwnd && r.id == id)
            return 0;
    X11 x;
    if (!x11(x))
        return 0;
    const KeyCode keycode = XKeysymToKeycode(x.dpy, sym);
    if (keycode == 0)
        return 0;
    const uint16_t xmods = xModsOf(modifiers);
    // The same combination twice (even for this program) is refused, as
    // the system refuses a combination that is already registered.
    for (const Registration& r : registrations())
        if (r.keycode == keycode && r.xmods == xmods)
            return 0;

    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t m : lockVariants(x.dpy, xmods))
        cookies.push_back(
            xcb_grab_key_checked(x.conn, 0, x.root, m, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const xcb_void_cookie_t& c : cookies) {
        if (xcb_generic_error_t* err = xcb_request_check(x.conn, c)) {
            refused = true; // BadAccess: another client holds it
            free(err);
        }
    }
    if (refused) {
        // Releases only our own grabs; the other client's stay.
        ungrab(x, keycode, xmods);
        return 0;
    }
    ensureFilter();
    registrations().push_back({hwnd, id, modifiers, vk, keycode, xmods});
    return 1;
}

int32_t UnregisterHotKey(WindowHandle hwnd, int32_t id)
{
    auto& regs = registrations();
    for (auto it = regs.begin(); it != regs.end(); ++it) {
        if (it->hwnd != hwnd || it->id != id)
            continue;
        X11 x;
        if (x11(x))
            ungrab(x, it->keycode, it->xmods);
        regs.erase(it);
        return 1;
    }
    return 0;
}

int registeredCount()
{
    return static_cast<int>(registrations().size());
}

} // namespace platform::hotkeys
