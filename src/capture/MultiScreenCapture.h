#pragma once
// The multi-screen capture: Step 1 (begin), the hook handlers, the shot
// procedure mkPic, Step 2 (stop) and the page rows of the shots. The main
// window's procedures of the same names call this engine.

#include "capture/ScreenCapture.h"
#include "capture/ShotJournal.h"
#include "platform/hook/Hook.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class IMainWindow;
class frmToolBar;

class MultiScreenCapture : public QObject, public HookEvents {
    Q_OBJECT
public:
    // Shrinks a picture by ratio in place; false when it was left unchanged.
    using Shrinker = std::function<bool(QImage& picture, float ratio)>;
    // Makes the hook object for a capture.
    using HookFactory = std::function<iTrace*(HookEvents* sink)>;

    explicit MultiScreenCapture(IMainWindow* host, QObject* parent = nullptr);
    ~MultiScreenCapture() override;

    // Step 1 and Step 2.
    void mnuBeginCap_Click();
    void mnuStopCap_Click();
    // The main window closes: a running capture is finished as Step 2
    // finishes it, without opening the viewer.
    void FinishCaptureOnClose();

    // One shot (called by the hook handlers).
    void mkPic();
    // Shrinks and saves; path becomes the file written (the next free name).
    void ReduceAndSave(QImage& picture, QString& path);
    void RecordShot(const QString& path);
    // False when a shot got no page row.
    bool InsertShotRows();

    // Hook handlers.
    void sh_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void sh_KeyUp(int16_t& KeyCode, int16_t& Shift);
    void sh_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void sh_MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void sh_MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void sh_SystemKeyDown(int16_t& KeyCode);

    // The shot file of page number n: prefix + n (four digits at least) + ".bmp".
    static QString ShotFileName(const QString& prefix, int32_t pageNumber);
    // The highest page number among the shot files (prefix + digits + ".bmp")
    // in the folder; 0 when there is none.
    static int32_t HighestShotFileNumber(const QString& folder, const QString& prefix);
    // Whether a shot takes the whole screen rather than the foreground window.
    static bool TakesWholeScreen(const screen::Rect& desk, const screen::Rect& fg, bool themed);
    // Whether one of the program's shown windows (frame included) covers a
    // point given in the hook's coordinates (pixels of the root window).
    static bool OnProgramWindow(float x, float y);

    ScreenCapture& capture() { return m_capture; }
    frmToolBar* toolBar() const;
    bool hookRunning() const;
    // The folder and project the running (or last) capture writes to.
    QString captureFolder() const { return m_captureDir; }
    QString captureProject() const { return m_captureProject; }

    void setShrinker(Shrinker s) { m_shrinker = std::move(s); }
    void setHookFactory(HookFactory f) { m_hookFactory = std::move(f); }
    // The wait before each grab, in ms (100).
    void setSettleDelay(int ms) { m_settleMs = ms; }
    // How long Step 2 waits for a locked database, in ms (30 s).
    void setRowWait(int ms) { m_rowWaitMs = ms; }

    // Fields of a shot.
    bool m_WholeScreen = false;
    bool m_Reduced = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void KeyDown(int16_t& KeyCode, int16_t& Shift) override { sh_KeyDown(KeyCode, Shift); }
    void KeyUp(int16_t& KeyCode, int16_t& Shift) override { sh_KeyUp(KeyCode, Shift); }
    void MouseDown(int16_t& b, int16_t& s, float& x, float& y) override { sh_MouseDown(b, s, x, y); }
    void MouseUp(int16_t& b, int16_t& s, float& x, float& y) override { sh_MouseUp(b, s, x, y); }
    void MouseMove(int16_t& b, int16_t& s, float& x, float& y) override { sh_MouseMove(b, s, x, y); }
    void SystemKeyDown(int16_t& KeyCode) override { sh_SystemKeyDown(KeyCode); }

private:
    void stopHook();
    void closeToolBar();
    void finish(bool openViewer);
    void undoBegin();
    bool writeShot(const QImage& picture, QString& path);
    void keepShot(int32_t row);
    bool releaseOnProgramWindow(float x, float y) const;
    void watchProgramReleases(bool on);

    IMainWindow* m_host;
    ScreenCapture m_capture;
    QPointer<iTrace> sh;
    QPointer<frmToolBar> m_toolBar;
    Shrinker m_shrinker;
    HookFactory m_hookFactory;
    int m_settleMs = 100;
    int m_rowWaitMs = 30000;
    bool m_Shrunk = false; // the saved picture is really smaller
    bool m_inShot = false;
    bool m_finishing = false;
    std::optional<QPoint> m_eventAt;  // where the event of the next shot happened
    QList<quint64> m_programReleases; // X times of releases the program's windows got
    bool* m_saveOk = nullptr;         // where ReduceAndSave reports its save
    int32_t m_nextRow = 1;            // row of the next shot of this capture
    int32_t m_lastPage = 0;           // highest page number before this capture
    int32_t m_nextPage = 1;           // page number tried first for the next shot
    QList<int32_t> m_rowPages;        // page number of each shot row (index = row)
    QString m_captureDir;
    QString m_captureProject;
    ShotJournal m_journal; // the shots of this capture on disk, until Step 2 has made their pages
};
