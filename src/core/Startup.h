#pragma once

// The program's start: fills the application-wide state, loads the options,
// checks the base directory and shows the main window. False when the
// program is to end at once (the display switch asked for a restart).
bool Main();

// Steps 1 to 3 of Main: titles, paths and the connection string.
void InitApplicationPaths();
