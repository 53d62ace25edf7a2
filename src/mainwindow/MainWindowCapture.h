#pragma once
// The main window's capture engines: the multi-screen capture and the single
// shots, each made on first use with the window's services and owned by the
// window.

#include <QString>

class IMainWindow;
class MultiScreenCapture;
class QObject;
class SingleShots;

MultiScreenCapture& CaptureOf(QObject& window, IMainWindow& services);
// The single shots keep their armed state and target file in the window's
// fields.
SingleShots& SingleShotsOf(QObject& window, IMainWindow& services, bool& activeShotPending, bool& desktopShotPending,
                           QString& savePath);
