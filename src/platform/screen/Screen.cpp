#include "platform/screen/Screen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <memory>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include "platform/screen/RootGrab.h"
#include "platform/screen/XErrorTrap.h"

namespace screen {

namespace {

Backend* gOverride = nullptr;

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

// A viewable window whose top-level window (its frame under a window
// manager) is an ordinary, not override-redirect window with an area on
// the screen. Called inside an error trap.
bool isShownClient(Display* dpy, Window w)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable)
        return false;
    XWindowAttributes t{};
    if (!XGetWindowAttributes(dpy, topLevelOf(dpy, w), &t) || t.map_state != IsViewable || t.override_redirect)
        return false;
    const Rect p = primaryRectOnRoot();
    const QRect frame(t.x, t.y, t.width + 2 * t.border_width, t.height + 2 * t.border_width);
    return frame.intersects(QRect(p.left, p.top, p.width(), p.height()));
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
    explicit X11Backend(Display* d) : m_dpy(d) {}

    Rect DesktopRect() override
    {
        const Rect r = primaryRectOnRoot();
        return {0, 0, r.width(), r.height()};
    }
    WindowId DesktopWindow() override { return DefaultRootWindow(m_dpy); }

    WindowId ForegroundWindow() override
    {
        XErrorTrap trap(m_dpy);
        Window root = DefaultRootWindow(m_dpy);
        Window active = 0;
        Atom prop = XInternAtom(m_dpy, "_NET_ACTIVE_WINDOW", True);
        if (prop != None) {
            Atom type = None;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_dpy, root, prop, 0, 1, False, XA_WINDOW, &type, &format, &n, &after, &data)
                    == Success
                && data) {
                if (type == XA_WINDOW && format == 32 && n == 1)
                    active = Window(*reinterpret_cast<unsigned long*>(data));
                XFree(data);
            }
        }
        if (!active) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_dpy, &focus, &revert);
            if (focus != None && focus != PointerRoot && focus != root)
                active = focus;
        }
        // No shown client is active (nothing named, a window that is gone,
        // a window manager's hidden focus window): the desktop is.
        if (!active || !isShownClient(m_dpy, active) || trap.failed())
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
        const Rect p = primaryRectOnRoot();
        x -= p.left;
        y -= p.top;
        return {x, y, x + a.width + 2 * bw, y + a.height + 2 * bw};
    }

    QImage Grab(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        return GrabWith(GrabMethod::SharedMemory, x, y, w, h, nullptr);
    }

    QImage GrabWith(GrabMethod method, int32_t x, int32_t y, int32_t w, int32_t h, GrabMethod* used)
    {
        const Rect r = primaryRectOnRoot();
        return m_grab.grab(QRect(r.left, r.top, r.width(), r.height()), x, y, w, h, method, used);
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
    Display* m_dpy;
    RootGrab m_grab{m_dpy};
};

Display* qtDisplay()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

Backend& realBackend()
{
    static std::unique_ptr<Backend> b;
    static Display* forDisplay = nullptr;
    Display* d = qtDisplay();
    if (!b || d != forDisplay) {
        forDisplay = d;
        if (d)
            b = std::make_unique<X11Backend>(d);
        else
            b = std::make_unique<HeadlessBackend>();
    }
    return *b;
}

} // namespace

Backend& backend()
{
    return gOverride ? *gOverride : realBackend();
}

void setBackend(Backend* b)
{
    gOverride = b;
}

QImage GrabScreenWith(GrabMethod method, int32_t x, int32_t y, int32_t w, int32_t h, GrabMethod* used)
{
    if (used)
        *used = GrabMethod::GetImage;
    auto* x11 = dynamic_cast<X11Backend*>(&realBackend());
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
