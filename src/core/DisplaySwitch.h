#pragma once
// The 800x600 display offer, the switch itself and switching back.

#include <QString>
#include <cstdint>

// The desktop width before the program switched the display.
extern int16_t gOldResolutionX;

// The offer (when the option ChangeResolution is 1 and the desktop is wider
// than 800 pixels). True when the program is to end at once: on a themed
// system after a switch that took effect. Main then returns false; other
// callers call EndProgramAtOnce(). The size before the switch is recorded
// (DisplayResolution) only when the display was really switched; a failed
// switch leaves everything as it was.
bool AskChangeResolution();

// True when the new size took effect or a restart to apply it was accepted.
bool ChangeScreenResolution(int width, int height);

// Would ask the system to restart; this program never restarts the computer.
void RestartWindows();

// Switches back to the recorded size when it is wider than 800 pixels.
void RestoreDisplayResolution();

// Ends the program at once: no window's closing steps run, nothing is saved.
[[noreturn]] void EndProgramAtOnce();
