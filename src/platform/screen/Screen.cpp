#include "platform/screen/Screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

#include "platform/screen/RootGrab.h"
#include "platform/screen/XErrorTrap.h"

namespace screen {

namespace {

Rect primaryRectOnRoot()
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {0, 0, 800, 600};
    const QRect g = s->geometry();
    const qreal dpr = s->devicePixelRatio();
    const int x = int(g.x() * dpr), y = int(g.y() * dpr);
    return {x, y, x + int(g.width() * dpr), y + int(g.height() * dpr)};
}

// The ancestor of w that is a child of the root (w itself when it is one).
Window topLevelOf(Display* dpy, Window w)
{
    const Window root = DefaultRootWindow(dpy);
    Window cur = w;
    for (int guard = 0; guard < 64; ++guard) {
        Window r = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy, cur, &r, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        if (parent == 0 || parent == root)
            break;
        cur = parent;
    }
    return cur;
}

// A viewable window that is not itself override-redirect (a popup, a menu)
// and whose top-level window has an area on a monitor. A window the window
// manager named active is a managed client: its top-level window is the
// manager's frame, override-redirect or not. Without a window manager the
// top-level window is the client's own and must not be override-redirect.
// Called inside an error trap.
bool isShownClient(Display* dpy, Window w, bool managed, const QRegion& shown)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable || a.override_redirect)
        return false;
    XWindowAttributes t{};
    if (!XGetWindowAttributes(dpy, topLevelOf(dpy, w), &t) || t.map_state != IsViewable
        || (!managed && t.override_redirect))
        return false;
    const QRect frame(t.x, t.y, t.width + 2 * t.border_width, t.height + 2 * t.border_width);
    return shown.intersects(frame);
}

