#include "platform/hotkeys/HotKeys.h"

#include <map>

namespace platform::hotkeys {
namespace {
std::map<WindowHandle, WndProc>& procs()
{
    static std::map<WindowHandle, WndProc> m;
    return m;
}
} // namespace

int32_t DefWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

WndProc SetWindowProc(WindowHandle hwnd, WndProc proc)
{
    auto& m = procs();
    auto it = m.find(hwnd);
    WndProc old = it == m.end() ? &DefWindowProc : it->second;
    if (proc == nullptr || proc == &DefWindowProc)
        m.erase(hwnd);
    else
        m[hwnd] = proc;
    return old;
}

int32_t CallWindowProc(WndProc proc, WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return (proc ? proc : &DefWindowProc)(hwnd, msg, wParam, lParam);
}

int32_t SendMessage(WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    auto& m = procs();
    auto it = m.find(hwnd);
    return CallWindowProc(it == m.end() ? &DefWindowProc : it->second, hwnd, msg, wParam, lParam);
}

int32_t RegisterHotKey(WindowHandle, int32_t, uint32_t, uint32_t)
{
    return 0;
}

int32_t UnregisterHotKey(WindowHandle, int32_t)
{
    return 0;
}

int registeredCount()
{
    return 0;
}

} // namespace platform::hotkeys
