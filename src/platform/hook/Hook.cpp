#include "platform/hook/Hook.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <poll.h>

namespace hook {

int16_t WindowsButton(unsigned int xButton)
{
    switch (xButton) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 2;
    case 8: return 8;  // back
    case 9: return 16; // forward
    default: return 0; // 4-7: wheel
    }
}

int16_t WindowsButtons(unsigned int s)
{
    int16_t b = 0;
    if (s & Button1Mask)
        b |= 1;
    if (s & Button3Mask)
        b |= 2;
    if (s & Button2Mask)
        b |= 4;
    return b;
}

int16_t WindowsShift(unsigned int s)
{
    int16_t r = 0;
    if (s & ShiftMask)
        r |= 1;
    if (s & ControlMask)
        r |= 2;
    if (s & Mod1Mask)
        r |= 4;
    return r;
}

int16_t WindowsKeyCode(unsigned long k)
{
    if (k >= XK_a && k <= XK_z)
        return int16_t('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z)
        return int16_t('A' + (k - XK_A));
    if (k >= XK_0 && k <= XK_9)
        return int16_t('0' + (k - XK_0));
    if (k >= XK_F1 && k <= XK_F24)
        return int16_t(112 + (k - XK_F1));
    if (k >= XK_KP_0 && k <= XK_KP_9)
        return int16_t(96 + (k - XK_KP_0));
    switch (k) {
    case XK_BackSpace: return 8;
    case XK_Tab:
    case XK_ISO_Left_Tab: return 9;
    case XK_Return:
    case XK_KP_Enter: return 13;
    case XK_Shift_L:
    case XK_Shift_R: return 16;
    case XK_Control_L:
    case XK_Control_R: return 17;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return 18;
    case XK_Pause: return 19;
    case XK_Caps_Lock: return 20;
    case XK_Escape: return 27;
    case XK_space: return 32;
    case XK_Prior:
    case XK_KP_Prior: return 33;
    case XK_Next:
    case XK_KP_Next: return 34;
    case XK_End:
    case XK_KP_End: return 35;
    case XK_Home:
    case XK_KP_Home: return 36;
    case XK_Left:
    case XK_KP_Left: return 37;
    case XK_Up:
    case XK_KP_Up: return 38;
    case XK_Right:
    case XK_KP_Right: return 39;
    case XK_Down:
    case XK_KP_Down: return 40;
    case XK_Print: return 44;
    case XK_Insert:
    case XK_KP_Insert: return 45;
    case XK_Delete:
    case XK_KP_Delete: return 46;
    case XK_Super_L: return 91;
    case XK_Super_R: return 92;
    case XK_Menu: return 93;
    case XK_KP_Multiply: return 106;
    case XK_KP_Add: return 107;
    case XK_KP_Subtract: return 109;
    case XK_KP_Decimal: return 110;
    case XK_KP_Divide: return 111;
    case XK_Num_Lock: return 144;
    case XK_Scroll_Lock: return 145;
    case XK_semicolon:
    case XK_colon: return 186;
    case XK_equal:
    case XK_plus: return 187;
    case XK_comma:
    case XK_less: return 188;
    case XK_minus:
    case XK_underscore: return 189;
    case XK_period:
    case XK_greater: return 190;
    case XK_slash:
    case XK_question: return 191;
    case XK_grave:
    case XK_asciitilde: return 192;
    case XK_bracketleft:
    case XK_braceleft: return 219;
    case XK_backslash:
    case XK_bar: return 220;
    case XK_bracketright:
    case XK_braceright: return 221;
    case XK_apostrophe:
    case XK_quotedbl: return 222;
    default: return 0;
    }
}

bool IsSystemKey(unsigned long keysym, unsigned int xState)
{
    if (keysym == XK_F10 || keysym == XK_Alt_L || keysym == XK_Alt_R)
        return true;
    return (xState & Mod1Mask) && !(xState & ControlMask);
}

} // namespace hook

namespace {
Display* dpy(void* p)
{
    return static_cast<Display*>(p);
}
} // namespace

iTrace::iTrace(HookEvents* sink, QObject* parent) : QObject(parent), m_sink(sink) {}

iTrace::~iTrace()
{
    Stop();
}

bool iTrace::Start(QString* why)
{
    auto fail = [&](const QString& reason) {
        closeDisplays();
        if (why)
            *why = reason;
        return false;
    };
    if (m_running)
        return true;
    const char* name = nullptr;
    QByteArray nameBytes;
    if (qGuiApp) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            nameBytes = QByteArray(DisplayString(x11->display()));
            name = nameBytes.constData();
        }
    }
    if (!name)
        return fail(QStringLiteral("The program does not run on an X11 display."));
    m_ctl = XOpenDisplay(name);
    m_data = XOpenDisplay(name);
    if (!m_ctl || !m_data)
        return fail(QStringLiteral("The X display %1 cannot be opened.").arg(QString::fromLocal8Bit(name)));
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(dpy(m_ctl), &major, &minor))
        return fail(QStringLiteral("The X server does not offer the RECORD extension."));

    XRecordRange* range = XRecordAllocRange();
    if (!range)
        return fail(QStringLiteral("The X RECORD extension is out of memory."));
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    m_ctx = XRecordCreateContext(dpy(m_ctl), 0, &clients, 1, &range, 1);
    XFree(range);
    if (!m_ctx)
        return fail(QStringLiteral("The X RECORD context cannot be created."));
    XSync(dpy(m_ctl), False);
    if (!XRecordEnableContextAsync(dpy(m_data), m_ctx, reinterpret_cast<XRecordInterceptProc>(&iTrace::recordCallback),
                                   reinterpret_cast<XPointer>(this)))
        return fail(QStringLiteral("The X RECORD context cannot be enabled."));
    XFlush(dpy(m_data));
    m_enabled = true;

    m_notifier = new QSocketNotifier(ConnectionNumber(dpy(m_data)), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &iTrace::readReplies);
    m_running = true;
    return true;
}