// A connection of its own that the server tells of every change of the
// monitors: RandR's notices of screens, CRTCs and outputs, and the root's
// ConfigureNotify, which also comes when a monitor is set or deleted
// (XRRSetMonitor, XRRDeleteMonitor send no RandR notice); and of the root's
// properties, among them the window manager's active window. Asking what
// came reads what the socket holds without a round trip; the event loop
// calls readable whenever something comes, so that nothing piles up.
class RootWatch {
public:
    RootWatch(Display* of, std::function<void()> readable)
    {
        m_dpy = XOpenDisplay(DisplayString(of));
        if (!m_dpy)
            return;
        const Window root = DefaultRootWindow(m_dpy);
        XSelectInput(m_dpy, root, StructureNotifyMask | PropertyChangeMask);
        int ev = 0, err = 0;
        if (XRRQueryExtension(m_dpy, &ev, &err))
            XRRSelectInput(m_dpy, root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
        XSync(m_dpy, False);
        if (QCoreApplication::instance()) {
            m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_dpy), QSocketNotifier::Read);
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, std::move(readable));
        }
    }
    ~RootWatch()
    {
        m_notifier.reset();
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    RootWatch(const RootWatch&) = delete;
    RootWatch& operator=(const RootWatch&) = delete;

    // Sets monitors when they may have changed since the last call, and
    // property when the root's property of that name (any, for None) did;
    // both without a connection of its own.
    void poll(Atom name, bool& monitors, bool& property)
    {
        if (!m_dpy) {
            monitors = property = true;
            return;
        }
        while (XEventsQueued(m_dpy, QueuedAfterReading) > 0) {
            XEvent e;
            XNextEvent(m_dpy, &e);
            if (e.type == PropertyNotify)
                property = property || name == None || e.xproperty.atom == name;
            else
                monitors = true;
        }
    }

private:
    Display* m_dpy = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

Rect rectOf(const QRect& r)
{
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

class HeadlessBackend : public Backend {
public:
    Rect DesktopRect() override
    {
        const Rect r = primaryRectOnRoot();
        return {0, 0, r.width(), r.height()};
    }
    WindowId DesktopWindow() override { return 1; }
    WindowId ForegroundWindow() override { return 0; }
    Rect WindowRect(WindowId w, bool) override { return w == 1 ? DesktopRect() : Rect{}; }
    QImage Grab(int32_t, int32_t, int32_t w, int32_t h) override
    {
        if (w <= 0 || h <= 0)
            return {};
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::black);
        return img;
    }
    QImage PointerImage() override { return StandardArrowImage(); }
};

class X11Backend : public Backend {
public:
    explicit X11Backend(Display* d) : m_dpy(d), m_watch(d, [this] { pollWatch(); })
    {
        int ev = 0, err = 0, major = 0, minor = 0;
        m_hasMonitors = XRRQueryExtension(m_dpy, &ev, &err) && XRRQueryVersion(m_dpy, &major, &minor)
                        && (major > 1 || (major == 1 && minor >= 5));
    }

    // The monitor that holds the pointer (the primary one when the pointer
    // is on none).
    Rect DesktopRect() override
    {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (XQueryPointer(m_dpy, DefaultRootWindow(m_dpy), &root, &child, &x, &y, &wx, &wy, &mask))
            return MonitorAt(x, y);
        return PrimaryMonitor();
    }

    Rect MonitorAt(int32_t x, int32_t y) override
    {
        const Monitors& m = monitors();
        for (const QRect& r : m.rects)
            if (r.contains(x, y))
                return rectOf(r);
        return rectOf(m.rects.value(m.primary));
    }

    Rect PrimaryMonitor() override
    {
        const Monitors& m = monitors();
        return rectOf(m.rects.value(m.primary));
    }
    WindowId DesktopWindow() override { return DefaultRootWindow(m_dpy); }

    WindowId ForegroundWindow() override
    {
        XErrorTrap trap(m_dpy);
        const Window root = DefaultRootWindow(m_dpy);
        Window active = managedActive();
        const bool managed = active != 0;
        if (!active) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_dpy, &focus, &revert);
            if (focus != None && focus != PointerRoot && focus != root)
                active = focus;
        }
        // No shown client is active (nothing named, a window that is gone,
        // a window manager's hidden focus window): the desktop is.
        if (!active || !isShownClient(m_dpy, active, managed, monitors().shown) || trap.failed())
            return root;
        return active;
    }

    Rect WindowRect(WindowId w, bool client) override
    {
        if (!w)
            return {};
        XErrorTrap trap(m_dpy);
        Window root = DefaultRootWindow(m_dpy);
        if (w == root)
            return DesktopRect();
        // The outer frame: the ancestor that is a child of the root.
        const Window target = client ? w : topLevelOf(m_dpy, w);
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_dpy, target, &a) || trap.failed())
            return {};
        int x = 0, y = 0;
        Window child = 0;
        const int bw = client ? 0 : a.border_width;
        XTranslateCoordinates(m_dpy, target, root, -bw, -bw, &x, &y, &child);
        if (trap.failed())
            return {};
        return {x, y, x + a.width + 2 * bw, y + a.height + 2 * bw};
    }

    QImage Grab(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        return GrabWith(GrabMethod::SharedMemory, x, y, w, h, nullptr);
    }

    QImage GrabWith(GrabMethod method, int32_t x, int32_t y, int32_t w, int32_t h, GrabMethod* used)
    {
        return m_grab.grab(monitors().shown, x, y, w, h, method, used);
    }

    QImage PointerImage() override
    {
        int ev = 0, err = 0;
        if (!XFixesQueryExtension(m_dpy, &ev, &err))
            return StandardArrowImage();
        XErrorTrap trap(m_dpy);
        XFixesCursorImage* ci = XFixesGetCursorImage(m_dpy);
        if (!ci)
            return StandardArrowImage();
        QImage img(ci->width, ci->height, QImage::Format_ARGB32_Premultiplied);
        for (int yy = 0; yy < ci->height; ++yy) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
            for (int xx = 0; xx < ci->width; ++xx)
                line[xx] = QRgb(ci->pixels[yy * ci->width + xx] & 0xffffffffu);
        }
        XFree(ci);
        if (img.isNull() || img.width() == 0)
            return StandardArrowImage();
        return img;
    }

