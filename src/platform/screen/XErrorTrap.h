#pragma once
// Keeps Xlib errors (a window that vanished, a grab outside the root) from
// ending the program while one of our requests runs. It waits for the
// server only while some request is not answered yet: after a request with
// a reply (most of ours), the errors of all earlier requests are in.

#include <X11/Xlib.h>

namespace screen {

class XErrorTrap {
public:
    explicit XErrorTrap(Display* d) : m_dpy(d)
    {
        settle();
        errors() = 0;
        m_old = XSetErrorHandler(handler);
    }
    ~XErrorTrap()
    {
        settle();
        XSetErrorHandler(m_old);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    bool failed()
    {
        settle();
        return errors() != 0;
    }

private:
    // Every request sent (none waiting in the buffer) has been answered.
    void settle()
    {
        if (LastKnownRequestProcessed(m_dpy) != NextRequest(m_dpy) - 1)
            XSync(m_dpy, False);
    }

    static int& errors()
    {
        static int n = 0;
        return n;
    }
    static int handler(Display*, XErrorEvent*)
    {
        ++errors();
        return 0;
    }

    Display* m_dpy;
    int (*m_old)(Display*, XErrorEvent*) = nullptr;
};

} // namespace screen
