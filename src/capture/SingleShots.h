#pragma once
// Single shots of the active window or the whole desktop after a countdown,
// and the region command.

#include "capture/ScreenCapture.h"

#include <QObject>
#include <QString>
#include <cstdint>

class IMainWindow;

// The delay question's answer, read as make1Shot reads it.
enum class DelayAnswer {
    Empty,      // ends the command
    NotNumeric, // asked again without a message
    Refused,    // the message, then asked again
    Accepted,
};
DelayAnswer ParseDelay(const QString& answer, int32_t& seconds);

class SingleShots : public QObject {
    Q_OBJECT
public:
    // The pending flags and the save path are the main window's fields.
    SingleShots(IMainWindow& host, bool& activePending, bool& desktopPending, QString& savePath,
                QObject* parent = nullptr);

    void mnuActiveWindow_Click() { make1Shot(true); }
    void mnuDesktop_Click() { make1Shot(false); }
    void make1Shot(bool activeWindow);
    void Timer1_Timer();
    void mnuRegion_Click();

    bool& m_ActiveShotPending;
    bool& m_DesktopShotPending;
    QString& m_SavePath;
    int32_t m_DelaySeconds = 0;
    int32_t m_Countdown = 0;

private:
    void takeShot();

    IMainWindow& m_host;
    ScreenCapture m_capture;
    bool m_taking = false; // the sound's event loop lets ticks through
};
