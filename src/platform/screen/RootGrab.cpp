#include "platform/screen/RootGrab.h"

#include "platform/screen/XErrorTrap.h"

#include <QList>
#include <algorithm>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace screen {

namespace {

QRgb pixelToRgb(const XImage* xi, unsigned long p)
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

// A row of 0x00RRGGBB pixels as opaque ones, four at a time where the
// processor has SSE2.
void opaqueRow(QRgb* out, const uint32_t* in, int n)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(v, alpha));
    }
#endif
    for (; i < n; ++i)
        out[i] = 0xff000000u | in[i];
}

// Copies xi into img at (dx, dy).
void copyPixels(Display* dpy, XImage* xi, QImage& img, int dx, int dy)
{
    // A palette display (256 colours): pixels are indexes into the system
    // colour map.
    QList<QRgb> palette;
    Visual* vis = DefaultVisual(dpy, DefaultScreen(dpy));
    if (vis
        && (vis->c_class == PseudoColor || vis->c_class == StaticColor || vis->c_class == GrayScale
            || vis->c_class == StaticGray)
        && xi->depth <= 8) {
        const int n = 1 << xi->depth;
        std::vector<XColor> colors(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            colors[size_t(i)].pixel = (unsigned long)i;
        XQueryColors(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), colors.data(), n);
        for (const XColor& c : colors)
            palette << qRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
    }
    const bool direct = xi->bits_per_pixel == 32 && xi->red_mask == 0xff0000 && xi->green_mask == 0xff00
                        && xi->blue_mask == 0xff && xi->byte_order == LSBFirst;
    for (int row = 0; row < xi->height; ++row) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(dy + row)) + dx;
        if (direct) {
            opaqueRow(out, reinterpret_cast<const uint32_t*>(xi->data + row * xi->bytes_per_line), xi->width);
        } else if (!palette.isEmpty()) {
            for (int col = 0; col < xi->width; ++col)
                out[col] = palette.value(int(XGetPixel(xi, col, row)), qRgb(0, 0, 0));
        } else {
            for (int col = 0; col < xi->width; ++col)
                out[col] = pixelToRgb(xi, XGetPixel(xi, col, row));
        }
    }
}

} // namespace

// One segment, attached on both sides and kept from shot to shot; it grows
// when a bigger picture is asked for. The segment is marked for removal as
// soon as the server holds it, so that it goes away with the program.
struct RootGrab::Shm {
    XShmSegmentInfo info{};
    size_t bytes = 0;
    XImage* image = nullptr; // the image header over the segment

