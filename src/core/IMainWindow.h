#pragma once
// What the areas ask of the main window: its tab pages, the project box,
// the project and document commands, its window and tray, the display
// switch it restores, help and About, and the word processor it found.
// The main window installs its implementation; tests install doubles;
// without either, StandaloneServices answers.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TabForm;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // --- tab pages -----------------------------------------------------------
    // Registers the form under the caption in a new tab and shows it.
    virtual void addTab(TabForm* form, const QString& caption) = 0;
    virtual void deleteTab(const QString& formId) = 0;
    virtual void closeSelectedTab() = 0; // the strip's X button
    virtual void closeAllTabs() = 0;     // Close All
    // A viewer tab "Screen Shots": on the picture, selected in its file list,
    // or, for an empty path, on the hand-over values. False when none opened.
    virtual bool openViewer(const QString& picture) = 0;
    // A browser tab on gBrowserFile (gBrowserLocalFile set).
    virtual void openBrowser(const QString& caption) = 0;
    // A page editor from the hand-over values under the caption; false when
    // its data source could not be opened.
    virtual bool openPageEditor(const QString& caption) = 0;
    // The viewer on the project's first picture.
    virtual void show1stPic() = 0;

    // --- the project box and the current project ---------------------------
    virtual QString projectBoxText() const = 0; // untrimmed
    virtual QStringList projectBoxItems() const = 0;
    virtual bool projectBoxHas(const QString& name) const = 0; // IsInList
    virtual void projectBoxAdd(const QString& name) = 0;       // keeps the text
    virtual void setProjectBoxText(const QString& text) = 0;
    // Resolves gProjectName and gProjectDir from the box.
    virtual bool CheckProjectDir() = 0;
    virtual bool BackupOldDocuments(const QString& kind) = 0; // "All", "bmp", "HTML", "Word"

    // --- window and tray -----------------------------------------------------
    virtual void minimizeMainWindow() = 0;
    virtual void restoreMainWindow() = 0; // normal and active
    virtual bool mainWindowMinimized() const = 0;
    virtual void removeTrayIcon() = 0;

    // --- display switch during a capture -------------------------------------
    // Asks to switch the display; ends the program when it must restart.
    virtual void AskChangeResolution() = 0;
    virtual void RestoreDisplayResolution() = 0;
    virtual int OldResolutionX() const = 0; // gOldResolutionX

    // --- help, About, external programs --------------------------------------
    // A help topic ("::/multi.htm") of gHelpFile owned by the window; the help
    // window or nullptr. Callers keep it in gHelpWnd.
    virtual QWidget* ShowHelpTopic(const QString& topic, QWidget* owner) = 0;
    virtual void showAboutBox(QWidget* parent) = 0; // modal
    // The external image editor on the picture; false when none starts.
    virtual bool startPaintTool(const QString& picture) = 0;

    // --- the word processor ----------------------------------------------------
    virtual bool wordRegistered() = 0;
    // The corrected text; nullopt when the check failed or is not available.
    virtual std::optional<QString> spellCheck(const QString& text) = 0;
};

// The installed main window, else the standalone services.
IMainWindow& MainWindow();
// Installs the main window's services (nullptr: the standalone ones again).
void SetMainWindow(IMainWindow* window);
// True when a main window (or a double) is installed.
bool MainWindowInstalled();
// True when window is the one installed.
bool IsMainWindow(const IMainWindow* window);
