#pragma once
// The outside X tools the X11 tests use: a tool's output, the window
// manager, a window by its title.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace xtools {

// What the tool wrote to standard output; empty when it did not end within
// 5 s (it is killed then).
QString run(const QString& program, const QStringList& args);

// True when a window manager has announced itself on the display.
bool windowManagerRuns();

// The first window whose title is exactly title; 0 when there is none yet.
unsigned long windowTitled(const QString& title);

// openbox on the display, from start() until stop() or the object goes.
class WindowManager {
public:
    ~WindowManager() { stop(); }
    // False when it did not start or did not announce itself within 10 s.
    bool start();
    void stop();

private:
    QProcess m_process;
};

} // namespace xtools
