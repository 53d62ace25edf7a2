#pragma once
// Project and page commands of the main window: the page editor in its three
// modes, the page list, the project's pictures, copying images into a
// project, and the project-deletion and database-backup dialogs.

#include <QString>
#include <QStringList>
#include <functional>

class frmMain;
class TabForm;

// The caption the next tab page is registered under.
extern QString gNextTabCaption;

namespace PageCommands {

void mnuPageList_Click(frmMain& main);
void mnuAllPage_Click(frmMain& main);
void mnuBlankPage_Click(frmMain& main);
void mnuPageGrid_Click(frmMain& main);
void mnuViewScreenShot_Click(frmMain& main);
void show1stPic(frmMain& main);
void mnuOddProject_Click(frmMain& main);
void mnuDeleteProject_Click(frmMain& main);
void mnuBackupDatabase_Click(frmMain& main);

// Creates a page editor from the hand-over values, registers it under the
// caption and shows it; nullptr when its data source could not be opened.
TabForm* OpenPageEditor(frmMain& main, const QString& caption);

// A browser tab on gBrowserFile (gBrowserLocalFile set) under the caption.
void OpenBrowser(frmMain& main, const QString& caption);

// The name a copied image gets in the project folder: "<page>_<file name>",
// or, when such a file is there already, "<page>_<name>(n).<ext>" with the
// first free n, so that no file of the folder is replaced.
QString ImportTargetPath(const QString& folder, int32_t pageNumber, const QString& sourceFile);

// Windows of other areas, opened through one call point each. Tests (and
// areas not yet built in) replace them; an empty hook opens nothing.
struct Openers {
    // A new viewer registered under "Screen Shots" and shown, its file list
    // at index 0 when it lists anything. False when it could not be opened.
    // Empty: frmVpic.
    std::function<bool(frmMain&)> viewer;
    std::function<TabForm*(frmMain&)> pageList;         // "Page List"; empty: frmPageList
    std::function<void(frmMain&)> deleteProjectDialog;  // modal; empty: frmDelProj
    std::function<void(frmMain&)> backupDatabaseDialog; // modal; empty: frmBackupDatabase
    // A browser tab (gBrowserFile, gBrowserLocalFile set); empty: frmBrowser.
    std::function<void(frmMain&, const QString&)> browser;
};
Openers& openers();

} // namespace PageCommands
