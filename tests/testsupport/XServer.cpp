#include "testsupport/XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace xtools {

bool OwnServer::start(const QSize& size)
{
    // Xvfb writes the display's number to the descriptor -displayfd names.
    m_process.start(QStringLiteral("Xvfb"),
                    {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(size.width()).arg(size.height()),
                     "-nolisten", "tcp", "-noreset"});
    if (!m_process.waitForStarted(5000))
        return false;
    QByteArray number;
    while (!number.contains('\n') && m_process.waitForReadyRead(20000))
        number += m_process.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        stop();
        return false;
    }
    qputenv("DISPLAY", ":" + number);
    return true;
}

void OwnServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool setMonitors(const QList<Monitor>& monitors)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const Window root = DefaultRootWindow(d);
    // A monitor is set anew only after it is gone.
    int n = 0;
    if (XRRMonitorInfo* old = XRRGetMonitors(d, root, False, &n)) {
        for (int i = 0; i < n; ++i)
            if (!old[i].automatic)
                XRRDeleteMonitor(d, root, old[i].name);
        XRRFreeMonitors(old);
    }
    XRRScreenResources* res = XRRGetScreenResources(d, root);
    for (qsizetype k = 0; k < monitors.size(); ++k) {
        const Monitor& m = monitors.at(k);
        const bool withOutput = k == 0 && res && res->noutput > 0;
        XRRMonitorInfo* info = XRRAllocateMonitor(d, withOutput ? 1 : 0);
        info->name = XInternAtom(d, m.name.constData(), False);
        info->x = m.rect.x();
        info->y = m.rect.y();
        info->width = m.rect.width();
        info->height = m.rect.height();
        info->mwidth = m.rect.width() * 264 / 1000;
        info->mheight = m.rect.height() * 264 / 1000;
        info->primary = m.primary;
        if (withOutput)
            info->outputs[0] = res->outputs[0];
        XRRSetMonitor(d, root, info);
        XFree(info);
    }
    if (res)
        XRRFreeScreenResources(res);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

QRgb patternPixel(int x, int y)
{
    return qRgb(x & 255, y & 255, ((x >> 8) & 15) << 4 | ((y >> 8) & 15));
}

QImage patternOf(const QRect& r)
{
    QImage img(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            line[x] = patternPixel(r.x() + x, r.y() + y);
    }
    return img;
}

bool paintRootPattern()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const int s = DefaultScreen(d);
    const Window root = RootWindow(d, s);
    const int w = DisplayWidth(d, s), h = DisplayHeight(d, s);
    if (DefaultDepth(d, s) != 24) {
        XCloseDisplay(d);
        return false;
    }
    QImage img = patternOf(QRect(0, 0, w, h));
    XImage* xi = XCreateImage(d, DefaultVisual(d, s), 24, ZPixmap, 0, reinterpret_cast<char*>(img.bits()), unsigned(w),
                              unsigned(h), 32, int(img.bytesPerLine()));
    const Pixmap pm = XCreatePixmap(d, root, unsigned(w), unsigned(h), 24);
    const GC gc = XCreateGC(d, pm, 0, nullptr);
    XPutImage(d, pm, gc, xi, 0, 0, 0, 0, unsigned(w), unsigned(h));
    xi->data = nullptr; // the image's
    XDestroyImage(xi);
    XFreeGC(d, gc);
    // The root keeps its background when the pixmap goes.
    XSetWindowBackgroundPixmap(d, root, pm);
    XFreePixmap(d, pm);
    XClearWindow(d, root);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

QImage rootPixels(const QRect& r)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    XImage* xi =
        XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()), AllPlanes, ZPixmap);
    QImage img;
    if (xi) {
        img = QImage(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < r.width(); ++x)
                line[x] = 0xff000000u | QRgb(XGetPixel(xi, x, y));
        }
        XDestroyImage(xi);
    }
    XCloseDisplay(d);
    return img;
}

} // namespace xtools
