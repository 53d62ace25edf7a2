#pragma once
// Doubles for the shot tests: the main window and a screen whose pixel at
// (x, y) is rgb(x & 255, y & 255, 77).

#include "capture/SingleShots.h"
#include "core/StandaloneServices.h"
#include "platform/screen/Screen.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

class FakeShotHost : public StandaloneServices {
public:
    QStringList calls;
    bool minimized = false;
    bool paintStarts = true;

    void minimizeMainWindow() override
    {
        calls << "Minimize";
        minimized = true;
    }
    void restoreMainWindow() override
    {
        calls << "Restore";
        minimized = false;
    }
    bool mainWindowMinimized() const override { return minimized; }
    bool openViewer(const QString& path) override
    {
        calls << "Viewer:" + path;
        return true;
    }
    bool startPaintTool(const QString& path) override
    {
        calls << "Paint:" + path;
        return paintStarts;
    }
};

class FakeScreen : public screen::Backend {
public:
    screen::Rect desk{0, 0, 1024, 768};
    screen::WindowId fg = 7;
    screen::Rect fgRect{100, 50, 600, 450};

    screen::Rect DesktopRect() override { return desk; }
    screen::WindowId DesktopWindow() override { return 1; }
    screen::WindowId ForegroundWindow() override { return fg; }
    screen::Rect WindowRect(screen::WindowId w, bool) override
    {
        if (w == 1)
            return desk;
        return w == fg && fg ? fgRect : screen::Rect{};
    }
    QImage Grab(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        if (w <= 0 || h <= 0)
            return {};
        QImage img(w, h, QImage::Format_RGB32);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                const int sx = x + xx, sy = y + yy;
                const bool inside = sx >= 0 && sy >= 0 && sx < desk.right && sy < desk.bottom;
                img.setPixel(xx, yy, inside ? qRgb(sx & 255, sy & 255, 77) : qRgb(0, 0, 0));
            }
        return img;
    }
    QImage PointerImage() override { return {}; }
};

inline QRgb screenPixel(int x, int y)
{
    return qRgb(x & 255, y & 255, 77);
}

// True when the file is a Windows bitmap ("BM" header, read back as bmp).
inline bool isBmpFile(const QString& path, QImage* image = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(2) != "BM")
        return false;
    f.close();
    QImageReader reader(path);
    if (reader.format() != "bmp")
        return false;
    const QImage img = reader.read();
    if (image)
        *image = img;
    return !img.isNull();
}
