#include "core/DisplaySwitch.h"

#include "core/AppState.h"
#include "platform/display/Display.h"
#include "platform/prompts/Prompts.h"
#include "platform/registry/Settings.h"

#include <cstdio>
#include <cstdlib>

int16_t gOldResolutionX = 0;

namespace {
const QString kApp = QStringLiteral("Pagrex");
const QString kSection = QStringLiteral("DisplayResolution");
const QString kCrLf = QStringLiteral("\r\n");

// Val() of a stored number: leading digits, 0 when there are none.
int storedNumber(const QString& key)
{
    const QString text = GetSetting(kApp, kSection, key, QStringLiteral("0")).trimmed();
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    bool ok = false;
    const int n = text.left(i).toInt(&ok);
    return ok ? n : 0;
}

QString offerText()
{
    return QStringLiteral("If you change your display to 800x600, the program will") + kCrLf
           + QStringLiteral("make a smaller snap shot. Your demo page will be easier") + kCrLf
           + QStringLiteral("to fit into a website, printer, and smaller screen. Also,") + kCrLf
           + QStringLiteral("you will not have to reduce size of the snap shot, so you") + kCrLf
           + QStringLiteral("will get better picture. ") + kCrLf + kCrLf
           + QStringLiteral("If click Yes, the display resolution will change.") + kCrLf + kCrLf
           + QStringLiteral("You will see your screen turn black for a few seconds.") + kCrLf
           + QStringLiteral("Wait for the screen to work again.");
}

QString restartText()
{
    return QStringLiteral("This is NOT an error message, every thing is fine.") + kCrLf
           + QStringLiteral("To make sure you get NICE screen shots, please restart Pagrex now.") + kCrLf
           + QStringLiteral("Please keep the current 800x600 display, do not change it back to your") + kCrLf
           + QStringLiteral("original display yet.") + kCrLf + kCrLf
           + QStringLiteral("By the way, if you did not change your Display Theme to Windows Classic,") + kCrLf
           + QStringLiteral("you can do it now: Start->Control Panel, Click 'Appearance and Themes'") + kCrLf
           + QStringLiteral("Click 'Change the computer's theme', select 'Windows Classic' from") + kCrLf
           + QStringLiteral("dropdown list, click OK.") + kCrLf + kCrLf + QStringLiteral("Please RE-RUN Pagrex, now.");
}
} // namespace

bool AskChangeResolution()
{
    if (gOption[optChangeResolution] != 1)
        return false;
    const auto desk = platform::displayBackend().desktopSize();
    if (!desk || desk->width() <= 800)
        return false;
    const int width = desk->width();
    const int height = desk->height();
    if (prompts::MsgBox(offerText(), vbYesNo, QStringLiteral("Change Display Resolution?")) != vbYes)
        return false;
    if (!ChangeScreenResolution(800, 600))
        return false;
    gResolutionChanged = true;
    gOldResolutionX = static_cast<int16_t>(qMin(width, 32767));
    SaveSetting(kApp, kSection, QStringLiteral("resolutionX"), QString::number(width));
    SaveSetting(kApp, kSection, QStringLiteral("resolutionY"), QString::number(height));
    if (!gThemedOS)
        return false;
    prompts::MsgBox(restartText(), vbOKOnly, QStringLiteral("Restart Pagrex"));
    return true;
}

bool ChangeScreenResolution(int width, int height)
{
    switch (platform::displayBackend().setDesktopSize(QSize(width, height))) {
    case platform::DisplayBackend::SwitchResult::Changed: return true;
    case platform::DisplayBackend::SwitchResult::RestartNeeded:
        if (prompts::MsgBox(QStringLiteral("You must restart your computer to apply these changes.") + kCrLf + kCrLf
                                + QStringLiteral("Restart now?"),
                            vbYesNo | vbInformation, QStringLiteral("Screen Resolution Changed"))
            == vbYes) {
            RestartWindows();
            return true;
        }
        return false;
    case platform::DisplayBackend::SwitchResult::Failed: break;
    }
    return false;
}

void RestartWindows()
{
    // The computer is never restarted by this program; the user restarts it.
}

void RestoreDisplayResolution()
{
    const int x = storedNumber(QStringLiteral("resolutionX"));
    const int y = storedNumber(QStringLiteral("resolutionY"));
    if (x <= 800)
        return;
    gResolutionChanged = false;
    if (gShowLessMessage != 1)
        prompts::MsgBox(QStringLiteral("Now change display back"), vbOKOnly, QStringLiteral("Chanage Diplay Back"));
    ChangeScreenResolution(x, y);
    SaveSetting(kApp, kSection, QStringLiteral("resolutionX"), QStringLiteral("0"));
}

void EndProgramAtOnce()
{
    std::fflush(nullptr);
    std::_Exit(0);
}
