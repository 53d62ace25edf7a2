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

// Xlib errors (a window that vanished, a grab outside the root) are kept
// from ending the program while one of our requests runs.
int gXErrors = 0;
int trapHandler(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}
class XErrorTrap {
public:
    explicit XErrorTrap(Display* d) : m_dpy(d)
    {
        XSync(m_dpy, False);
        gXErrors = 0;
        m_old = XSetErrorHandler(trapHandler);
    }
    ~XErrorTrap()
    {
        XSync(m_dpy, False);
        XSetErrorHandler(m_old);
    }
    bool failed()
    {
        XSync(m_dpy, False);
        return gXErrors != 0;
    }

private:
    Display* m_dpy;
    int (*m_old)(Display*, XErrorEvent*) = nullptr;
};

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
    if (!XGetWindowAttributes(dpy, topLevelOf(dpy, w), &t) || t.map_state != IsViewable
        || t.override_redirect)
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
            if (XGetWindowProperty(m_dpy, root, prop, 0, 1, False, XA_WINDOW, &type, &format, &n,
                                   &after, &data) == Success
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
        if (w <= 0 || h <= 0)
            return {};
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::black);
        const Rect screenOnRoot = primaryRectOnRoot();
        const QRect wanted(x, y, w, h);
        const QRect visible =
            wanted.intersected(QRect(0, 0, screenOnRoot.width(), screenOnRoot.height()));
        if (visible.isEmpty())
            return img;
        XErrorTrap trap(m_dpy);
        XImage* xi = XGetImage(m_dpy, DefaultRootWindow(m_dpy), visible.x() + screenOnRoot.left,
                               visible.y() + screenOnRoot.top, unsigned(visible.width()),
                               unsigned(visible.height()), AllPlanes, ZPixmap);
        if (!xi)
            return img;
        const int dx = visible.x() - x, dy = visible.y() - y;
        // A palette display (256 colours): pixels are indexes into the
        // system colour map.
        QList<QRgb> palette;
        Visual* vis = DefaultVisual(m_dpy, DefaultScreen(m_dpy));
        if (vis && (vis->c_class == PseudoColor || vis->c_class == StaticColor || vis->c_class == GrayScale
                    || vis->c_class == StaticGray) && xi->depth <= 8) {
            const int n = 1 << xi->depth;
            std::vector<XColor> colors(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                colors[size_t(i)].pixel = (unsigned long)i;
            XQueryColors(m_dpy, DefaultColormap(m_dpy, DefaultScreen(m_dpy)), colors.data(), n);
            for (const XColor& c : colors)
                palette << qRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
        }
        const bool direct = xi->bits_per_pixel == 32 && xi->red_mask == 0xff0000
                            && xi->green_mask == 0xff00 && xi->blue_mask == 0xff
                            && xi->byte_order == LSBFirst;
        for (int row = 0; row < visible.height(); ++row) {
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(dy + row)) + dx;
            if (direct) {
                const auto* in = reinterpret_cast<const uint32_t*>(xi->data + row * xi->bytes_per_line);
                for (int col = 0; col < visible.width(); ++col)
                    out[col] = 0xff000000u | in[col];
            } else if (!palette.isEmpty()) {
                for (int col = 0; col < visible.width(); ++col)
                    out[col] = palette.value(int(XGetPixel(xi, col, row)), qRgb(0, 0, 0));
            } else {
                for (int col = 0; col < visible.width(); ++col)
                    out[col] = pixelToRgb(xi, XGetPixel(xi, col, row));
            }
        }
        XDestroyImage(xi);
        return img;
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
    static QRgb pixelToRgb(const XImage* xi, unsigned long p)
    {
        auto channel = [p](unsigned long mask) -> int {
            if (!mask)
                return 0;
            int shift = 0;
            while (!((mask >> shift) & 1))
                ++shift;
            const unsigned long m = mask >> shift;
            const unsigned long v = (p & mask) >> shift;
            return int(v * 255 / m);
        };
        return qRgb(channel(xi->red_mask), channel(xi->green_mask), channel(xi->blue_mask));
    }

    Display* m_dpy;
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

bool HasX11()
{
    return qtDisplay() != nullptr;
}

QImage StandardArrowImage()
{
    QImage img(12, 19, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QPolygon arrow({QPoint(0, 0), QPoint(0, 16), QPoint(4, 12), QPoint(7, 18), QPoint(9, 17),
                          QPoint(6, 11), QPoint(11, 11)});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    return img;
}

} // namespace screen
