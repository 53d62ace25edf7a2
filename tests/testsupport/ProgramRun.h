#pragma once
// Runs the real program (build/pagrex) on the current X display with its own
// program folder, the prompt double and a stand-in for the desktop's opener,
// and drives it with xdotool.

#include "testsupport/TestEnv.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class ProgramRun {
public:
    explicit ProgramRun(TestEnv& env);
    ~ProgramRun();

    // Starts the program; true once its main window is mapped.
    bool start(const QStringList& args = {}, int timeoutMs = 20000);
    // Starts the program without waiting for a window; true once it runs.
    bool launch(const QStringList& args = {});
    // The first visible window of the program titled exactly title, waited
    // for; empty when none is mapped within the time.
    QString waitForWindow(const QString& title, int timeoutMs = 20000);
    // Asks the program to close its windows (SIGTERM) and waits for its end.
    bool quit(int timeoutMs = 15000);
    bool running() const;

    // xdotool with an argument list; true on exit code 0.
    static bool xdotool(const QStringList& args, QString* out = nullptr);
    bool key(const QString& keys); // e.g. "ctrl+F5"
    bool click(int button = 1);
    // Waits until the prompt log holds at least n entries.
    bool waitForPrompts(int n, int timeoutMs = 10000);
    // Waits until a condition holds, processing events meanwhile.
    template <typename F>
    static bool waitFor(F cond, int timeoutMs = 10000);

    // What the program asked the desktop to open (a local file as its path),
    // oldest first. The stand-in is the first xdg-open on the program's PATH,
    // the opener Qt runs without a desktop environment; it opens nothing.
    QStringList shellOpened() const;

    QString windowId() const { return m_window; }
    QProcess& process() { return m_proc; }

private:
    static void sleepMs(int ms);
    QString installShellStandIn();
    TestEnv& m_env;
    QProcess m_proc;
    QString m_window;
};

template <typename F>
bool ProgramRun::waitFor(F cond, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (cond())
            return true;
        sleepMs(50);
    }
    return cond();
}
