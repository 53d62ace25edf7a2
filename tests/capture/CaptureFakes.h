#pragma once
// Doubles for the capture tests: a main window, a screen and a hook.

#include "capture/CaptureState.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "core/StandaloneServices.h"
#include "platform/hook/Hook.h"
#include "platform/screen/Screen.h"
#include "testsupport/TestEnv.h"

#include <QMap>
#include <QStringList>
#include <QtTest>
#include <functional>

class FakeHost : public StandaloneServices {
public:
    QString boxText;
    QStringList boxList;
    QStringList calls;
    QMap<QString, QString> storedDirs; // listed project -> its stored folder
    int oldResolutionX = 0;

    QString projectBoxText() const override { return boxText; }
    bool projectBoxHas(const QString& name) const override { return boxList.contains(name); }
    void projectBoxAdd(const QString& name) override { boxList << name; }
    void setProjectBoxText(const QString& text) override { boxText = text; }
    bool CheckProjectDir() override
    {
        calls << "CheckProjectDir";
        gProjectName = boxText.trimmed();
        if (boxList.contains(gProjectName)) {
            gProjectDir = storedDirs.value(gProjectName);
            return QFileInfo(gProjectDir).isDir();
        }
        gShotCounter = 1;
        gLastPageNumber = 0;
        gProjectDir.clear();
        return false;
    }
    void closeAllTabs() override { calls << "cmdCloseWebSearch_Click"; }
    bool BackupOldDocuments(const QString& kind) override
    {
        calls << "BackupOldDocuments:" + kind;
        return true;
    }
    void show1stPic() override { calls << "show1stPic"; }
    void AskChangeResolution() override { calls << "AskChangeResolution"; }
    void RestoreDisplayResolution() override { calls << "RestoreDisplayResolution"; }
    int OldResolutionX() const override { return oldResolutionX; }
    void minimizeMainWindow() override { calls << "Minimize"; }
    void restoreMainWindow() override { calls << "Restore"; }
    void removeTrayIcon() override { calls << "RemoveTrayIcon"; }
    QWidget* ShowHelpTopic(const QString& topic, QWidget*) override
    {
        calls << "Help:" + topic;
        return nullptr;
    }
};

// A main window that stays put and opens nothing, for shots of the real screen.
class StillHost : public StandaloneServices {
public:
    void minimizeMainWindow() override {}
    void restoreMainWindow() override {}
    bool mainWindowMinimized() const override { return false; }
    bool openViewer(const QString&) override { return true; }
    bool startPaintTool(const QString&) override { return false; }
};

// A 1024 x 768 desktop whose pixel at screen (x, y) is rgb(x & 255, y & 255, 77).
class FakeScreen : public screen::Backend {
public:
    screen::Rect desk{0, 0, 1024, 768};
    screen::WindowId fg = 7;
    screen::Rect fgRect{100, 50, 600, 450};
    QImage pointer;
    // Runs after each read of the foreground window's rectangle (a window closing).
    std::function<void()> afterWindowRead;

    screen::Rect DesktopRect() override { return desk; }
    screen::WindowId DesktopWindow() override { return 1; }
    screen::WindowId ForegroundWindow() override { return fg; }
    screen::Rect WindowRect(screen::WindowId w, bool) override
    {
        if (w == 1)
            return desk;
        if (w != fg || !fg)
            return {};
        const screen::Rect r = fgRect;
        if (afterWindowRead)
            afterWindowRead();
        return r;
    }
    QImage Grab(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        if (w <= 0 || h <= 0)
            return {};
        QImage img(w, h, QImage::Format_RGB32);
        for (int yy = 0; yy < h; ++yy) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
            for (int xx = 0; xx < w; ++xx) {
                const int sx = x + xx, sy = y + yy;
                const bool inside = sx >= 0 && sy >= 0 && sx < desk.right && sy < desk.bottom;
                line[xx] = inside ? qRgb(sx & 255, sy & 255, 77) : qRgb(0, 0, 0);
            }
        }
        return img;
    }
    QImage PointerImage() override
    {
        if (!pointer.isNull())
            return pointer;
        QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(255, 0, 255));
        return img;
    }
};

// A hook that starts (or refuses to) without an X server; tests raise its
// events by calling the engine's handlers. Releases left in pending are
// handed out when the hook is stopped after its pending events.
class FakeHook : public iTrace {
public:
    FakeHook(HookEvents* sink, bool canStart, int* starts, int* stops)
        : iTrace(sink), m_sink(sink), m_can(canStart), m_starts(starts), m_stops(stops)
    {}
    ~FakeHook() override { Stop(); }
    bool Start(QString* why) override
    {
        ++*m_starts;
        if (!m_can && why)
            *why = QStringLiteral("The X server does not offer the RECORD extension.");
        m_on = m_can;
        return m_can;
    }
    void Stop() override
    {
        if (m_on)
            ++*m_stops;
        m_on = false;
    }
    void StopAfterPending() override
    {
        while (m_on && !pending.isEmpty()) {
            const QPointF at = pending.takeFirst();
            int16_t button = 1, shift = 0;
            float x = float(at.x()), y = float(at.y());
            m_sink->MouseUp(button, shift, x, y);
        }
        Stop();
    }
    bool isRunning() const override { return m_on; }
    unsigned long EventTime() const override { return time; }

    QList<QPointF> pending;
    unsigned long time = 0; // X time of the event being handed out

private:
    HookEvents* m_sink;
    bool m_can;
    bool m_on = false;
    int* m_starts;
    int* m_stops;
};