void iTrace::Stop()
{
    if (!m_ctl && !m_data)
        return;
    m_running = false;
    delete m_notifier;
    m_notifier = nullptr;
    m_queue.clear();
    closeDisplays();
}

void iTrace::StopAfterPending()
{
    if (!m_running || !m_ctl || !m_data || !m_ctx || m_dispatching) {
        Stop();
        return;
    }
    delete m_notifier;
    m_notifier = nullptr;
    // The server sends what it recorded before the disable, then the end
    // of the data.
    m_endOfData = false;
    XRecordDisableContext(dpy(m_ctl), m_ctx);
    XFlush(dpy(m_ctl));
    m_enabled = false;
    QElapsedTimer waited;
    waited.start();
    const int fd = ConnectionNumber(dpy(m_data));
    while (!m_endOfData && waited.elapsed() < 2000) {
        XRecordProcessReplies(dpy(m_data));
        if (m_endOfData)
            break;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 50);
    }
    QPointer<iTrace> alive(this);
    dispatchQueued();
    if (alive)
        Stop();
}

void iTrace::closeDisplays()
{
    if (m_ctx && m_ctl) {
        if (m_enabled)
            XRecordDisableContext(dpy(m_ctl), m_ctx);
        XSync(dpy(m_ctl), False);
        XRecordFreeContext(dpy(m_ctl), m_ctx);
        XSync(dpy(m_ctl), False);
    }
    m_ctx = 0;
    m_enabled = false;
    if (m_data)
        XCloseDisplay(dpy(m_data));
    if (m_ctl)
        XCloseDisplay(dpy(m_ctl));
    m_data = nullptr;
    m_ctl = nullptr;
}

void iTrace::recordCallback(char* priv, void* raw)
{
    auto* self = reinterpret_cast<iTrace*>(priv);
    auto* d = static_cast<XRecordInterceptData*>(raw);
    if (d->category == XRecordEndOfData)
        self->m_endOfData = true;
    if (d->category == XRecordFromServer && d->data && d->data_len * 4 >= sizeof(xEvent)) {
        const auto* e = reinterpret_cast<const xEvent*>(d->data);
        self->m_queue.push_back({e->u.u.type & 0x7f, e->u.u.detail, e->u.keyButtonPointer.rootX,
                                 e->u.keyButtonPointer.rootY, e->u.keyButtonPointer.state, e->u.keyButtonPointer.time});
    }
    XRecordFreeData(d);
}

void iTrace::readReplies()
{
    if (!m_running || !m_data)
        return;
    XRecordProcessReplies(dpy(m_data));
    dispatchQueued();
}

void iTrace::dispatchQueued()
{
    // A handler may open a nested event loop (a message box) that reads more
    // replies: they wait in the queue and are handed out here, in order.
    if (m_dispatching)
        return;
    m_dispatching = true;
    QPointer<iTrace> alive(this);
    while (alive && m_running && !m_queue.empty()) {
        const RawEvent e = m_queue.front();
        m_queue.pop_front();
        // A handler that fails costs its own event only: the hook goes on.
        m_eventTime = e.time;
        m_eventX = e.rootX;
        m_eventY = e.rootY;
        try {
            deliver(e);
        } catch (const std::exception& ex) {
            qWarning("hook event handler failed: %s", ex.what());
        } catch (...) {
            qWarning("hook event handler failed");
        }
    }
    if (alive) {
        m_eventTime = 0;
        m_dispatching = false;
    }
}

void iTrace::deliver(const RawEvent& e)
{
    if (!m_sink)
        return;
    int16_t shift = hook::WindowsShift(e.state);
    float x = float(e.rootX);
    float y = float(e.rootY);
    switch (e.type) {
    case KeyPress:
    case KeyRelease: {
        const KeySym sym = XkbKeycodeToKeysym(dpy(m_ctl), KeyCode(e.detail), 0, 0);
        int16_t code = hook::WindowsKeyCode(sym);
        if (e.type == KeyRelease)
            m_sink->KeyUp(code, shift);
        else if (hook::IsSystemKey(sym, e.state))
            m_sink->SystemKeyDown(code);
        else
            m_sink->KeyDown(code, shift);
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        int16_t button = hook::WindowsButton(e.detail);
        if (!button)
            break;
        if (e.type == ButtonPress)
            m_sink->MouseDown(button, shift, x, y);
        else
            m_sink->MouseUp(button, shift, x, y);
        break;
    }
    case MotionNotify: {
        int16_t buttons = hook::WindowsButtons(e.state);
        m_sink->MouseMove(buttons, shift, x, y);
        break;
    }
    default: break;
    }
}
