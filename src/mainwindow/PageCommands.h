#pragma once
// Project and page commands of the main window: the page editor in its three
// modes, the page list, the project's pictures, copying images into a
// project, and the project-deletion and database-backup dialogs.

#include "platform/MachineService.h"

#include <QString>
#include <QStringList>

class IMainShell;
class TabForm;

// The caption the next tab page is registered under.
extern QString gNextTabCaption;

namespace PageCommands {

void mnuPageList_Click(IMainShell& main);
void mnuAllPage_Click(IMainShell& main);
void mnuBlankPage_Click(IMainShell& main);
void mnuPageGrid_Click(IMainShell& main);
void mnuViewScreenShot_Click(IMainShell& main);
void show1stPic(IMainShell& main);
void mnuOddProject_Click(IMainShell& main);
void mnuDeleteProject_Click(IMainShell& main);
void mnuBackupDatabase_Click(IMainShell& main);

// Creates a page editor from the hand-over values, registers it under the
// caption and shows it; nullptr when its data source could not be opened.
TabForm* OpenPageEditor(IMainShell& main, const QString& caption);

// A browser tab on gBrowserFile (gBrowserLocalFile set) under the caption.
void OpenBrowser(IMainShell& main, const QString& caption);

// The name a copied image gets in the project folder: "<page>_<file name>",
// or, when such a file is there already, "<page>_<name>(n).<ext>" with the
// first free n, so that no file of the folder is replaced.
QString ImportTargetPath(const QString& folder, int32_t pageNumber, const QString& sourceFile);

// The forms of other areas the commands open, through one call point each.
// The real one opens them; a test installs a class derived from it that
// overrides the forms it replaces.
class Forms : public platform::MachineService<Forms> {
public:
    virtual ~Forms() = default;
    // A new frmVpic registered under "Screen Shots" and shown, its file list
    // at index 0 when it lists anything. False when it could not be opened.
    virtual bool viewer(IMainShell& main);
    // A new frmPageList, not yet registered ("Page List").
    virtual TabForm* pageList(IMainShell& main);
    virtual void deleteProjectDialog(IMainShell& main);  // frmDelProj, modal
    virtual void backupDatabaseDialog(IMainShell& main); // frmBackupDatabase, modal
    // A frmBrowser tab (gBrowserFile, gBrowserLocalFile set) under the caption.
    virtual void browser(IMainShell& main, const QString& caption);
    static Forms& real();
};

} // namespace PageCommands
