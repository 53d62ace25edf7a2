#pragma once
// The main window's place and size (section "Settings") and the open
// windows (section "WorkingSpace") in the per-user settings area under
// "Pagrex"; browser tabs come back at the next start.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TabForm;

extern QString gCurrentUser; // "currentUser" as read by RestoreWorkingSpace

namespace workingspace {

// Sets the window's left, top, width and height from section "Settings"
// (twips; defaults 1000, 1000, gChildWidth, gChildHeight).
void RestoreWindowPlacement(QWidget* mainWindow);
// Writes them, unless the window is minimised.
void SaveWindowPlacement(QWidget* mainWindow);

// The captions of the loaded windows other than the main window, in the
// order they were opened: the main window's tab pages and any other tab
// forms by their number, then other windows.
QStringList LoadedWindowCaptions(const QList<TabForm*>& tabPages);

// Writes one entry per caption ("<" and ">" captions unchanged, others with
// "-" appended), then "count" and "currentUser".
void SaveWorkingSpace(const QStringList& captions);

using AddTabFn = std::function<void(TabForm* form, const QString& caption)>;
// Reopens the saved browser tabs, each registered through addTab as "Browser".
void RestoreWorkingSpace(const AddTabFn& addTab);

} // namespace workingspace
