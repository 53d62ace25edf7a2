#pragma once
// The hot keys of the main window: the text of a combination, the
// registration under ids 1 to kNumHotKeys and the window procedure that runs
// their commands.

#include "core/AppState.h"
#include "platform/MachineService.h"
#include "platform/hotkeys/HotKeys.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The highest id registered so far, and the window procedure the main window
// had before HotKeyWndProc replaced it.
extern int32_t gHotKeyCount;
extern platform::hotkeys::WndProc gOldWndProc;

struct HotKeyCombination {
    uint32_t modifiers = 0; // Windows flags: Alt 1, Ctrl 2, Shift 4
    uint32_t vk = 0;        // virtual-key code

    bool operator==(const HotKeyCombination&) const = default;
};

// "Ctrl-F5" -> {2, 116}. Modifiers and key names are case-sensitive; a text
// without a dash, or with an unknown modifier or key, answers nullopt.
std::optional<HotKeyCombination> ParseHotKeyText(const QString& text);
// The modifier flag of "Ctrl-", "Alt-", "Shift-" (0 when unknown).
uint32_t HotKeyModifierFlag(const QString& modifierPart);
// The virtual-key code of "A".."Z", "0".."9", "F1".."F16" (0 when unknown).
uint32_t HotKeyVirtualKey(const QString& keyName);

// Raises gHotKeyCount by one and registers the combination under that id.
int32_t AddHotKey(platform::hotkeys::WindowHandle hwnd, uint32_t modifiers, uint32_t vk);
// Unregisters ids 1 to gHotKeyCount and sets gHotKeyCount to 0.
void UnregisterAllHotKeys(platform::hotkeys::WindowHandle hwnd);
// Registers the texts under ids 1 to kNumHotKeys (refused or unknown ones are
// passed over). Throws nothing; false only after a run-time error.
bool RegisterHotKeyTexts(platform::hotkeys::WindowHandle hwnd, const std::array<QString, kNumHotKeys>& texts);

// The main window's window procedure: WM_HOTKEY hands its id to the
// installed runner; every other message goes to gOldWndProc. A hot key that
// arrives while a command is running (or a modal dialog is open) is
// dropped, so no command runs inside another.
int32_t HotKeyWndProc(platform::hotkeys::WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// What runs the command of a hot-key id; the main window installs it with
// HotKeyWndProc. Without one a hot key runs nothing.
void SetHotKeyRunner(std::function<void(int id)> runner);

// Sees each hot key HotKeyWndProc is about to run. The real one lets every
// command run; a test installs its own to see the ids or to hold commands.
class HotKeyObserver : public platform::MachineService<HotKeyObserver> {
public:
    virtual ~HotKeyObserver() = default;
    // True keeps the command of the id from running.
    virtual bool intercept(int id) = 0;
    static HotKeyObserver& real();
};
