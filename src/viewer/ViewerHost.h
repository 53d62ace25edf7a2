#pragma once
// What the viewer asks of the rest of the program: the main window's tab
// pages, its "first picture" command, the page table, help and the spell
// checker. The main window fills these in when it loads; tests put doubles
// in. A hook left empty does nothing (and a query answers "failed").

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class TabForm;
class QWidget;

namespace viewer {

struct ViewerHost {
    // addTab(form, caption): registers and shows a tab page.
    std::function<void(TabForm*, const QString&)> addTab;
    // deleteTab(formID as text): removes a tab page.
    std::function<void(const QString&)> deleteTab;
    // Opens a viewer on the current project's first "OK" picture.
    std::function<void()> show1stPic;
    // Child size of the tab pages, twips (height, width).
    std::function<int()> childHeight;
    std::function<int()> childWidth;
    // Runs one action statement with bound parameters; true when it took effect.
    std::function<bool(const QString& table, const QString& sql, const QVariantList& params)> executeSql;
    // Shows a help topic ("::/notes.htm") owned by the window; returns the help window.
    std::function<QWidget*(const QString& topic, QWidget* owner)> showHelp;
    // Word registered? (KeyExists "Word.Document\CurVer")
    std::function<bool()> wordRegistered;
    // SpellChecker(text): the corrected text, nullopt when the check failed.
    std::function<std::optional<QString>(const QString&)> spellChecker;
};

ViewerHost& host();

} // namespace viewer
