#include "core/StandaloneServices.h"

#include "core/AppState.h"
#include "core/DisplaySwitch.h"
#include "core/RegSearch.h"
#include "core/SpellChecker.h"
#include "core/TabForm.h"
#include "platform/Shell.h"
#include "platform/help/HtmlHelp.h"

namespace {
IMainWindow* gInstalled = nullptr;
} // namespace

IMainWindow& MainWindow()
{
    static StandaloneServices standalone;
    return gInstalled ? *gInstalled : standalone;
}

void SetMainWindow(IMainWindow* window)
{
    gInstalled = window;
}

bool MainWindowInstalled()
{
    return gInstalled != nullptr;
}

bool IsMainWindow(const IMainWindow* window)
{
    return window && window == gInstalled;
}

void StandaloneServices::addTab(TabForm* form, const QString& caption)
{
    form->setWindowTitle(caption);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

void StandaloneServices::AskChangeResolution()
{
    if (::AskChangeResolution())
        EndProgramAtOnce();
}

void StandaloneServices::RestoreDisplayResolution()
{
    ::RestoreDisplayResolution();
}

int StandaloneServices::OldResolutionX() const
{
    return gOldResolutionX;
}

QWidget* StandaloneServices::ShowHelpTopic(const QString& topic, QWidget* owner)
{
    return platform::help::DisplayTopic(owner, gHelpFile + topic);
}

bool StandaloneServices::startPaintTool(const QString& picture)
{
    return StartPaintTool(picture);
}

bool StandaloneServices::wordRegistered()
{
    KeyExists(QStringLiteral("Word.Document\\CurVer"));
    return gKeyFound;
}

std::optional<QString> StandaloneServices::spellCheck(const QString& text)
{
    bool ok = false;
    const QString corrected = SpellChecker(text, &ok);
    if (!ok)
        return std::nullopt;
    return corrected;
}
