#pragma once
// What the viewer asks of the rest of the program: the main window's tab
// pages and its "first picture" command, the child size, help and the
// spell checker. Each goes to the real service unless a hook is set in
// host() (tests set doubles there).

#include <QString>
#include <functional>
#include <optional>

class TabForm;
class QWidget;

namespace viewer {

struct ViewerHost {
    std::function<void(TabForm*, const QString&)> addTab;
    std::function<void(const QString&)> deleteTab;
    std::function<void()> show1stPic;
    std::function<QWidget*(const QString& topic, QWidget* owner)> showHelp;
    std::function<bool()> wordRegistered;
    std::function<std::optional<QString>(const QString&)> spellChecker;
};

ViewerHost& host();

// The main window's addTab (registers the form under the caption) and
// then shows the form.
void AddTab(TabForm* form, const QString& caption);
// The main window's deleteTab with the form's id as text.
void DeleteTab(const QString& formId);
// The main window's show1stPic.
void Show1stPic();
// The tab pages' size, twips.
int ChildHeight();
int ChildWidth();
// Opens a help topic ("::/notes.htm") of gHelpFile owned by the window;
// answers the help window (also kept in gHelpWnd).
QWidget* ShowHelpTopic(const QString& topic, QWidget* owner);
// True when the word processor is registered (it runs the spell check).
bool WordRegistered();
// The corrected text; nullopt when the check failed or is not available.
std::optional<QString> SpellCheck(const QString& text);

} // namespace viewer
