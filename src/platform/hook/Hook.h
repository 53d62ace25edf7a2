#pragma once
// The system-wide keyboard and mouse hook: the X RECORD extension on its
// own display connections, read on the GUI thread through a socket
// notifier. Events carry the Windows numbers: buttons left 1, right 2,
// middle 4; virtual-key codes (Esc 27, Tab 9, Enter 13, F4 115); shift
// state shift 1, ctrl 2, alt 4. Wheel clicks raise no button events.
// X and Y are pixels of the root window.

#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>

class QSocketNotifier;

// Receives the hook's events, one at a time, on the GUI thread. All
// arguments are passed by reference, as the handlers may change them.
class HookEvents {
public:
    virtual ~HookEvents() = default;
    virtual void KeyDown(int16_t& KeyCode, int16_t& Shift) = 0;
    virtual void KeyUp(int16_t& KeyCode, int16_t& Shift) = 0;
    virtual void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y) = 0;
    virtual void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y) = 0;
    virtual void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) = 0;
    virtual void SystemKeyDown(int16_t& KeyCode) = 0;
};

namespace hook {
// X button number to the Windows button value; 0 for wheel and unknown buttons.
int16_t WindowsButton(unsigned int xButton);
// Buttons held in an X modifier/button state, as Windows button bits.
int16_t WindowsButtons(unsigned int xState);
// X modifier state to the Windows shift state.
int16_t WindowsShift(unsigned int xState);
// X keysym to a Windows virtual-key code; 0 when it has none.
int16_t WindowsKeyCode(unsigned long keysym);
// Whether a key press is a "system" key (Alt held, Alt itself, F10).
bool IsSystemKey(unsigned long keysym, unsigned int xState);
} // namespace hook

class iTrace : public QObject {
    Q_OBJECT
public:
    explicit iTrace(HookEvents* sink, QObject* parent = nullptr);
    ~iTrace() override;

    // Starts the hook. False when it cannot (no X server, no RECORD
    // extension, the context refused); why then tells the reason.
    virtual bool Start(QString* why = nullptr);
    // Stops the hook; no events follow.
    virtual void Stop();
    // Stops recording, hands out in order every event recorded until then
    // (also those still unread on the connection), then stops the hook.
    // Inside a handler the events left wait for no one: it only stops.
    virtual void StopAfterPending();
    virtual bool isRunning() const { return m_running; }
    // The X server time (ms) of the event being handed out; 0 outside one.
    virtual unsigned long EventTime() const { return m_eventTime; }
    // Where the pointer was (pixels of the root window) at the event being
    // handed out, key events included; false outside one.
    virtual bool EventPosition(int& x, int& y) const
    {
        x = m_eventX;
        y = m_eventY;
        return m_eventTime != 0;
    }

private:
    struct RawEvent {
        int type;
        unsigned int detail;
        int rootX;
        int rootY;
        unsigned int state;
        unsigned long time;
    };
    static void recordCallback(char* priv, void* data);
    void readReplies();
    void dispatchQueued();
    void deliver(const RawEvent& e);
    void closeDisplays();

    HookEvents* m_sink;
    void* m_ctl = nullptr;  // Display*
    void* m_data = nullptr; // Display*
    unsigned long m_ctx = 0;
    QSocketNotifier* m_notifier = nullptr;
    bool m_running = false;
    bool m_dispatching = false;
    bool m_enabled = false;
    bool m_endOfData = false;
    unsigned long m_eventTime = 0;
    int m_eventX = 0;
    int m_eventY = 0;
    std::deque<RawEvent> m_queue;
};
