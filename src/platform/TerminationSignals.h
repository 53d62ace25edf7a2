#pragma once

namespace platform {
// On SIGTERM, SIGINT or SIGHUP the program closes its windows the way the
// user would, so a logout or a kill from a script still runs the unload steps.
void closeWindowsOnTerminationSignals();
// True once such a signal has closed the windows. Start-up, whose dialogs run
// before the program's own event loop, stops at the next step on it.
bool terminationRequested();
// A write past the file-size limit fails (EFBIG) like a full disk instead of
// ending the program.
void ignoreFileSizeSignal();
} // namespace platform
