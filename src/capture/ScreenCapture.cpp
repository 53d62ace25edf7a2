#include "capture/ScreenCapture.h"

#include "capture/CaptureState.h"
#include "core/AppState.h"

#include <cmath>

namespace {
int64_t roundEven(double v)
{
    return int64_t(std::nearbyint(v));
}
} // namespace

QImage ScreenCapture::CaptureWindow(screen::WindowId hWndSrc, bool Client, int32_t LeftSrc, int32_t TopSrc,
                                    int32_t WidthSrc, int32_t HeightSrc)
{
    auto& b = screen::backend();
    const screen::Rect r = b.WindowRect(hWndSrc, Client);
    return CreateBitmapPicture(b.Grab(r.left + LeftSrc, r.top + TopSrc, WidthSrc, HeightSrc));
}

QImage ScreenCapture::CreateBitmapPicture(const QImage& hBmp, const QList<QRgb>& hPal)
{
    if (hPal.isEmpty() || hBmp.isNull())
        return hBmp;
    return hBmp.convertToFormat(QImage::Format_Indexed8, hPal).convertToFormat(QImage::Format_RGB32);
}

namespace {
void sizeOf(const screen::Rect& d, int32_t& w, int32_t& h)
{
    const double twipsW = double(d.width()) * screen::kTwipsPerPixel;
    const double twipsH = double(d.height()) * screen::kTwipsPerPixel;
    const int64_t tpp = roundEven(screen::kTwipsPerPixel);
    w = int32_t(roundEven(twipsW) / tpp);
    h = int32_t(roundEven(twipsH) / tpp);
}

void adjustedSizeOf(const screen::Rect& d, int16_t oldResolutionX, int32_t& w, int32_t& h)
{
    double wf = 1.0;
    float hf = 1.0f;
    if (oldResolutionX == 1024) {
        wf = 1.33;
        hf = 0.78f;
    } else if (oldResolutionX == 1152) {
        wf = 1.33;
        hf = 0.7f;
    }
    const double twipsW = double(d.width()) * screen::kTwipsPerPixel;
    const float twipsH = float(d.height()) * float(screen::kTwipsPerPixel);
    const int64_t tpp = roundEven(screen::kTwipsPerPixel);
    w = int32_t(roundEven(twipsW * wf) / tpp);
    h = int32_t(roundEven(double(twipsH * hf)) / tpp);
}

// The marks of a whole-screen shot refer to the monitor taken.
void marksRelativeTo(const screen::Rect& d)
{
    gLastMouseX -= float(d.left);
    gLastMouseY -= d.top;
    gRightClickX -= d.left;
    gRightClickY -= d.top;
}
} // namespace

void ScreenCapture::ScreenSize(int32_t& w, int32_t& h)
{
    sizeOf(screen::backend().DesktopRect(), w, h);
}

void ScreenCapture::AdjustedScreenSize(bool themed, int16_t oldResolutionX, int32_t& w, int32_t& h)
{
    if (themed)
        ScreenSize(w, h);
    else
        adjustedSizeOf(screen::backend().DesktopRect(), oldResolutionX, w, h);
}

screen::Rect ScreenCapture::DesktopRect() const
{
    auto& b = screen::backend();
    return m_desktopPoint ? b.MonitorAt(m_desktopPoint->x(), m_desktopPoint->y()) : b.DesktopRect();
}

screen::Rect ScreenCapture::ForegroundRect() const
{
    auto& b = screen::backend();
    const screen::WindowId fg = b.ForegroundWindow();
    return fg != 0 && fg == b.DesktopWindow() ? DesktopRect() : b.WindowRect(fg, false);
}

QImage ScreenCapture::CaptureScreen()
{
    // The monitor read once: its place and its size belong together.
    auto& b = screen::backend();
    const screen::Rect d = DesktopRect();
    int32_t w = 0, h = 0;
    sizeOf(d, w, h);
    marksRelativeTo(d);
    return CreateBitmapPicture(b.Grab(d.left, d.top, w, h));
}

QImage ScreenCapture::CaptureActiveWindow()
{
    auto& b = screen::backend();
    const screen::Rect r = ForegroundRect();
    if (r.width() <= 0 || r.height() <= 0)
        return {};
    m_WinLeft = r.left;
    m_WinTop = r.top;

    const screen::Rect desk = DesktopRect();
    const int64_t limit = roundEven(double(desk.width()) * 0.01 * double(gBigPicSize));
    m_ReduceWide = int64_t(r.width()) > limit;

    gLastMouseX -= float(m_WinLeft);
    gLastMouseY -= m_WinTop;
    gRightClickX -= m_WinLeft;
    gRightClickY -= m_WinTop;

    // The rectangle read once: a window closing now leaves what the screen
    // shows there, not a picture of another place. A window is taken
    // wherever it lies, across monitors.
    return CreateBitmapPicture(b.Grab(r.left, r.top, r.width(), r.height()));
}

QImage ScreenCapture::CaptureScreenAdjust(int16_t oldResolutionX)
{
    if (gThemedOS)
        return CaptureScreen();
    auto& b = screen::backend();
    const screen::Rect d = DesktopRect();
    int32_t w = 0, h = 0;
    adjustedSizeOf(d, oldResolutionX, w, h);
    marksRelativeTo(d);
    return CreateBitmapPicture(b.Grab(d.left, d.top, w, h));
}
