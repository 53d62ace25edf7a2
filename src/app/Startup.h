#pragma once

// The program's start: fills the application-wide state, loads the options,
// checks the base directory and shows the main window. False when the
// program is to end at once (the display switch asked for a restart).
bool Main();

// Steps 1 to 3 of Main: titles, paths and the connection string.
void InitApplicationPaths();

// Tells the user once when the registry store's file could not be read,
// naming the file it is kept as.
void ReportDamagedRegistryStore();

// Step 8: makes sure the base directory exists.
void EnsureBaseDirectory();
// Step 9: the run-state flags take their start values.
void ResetRunState();

// The user interface font, for every window of the program.
void SetApplicationFont();
