#pragma once
// A main window for tests: each service runs its hook when one is set, else
// the standalone answer. Installed while it lives (the one installed before
// comes back after it).

#include "core/StandaloneServices.h"

#include <functional>
#include <optional>

class FakeMainWindow : public StandaloneServices {
public:
    struct Hooks {
        std::function<void(TabForm*, const QString&)> addTab;
        std::function<void(const QString&)> deleteTab;
        std::function<void()> closeSelectedTab;
        std::function<bool(const QString& picture)> openViewer;
        std::function<void()> show1stPic;
        std::function<QWidget*(const QString& topic, QWidget* owner)> showHelp;
        std::function<void(QWidget*)> showAboutBox;
        std::function<bool(const QString& picture)> startPaint;
        std::function<bool()> wordRegistered;
        std::function<std::optional<QString>(const QString&)> spellChecker;
    };
    Hooks hooks;

    FakeMainWindow() : m_previous(MainWindowInstalled() ? &MainWindow() : nullptr) { SetMainWindow(this); }
    ~FakeMainWindow() override
    {
        if (IsMainWindow(this))
            SetMainWindow(m_previous);
    }
    FakeMainWindow(const FakeMainWindow&) = delete;
    FakeMainWindow& operator=(const FakeMainWindow&) = delete;

    void addTab(TabForm* form, const QString& caption) override
    {
        hooks.addTab ? hooks.addTab(form, caption) : StandaloneServices::addTab(form, caption);
    }
    void deleteTab(const QString& id) override
    {
        if (hooks.deleteTab)
            hooks.deleteTab(id);
    }
    void closeSelectedTab() override
    {
        if (hooks.closeSelectedTab)
            hooks.closeSelectedTab();
    }
    bool openViewer(const QString& picture) override { return hooks.openViewer && hooks.openViewer(picture); }
    void show1stPic() override
    {
        if (hooks.show1stPic)
            hooks.show1stPic();
    }
    QWidget* ShowHelpTopic(const QString& topic, QWidget* owner) override
    {
        return hooks.showHelp ? hooks.showHelp(topic, owner) : StandaloneServices::ShowHelpTopic(topic, owner);
    }
    void showAboutBox(QWidget* parent) override
    {
        if (hooks.showAboutBox)
            hooks.showAboutBox(parent);
    }
    bool startPaintTool(const QString& picture) override
    {
        return hooks.startPaint ? hooks.startPaint(picture) : StandaloneServices::startPaintTool(picture);
    }
    bool wordRegistered() override
    {
        return hooks.wordRegistered ? hooks.wordRegistered() : StandaloneServices::wordRegistered();
    }
    std::optional<QString> spellCheck(const QString& text) override
    {
        return hooks.spellChecker ? hooks.spellChecker(text) : StandaloneServices::spellCheck(text);
    }

private:
    IMainWindow* m_previous;
};

// The test program's one fake, installed on first use.
inline FakeMainWindow& fakeMainWindow()
{
    static FakeMainWindow window;
    return window;
}
