#pragma once
// Pictures of the screen: the whole screen, the foreground window, a
// rectangle of a window. Pictures are QImages (RGB32) that can be shown,
// drawn on and saved as Windows bitmaps.

#include "platform/screen/Screen.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <optional>

class ScreenCapture {
public:
    // Set by CaptureActiveWindow.
    int32_t m_WinLeft = 0;
    int32_t m_WinTop = 0;
    bool m_ReduceWide = false;

    // WidthSrc x HeightSrc pixels at (LeftSrc, TopSrc) of the window (its
    // client area when Client, else the whole window with its frame).
    QImage CaptureWindow(screen::WindowId hWndSrc, bool Client, int32_t LeftSrc, int32_t TopSrc, int32_t WidthSrc,
                         int32_t HeightSrc);
    // The point (pixels of the root) whose monitor is the desktop of the
    // pictures that follow, such as where the event that takes a shot
    // happened; none: the monitor that holds the pointer.
    void setDesktopPoint(std::optional<QPoint> at) { m_desktopPoint = at; }
    // The desktop of the pictures: the monitor of the desktop point.
    screen::Rect DesktopRect() const;
    // The foreground window's outer frame; the desktop when the desktop is
    // the foreground window.
    screen::Rect ForegroundRect() const;

    // Wraps a captured bitmap and its palette (empty: none) into a picture.
    static QImage CreateBitmapPicture(const QImage& hBmp, const QList<QRgb>& hPal = {});
    // The whole desktop (DesktopRect). Makes gLastMouseX/Y and
    // gRightClickX/Y relative to that monitor.
    QImage CaptureScreen();
    // The foreground window with its frame; makes gLastMouseX/Y and
    // gRightClickX/Y window-relative. A null picture, changing nothing,
    // when the window is gone or has no area.
    QImage CaptureActiveWindow();
    // The whole screen after the display was switched to 800x600; the
    // recorded width before the switch sets the captured size. The marks
    // as for CaptureScreen.
    QImage CaptureScreenAdjust(int16_t oldResolutionX);

    // Sizes of the pictures CaptureScreen and CaptureScreenAdjust take of
    // the monitor that holds the pointer now.
    static void ScreenSize(int32_t& w, int32_t& h);
    static void AdjustedScreenSize(bool themed, int16_t oldResolutionX, int32_t& w, int32_t& h);

private:
    std::optional<QPoint> m_desktopPoint;
};