    void dropImage()
    {
        if (image) {
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
    }
};

RootGrab::RootGrab(Display* d) : m_dpy(d) {}

RootGrab::~RootGrab()
{
    // The display may be closed by now: only the local side is undone.
    if (m_shm) {
        m_shm->dropImage();
        if (m_shm->info.shmaddr)
            shmdt(m_shm->info.shmaddr);
        delete m_shm;
    }
}

bool RootGrab::shmUsable()
{
    if (!m_shmBroken && !XShmQueryExtension(m_dpy))
        m_shmBroken = true;
    return !m_shmBroken;
}

void RootGrab::dropShm()
{
    if (!m_shm)
        return;
    m_shm->dropImage();
    if (m_shm->info.shmaddr) {
        XErrorTrap trap(m_dpy);
        XShmDetach(m_dpy, &m_shm->info);
        XSync(m_dpy, False);
        shmdt(m_shm->info.shmaddr);
    }
    delete m_shm;
    m_shm = nullptr;
}

QImage RootGrab::grab(const QRegion& shown, int x, int y, int w, int h, GrabMethod method, GrabMethod* used)
{
    if (used)
        *used = GrabMethod::GetImage;
    if (w <= 0 || h <= 0)
        return {};
    // The last picture's memory serves again once its users let it go: no
    // fresh pages to fault in for every shot.
    if (m_last.size() != QSize(w, h) || !m_last.isDetached())
        m_last = QImage(w, h, QImage::Format_RGB32);
    if (m_last.isNull())
        return {};
    QImage& img = m_last;
    const QRect wanted(x, y, w, h);
    const QRegion seen = shown.intersected(wanted);
    // One read of the part that shows; what no monitor shows (off the root,
    // between monitors) black.
    const QRect visible = seen.boundingRect();
    auto blackenUnseen = [&] {
        const QRegion unseen = QRegion(wanted).subtracted(seen);
        for (const QRect& r : unseen) {
            const QRect in = r.translated(-x, -y);
            for (int row = in.top(); row <= in.bottom(); ++row)
                std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(row)) + in.left(), in.width(), qRgb(0, 0, 0));
        }
    };
    if (visible.isEmpty()) {
        img.fill(Qt::black);
        return img;
    }
    const int dx = visible.x() - x, dy = visible.y() - y;
    const Window root = DefaultRootWindow(m_dpy);

    if (method == GrabMethod::SharedMemory && shmUsable()) {
        XImage* xi = shmImage(visible.width(), visible.height());
        if (xi) {
            XErrorTrap trap(m_dpy);
            const bool ok = XShmGetImage(m_dpy, root, xi, visible.x(), visible.y(), AllPlanes);
            if (ok && !trap.failed()) {
                copyPixels(m_dpy, xi, img, dx, dy);
                blackenUnseen();
                if (used)
                    *used = GrabMethod::SharedMemory;
                return img;
            }
        }
    }

    XErrorTrap trap(m_dpy);
    XImage* xi = XGetImage(m_dpy, root, visible.x(), visible.y(), unsigned(visible.width()), unsigned(visible.height()),
                           AllPlanes, ZPixmap);
    if (!xi) {
        img.fill(Qt::black);
        return img;
    }
    copyPixels(m_dpy, xi, img, dx, dy);
    XDestroyImage(xi);
    blackenUnseen();
    return img;
}

XImage* RootGrab::shmImage(int w, int h)
{
    if (m_shm && m_shm->image && m_shm->image->width == w && m_shm->image->height == h)
        return m_shm->image;
    const int scr = DefaultScreen(m_dpy);
    XShmSegmentInfo probe{};
    XImage* xi = XShmCreateImage(m_dpy, DefaultVisual(m_dpy, scr), unsigned(DefaultDepth(m_dpy, scr)), ZPixmap, nullptr,
                                 m_shm ? &m_shm->info : &probe, unsigned(w), unsigned(h));
    if (!xi)
        return nullptr;
    const size_t bytes = size_t(xi->bytes_per_line) * size_t(xi->height);
    if (m_shm && bytes <= m_shm->bytes) {
        m_shm->dropImage();
        xi->data = m_shm->info.shmaddr;
        m_shm->image = xi;
        return xi;
    }
    xi->data = nullptr;
    XDestroyImage(xi);

    // A new, bigger segment.
    dropShm();
    auto* s = new Shm;
    s->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s->info.shmid < 0) {
        delete s;
        m_shmBroken = true;
        return nullptr;
    }
    void* addr = shmat(s->info.shmid, nullptr, 0);
    if (addr == reinterpret_cast<void*>(-1)) {
        shmctl(s->info.shmid, IPC_RMID, nullptr);
        delete s;
        m_shmBroken = true;
        return nullptr;
    }
    s->info.shmaddr = static_cast<char*>(addr);
    s->info.readOnly = False;
    bool attached = false;
    {
        // A remote server cannot reach the segment: the attach fails.
        XErrorTrap trap(m_dpy);
        attached = XShmAttach(m_dpy, &s->info) && !trap.failed();
    }
    shmctl(s->info.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(s->info.shmaddr);
        delete s;
        m_shmBroken = true;
        return nullptr;
    }
    s->bytes = bytes;
    m_shm = s;
    xi = XShmCreateImage(m_dpy, DefaultVisual(m_dpy, scr), unsigned(DefaultDepth(m_dpy, scr)), ZPixmap, s->info.shmaddr,
                         &s->info, unsigned(w), unsigned(h));
    s->image = xi;
    return xi;
}

} // namespace screen
