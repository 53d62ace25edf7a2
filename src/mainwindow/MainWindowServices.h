#pragma once
// The main window's answers to what the areas ask of it, over its shell.
// frmMain owns one and installs it while it is the program's main window.

#include "core/StandaloneServices.h"

class IMainShell;

class MainWindowServices : public StandaloneServices {
public:
    explicit MainWindowServices(IMainShell& window) : m_w(window) {}

    void addTab(TabForm* form, const QString& caption) override;
    void deleteTab(const QString& formId) override;
    void closeSelectedTab() override;
    void closeAllTabs() override;
    bool openViewer(const QString& picture) override;
    void openBrowser(const QString& caption) override;
    bool openPageEditor(const QString& caption) override;
    void show1stPic() override;

    QString projectBoxText() const override;
    QStringList projectBoxItems() const override;
    bool projectBoxHas(const QString& name) const override;
    void projectBoxAdd(const QString& name) override;
    void setProjectBoxText(const QString& text) override;
    bool CheckProjectDir() override;
    bool BackupOldDocuments(const QString& kind) override;

    void minimizeMainWindow() override;
    void restoreMainWindow() override;
    bool mainWindowMinimized() const override;
    void removeTrayIcon() override;

    void showAboutBox(QWidget* parent) override;

private:
    IMainShell& m_w;
};
