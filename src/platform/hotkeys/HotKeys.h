#pragma once
// System-wide hot keys over X11: combinations are grabbed on the root
// window (with the NumLock/CapsLock variants) and a native event filter
// hands WM_HOTKEY with the id to the window procedure installed for the
// window that registered it. Without an X11 display nothing is registered.

#include <cstdint>

namespace platform::hotkeys {

using WindowHandle = uintptr_t;
using WndProc = int32_t (*)(WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);

constexpr uint32_t WM_HOTKEY = 0x312;

// Windows modifier flags.
constexpr uint32_t MOD_ALT = 1;
constexpr uint32_t MOD_CONTROL = 2;
constexpr uint32_t MOD_SHIFT = 4;

// Installs proc as the window's procedure; answers the one it replaces
// (a default procedure that answers 0 when none was installed). Passing
// nullptr restores the default.
WndProc SetWindowProc(WindowHandle hwnd, WndProc proc);
// The default procedure: does nothing and answers 0.
int32_t DefWindowProc(WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
int32_t CallWindowProc(WndProc proc, WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Sends a message to the window's current procedure.
int32_t SendMessage(WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Registers the combination (Windows modifier flags, virtual-key code)
// under id for the window. Nonzero when registered; 0 when the server
// refuses it (another client holds it), the key is unknown, the id is
// already taken, or there is no X11 display.
int32_t RegisterHotKey(WindowHandle hwnd, int32_t id, uint32_t modifiers, uint32_t vk);
// Nonzero when the id was registered for the window and is now released.
int32_t UnregisterHotKey(WindowHandle hwnd, int32_t id);
// The number of combinations now held (all windows).
int registeredCount();

} // namespace platform::hotkeys
