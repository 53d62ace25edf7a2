#pragma once
// The main window as its services and its project and page commands see
// it: its tab strip, its project box and the checks on it, its window and
// tray. frmMain implements it.

#include <QString>

class IMainWindow;
class QComboBox;
class QWidget;
class TabForm;

class IMainShell {
public:
    virtual ~IMainShell() = default;

    // The window itself: the parent of the commands' dialogs.
    virtual QWidget* asWidget() = 0;
    // What the window answers the areas.
    virtual IMainWindow& services() = 0;

    // --- tab pages -----------------------------------------------------------
    // Registers the form under the caption in a new tab (its opener shows it).
    virtual void addTab(TabForm* form, const QString& caption) = 0;
    virtual void deleteTab(const QString& theFormID) = 0;
    virtual void cmdCloseTab_Click() = 0;
    virtual void cmdCloseWebSearch_Click() = 0;

    // --- the project box -----------------------------------------------------
    virtual QComboBox* projectBox() = 0;
    virtual bool CheckProjectDir() = 0;
    virtual bool ProjectGuard(const QString& firstLine) = 0;
    virtual bool BackupOldDocuments(const QString& kind) = 0;

    // --- window and tray -----------------------------------------------------
    virtual void MinimizeMainWindow() = 0;
    virtual void removeTrayIcon() = 0;
};