private:
    struct Monitors {
        QList<QRect> rects; // never empty
        qsizetype primary = 0;
        QRegion shown; // what the monitors show of the root
    };

    void pollWatch() { m_watch.poll(m_activeAtom, m_monitorsStale, m_activeStale); }

    // The monitors on the root, read again only when the server told of a
    // change.
    const Monitors& monitors()
    {
        pollWatch();
        if (m_monitorsStale) {
            m_monitorsStale = false;
            m_monitors = readMonitors();
        }
        return m_monitors;
    }

    // The window the window manager names active (_NET_ACTIVE_WINDOW); 0
    // when it names none. Read again only when the root's property changed.
    // Called inside an error trap.
    Window managedActive()
    {
        pollWatch();
        if (!m_activeStale)
            return m_active;
        m_activeStale = false;
        m_active = 0;
        if (m_activeAtom == None)
            m_activeAtom = XInternAtom(m_dpy, "_NET_ACTIVE_WINDOW", True);
        if (m_activeAtom == None)
            return 0;
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_dpy, DefaultRootWindow(m_dpy), m_activeAtom, 0, 1, False, XA_WINDOW, &type, &format,
                               &n, &after, &data)
                == Success
            && data) {
            if (type == XA_WINDOW && format == 32 && n == 1)
                m_active = Window(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return m_active;
    }

    // The monitors on the root (RandR 1.5). The whole root where the server
    // names none.
    Monitors readMonitors()
    {
        Monitors m;
        Window root = DefaultRootWindow(m_dpy), r = 0;
        int x = 0, y = 0;
        unsigned int w = 0, h = 0, bw = 0, depth = 0;
        if (!XGetGeometry(m_dpy, root, &r, &x, &y, &w, &h, &bw, &depth)) {
            w = unsigned(DisplayWidth(m_dpy, DefaultScreen(m_dpy)));
            h = unsigned(DisplayHeight(m_dpy, DefaultScreen(m_dpy)));
        }
        const QRect rootRect(0, 0, int(w), int(h));
        if (m_hasMonitors) {
            int n = 0;
            if (XRRMonitorInfo* info = XRRGetMonitors(m_dpy, root, True, &n)) {
                for (int i = 0; i < n; ++i) {
                    const QRect mr = QRect(info[i].x, info[i].y, info[i].width, info[i].height).intersected(rootRect);
                    if (mr.isEmpty())
                        continue;
                    if (info[i].primary)
                        m.primary = m.rects.size();
                    m.rects << mr;
                    m.shown += mr;
                }
                XRRFreeMonitors(info);
            }
        }
        if (m.rects.isEmpty()) {
            m.rects << rootRect;
            m.shown = rootRect;
            m.primary = 0;
        }
        return m;
    }

    Display* m_dpy;
    RootWatch m_watch;
    Monitors m_monitors;
    bool m_monitorsStale = true;
    Atom m_activeAtom = None;
    Window m_active = 0;
    bool m_activeStale = true;
    bool m_hasMonitors = false;
    RootGrab m_grab{m_dpy};
};

Display* qtDisplay()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

namespace {
std::unique_ptr<Backend>& realBackend()
{
    static std::unique_ptr<Backend> b;
    return b;
}
Display* realBackendDisplay = nullptr;

// The X11 backend goes with the application, while its server still runs.
void dropRealBackend()
{
    realBackend().reset();
    realBackendDisplay = nullptr;
}
} // namespace

Backend& Backend::real()
{
    std::unique_ptr<Backend>& b = realBackend();
    Display* d = qtDisplay();
    if (!b || d != realBackendDisplay) {
        realBackendDisplay = d;
        if (d) {
            b = std::make_unique<X11Backend>(d);
            qAddPostRoutine(dropRealBackend);
        } else {
            b = std::make_unique<HeadlessBackend>();
        }
    }
    return *b;
}

Backend& backend()
{
    return Backend::current();
}

QImage GrabScreenWith(GrabMethod method, int32_t x, int32_t y, int32_t w, int32_t h, GrabMethod* used)
{
    if (used)
        *used = GrabMethod::GetImage;
    auto* x11 = dynamic_cast<X11Backend*>(&Backend::real());
    return x11 ? x11->GrabWith(method, x, y, w, h, used) : QImage();
}

bool HasX11()
{
    return qtDisplay() != nullptr;
}

QImage StandardArrowImage()
{
    QImage img(12, 19, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QPolygon arrow(
        {QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17), QPoint(6, 11), QPoint(11, 11)});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    return img;
}

} // namespace screen
