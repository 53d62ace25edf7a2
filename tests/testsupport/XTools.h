#pragma once
// The outside X tools the X11 tests use: a tool's output, the window
// manager, a window by its title.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace xtools {

// What the tool wrote to standard output; empty when it did not end within
// 5 s (it is killed then).
QString run(const QString& program, const QStringList& args);

// True when a window manager has announced itself on the display (and the
// window it named is still there).
bool windowManagerRuns();

// The first window whose title is exactly title; 0 when there is none yet.
unsigned long windowTitled(const QString& title);

// The window manager's frame around the client on the root, border
// included, as xwininfo and the manager's frame extents tell it; also the
// client area. Empty while the manager has not framed it.
QRect frameOf(unsigned long window, QRect* client);

// A window manager on the display, from start() until stop() or the object
// goes: openbox, or icewm or fluxbox (whose frames are override-redirect),
// these two with a home folder and settings of their own: icewm without its
// task bar, fluxbox with keys that leave Control+F1..F12 to programs.
class WindowManager {
public:
    enum Kind { Openbox, Icewm, Fluxbox };
    ~WindowManager() { stop(); }
    // False when it did not start or did not announce itself within 10 s.
    bool start(Kind kind = Openbox);
    void stop();
    // The program's name ("openbox", "icewm", "fluxbox").
    static QString program(Kind kind);

private:
    QProcess m_process;
    std::unique_ptr<QTemporaryDir> m_home;
};

} // namespace xtools
