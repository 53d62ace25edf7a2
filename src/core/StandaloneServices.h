#pragma once
// The services the areas get when no main window is installed (tools, tests):
// a tab form shows as a window of its own, help, the display switch, the
// external editor and the word processor work as usual, and every command
// of the main window itself does nothing.

#include "core/IMainWindow.h"

class StandaloneServices : public IMainWindow {
public:
    void addTab(TabForm* form, const QString& caption) override;
    void deleteTab(const QString&) override {}
    void closeSelectedTab() override {}
    void closeAllTabs() override {}
    bool openViewer(const QString&) override { return false; }
    void openBrowser(const QString&) override {}
    bool openPageEditor(const QString&) override { return false; }
    void show1stPic() override {}

    QString projectBoxText() const override { return {}; }
    QStringList projectBoxItems() const override { return {}; }
    bool projectBoxHas(const QString&) const override { return false; }
    void projectBoxAdd(const QString&) override {}
    void setProjectBoxText(const QString&) override {}
    bool CheckProjectDir() override { return false; }
    bool BackupOldDocuments(const QString&) override { return false; }

    void minimizeMainWindow() override {}
    void restoreMainWindow() override {}
    bool mainWindowMinimized() const override { return false; }
    void removeTrayIcon() override {}

    void AskChangeResolution() override;
    void RestoreDisplayResolution() override;
    int OldResolutionX() const override;

    QWidget* ShowHelpTopic(const QString& topic, QWidget* owner) override;
    void showAboutBox(QWidget*) override {}
    bool startPaintTool(const QString& picture) override;

    bool wordRegistered() override;
    std::optional<QString> spellCheck(const QString& text) override;
};
