#pragma once
// X servers of the tests' own: an Xvfb on a free display, its RandR
// monitors (RandR 1.5, as XRRSetMonitor sets them), a root painted with a
// pattern in which each pixel tells its place, and the root's pixels.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>

namespace xtools {

// An Xvfb of a screen of the given size on a display it finds free, from
// start() until stop() or the object goes. start() points DISPLAY at it.
class OwnServer {
public:
    ~OwnServer() { stop(); }
    // False when Xvfb is missing or did not name its display within 20 s.
    bool start(const QSize& size);
    void stop();

private:
    QProcess m_process;
};

struct Monitor {
    QByteArray name;
    QRect rect;
    bool primary = false;
};

// Replaces the display's monitors; the first one takes the server's output.
bool setMonitors(const QList<Monitor>& monitors);

// The pattern's colour at root pixel (x, y): its own for each pixel of a
// root up to 4096 x 4096.
QRgb patternPixel(int x, int y);
// The pattern over r of the root.
QImage patternOf(const QRect& r);
// Makes the pattern the root window's background.
bool paintRootPattern();

// What the screen shows over r of the root (RGB32); null on failure.
QImage rootPixels(const QRect& r);

} // namespace xtools
