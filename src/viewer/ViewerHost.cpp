#include "viewer/ViewerHost.h"

#include "core/AppState.h"
#include "core/RegSearch.h"
#include "mainwindow/TabForm.h"
#include "mainwindow/frmMain.h"
#include "pages/SpellChecker.h"
#include "platform/help/HtmlHelp.h"

namespace viewer {

ViewerHost& host()
{
    static ViewerHost h;
    return h;
}

void AddTab(TabForm* form, const QString& caption)
{
    if (host().addTab) {
        host().addTab(form, caption);
        return;
    }
    ShowInTab(form, caption);
}

void DeleteTab(const QString& formId)
{
    if (host().deleteTab)
        host().deleteTab(formId);
    else if (gMainForm)
        gMainForm->deleteTab(formId);
}

void Show1stPic()
{
    if (host().show1stPic)
        host().show1stPic();
    else if (gMainForm)
        gMainForm->show1stPic();
}

int ChildHeight()
{
    return gChildHeight > 0 ? gChildHeight : 6100;
}
int ChildWidth()
{
    return gChildWidth > 0 ? gChildWidth : 10700;
}

QWidget* ShowHelpTopic(const QString& topic, QWidget* owner)
{
    if (host().showHelp)
        gHelpWnd = host().showHelp(topic, owner);
    else
        gHelpWnd = platform::help::DisplayTopic(owner, gHelpFile + topic);
    return gHelpWnd;
}

bool WordRegistered()
{
    if (host().wordRegistered)
        return host().wordRegistered();
    KeyExists(QStringLiteral("Word.Document\\CurVer"));
    return gKeyFound;
}

std::optional<QString> SpellCheck(const QString& text)
{
    if (host().spellChecker)
        return host().spellChecker(text);
    bool ok = false;
    const QString corrected = SpellChecker(text, &ok);
    if (!ok)
        return std::nullopt;
    return corrected;
}

} // namespace viewer
