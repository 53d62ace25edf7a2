#pragma once
// Keeps Xlib errors (a window that vanished, a grab outside the root) from
// ending the program while one of our requests runs.

#include <X11/Xlib.h>

namespace screen {

class XErrorTrap {
public:
    explicit XErrorTrap(Display* d) : m_dpy(d)
    {
        XSync(m_dpy, False);
        errors() = 0;
        m_old = XSetErrorHandler(handler);
    }
    ~XErrorTrap()
    {
        XSync(m_dpy, False);
        XSetErrorHandler(m_old);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    bool failed()
    {
        XSync(m_dpy, False);
        return errors() != 0;
    }

private:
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
