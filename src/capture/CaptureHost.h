#pragma once
// What the capture engine needs of the main window. frmMain implements it;
// tests use a fake.

#include <QString>

class QWidget;

class CaptureHost {
public:
    virtual ~CaptureHost() = default;

    // --- project box cmbProj and the current project ----------------------
    virtual QString ProjectBoxText() const = 0;                // the box's text, untrimmed
    virtual bool ProjectBoxHas(const QString& name) const = 0; // IsInList(cmbProj, name)
    virtual void ProjectBoxAdd(const QString& name) = 0;       // adds an entry to the list
    virtual void SetProjectBoxText(const QString& text) = 0;
    // Resolves gProjectName / gProjectDir from the box (may reset
    // gShotCounter and gLastPageNumber for an unlisted name).
    virtual bool CheckProjectDir() = 0;

    // --- commands of the main window the capture calls ---------------------
    virtual void cmdCloseWebSearch_Click() = 0;               // closes every tab page
    virtual bool BackupOldDocuments(const QString& kind) = 0; // "All", "bmp", ...
    virtual void show1stPic() = 0;                            // viewer on the project's pictures
    virtual void AskChangeResolution() = 0;
    virtual void RestoreDisplayResolution() = 0;
    virtual int OldResolutionX() const = 0; // gOldResolutionX

    // --- window state -------------------------------------------------------
    virtual void MinimizeMainWindow() = 0;
    virtual void RestoreMainWindow() = 0; // normal, not minimised
    virtual void RemoveTrayIcon() = 0;    // takes the tray icon away
    // Shows a help topic ("::/multi.htm") owned by the given window; returns
    // the help window (stored in gHelpWnd), or nullptr.
    virtual QWidget* ShowHelpTopic(const QString& topic, QWidget* owner) = 0;
};
