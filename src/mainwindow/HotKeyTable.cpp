#include "mainwindow/HotKeyTable.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QDebug>

using namespace platform::hotkeys;

int32_t gHotKeyCount = 0;
WndProc gOldWndProc = nullptr;

uint32_t HotKeyModifierFlag(const QString& modifierPart)
{
    if (modifierPart == QLatin1String("Ctrl-"))
        return MOD_CONTROL;
    if (modifierPart == QLatin1String("Alt-"))
        return MOD_ALT;
    if (modifierPart == QLatin1String("Shift-"))
        return MOD_SHIFT;
    return 0;
}

uint32_t HotKeyVirtualKey(const QString& keyName)
{
    if (keyName.size() == 1) {
        const QChar c = keyName.at(0);
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return c.unicode();
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return c.unicode();
        return 0;
    }
    if (keyName.size() >= 2 && keyName.size() <= 3 && keyName.at(0) == QLatin1Char('F')) {
        bool ok = false;
        const int n = keyName.mid(1).toInt(&ok);
        // "F01" is not a key name.
        if (ok && n >= 1 && n <= 16 && QString::number(n) == keyName.mid(1))
            return 111 + n;
    }
    return 0;
}

std::optional<HotKeyCombination> ParseHotKeyText(const QString& text)
{
    const int dash = text.indexOf(QLatin1Char('-'));
    const QString modifierPart = dash < 0 ? QString() : text.left(dash + 1);
    const QString keyName = dash < 0 ? text : text.mid(dash + 1);
    const uint32_t vk = HotKeyVirtualKey(keyName);
    const uint32_t mod = HotKeyModifierFlag(modifierPart);
    if (vk == 0 || mod == 0)
        return std::nullopt;
    return HotKeyCombination{mod, vk};
}

int32_t AddHotKey(WindowHandle hwnd, uint32_t modifiers, uint32_t vk)
{
    ++gHotKeyCount;
    return RegisterHotKey(hwnd, gHotKeyCount, modifiers, vk);
}

void UnregisterAllHotKeys(WindowHandle hwnd)
{
    for (int32_t id = 1; id <= gHotKeyCount; ++id)
        UnregisterHotKey(hwnd, id);
    gHotKeyCount = 0;
}

bool RegisterHotKeyTexts(WindowHandle hwnd, const std::array<QString, kNumHotKeys>& texts)
{
    try {
        for (int k = 1; k <= kNumHotKeys; ++k) {
            const auto combo = ParseHotKeyText(texts[static_cast<size_t>(k - 1)]);
            if (!combo)
                continue;
            gHotKeyCount = k - 1;
            AddHotKey(hwnd, combo->modifiers, combo->vk); // refused: passed over
        }
        return true;
    } catch (const VbException& e) {
        prompts::MsgBox(QStringLiteral("Hotkey error: ") + e.description() + QLatin1Char(' ')
                            + QString::number(e.number()),
                        vbOKOnly, QStringLiteral("Pagrex"));
    } catch (const std::exception& e) {
        prompts::MsgBox(QStringLiteral("Hotkey error: ") + QString::fromLocal8Bit(e.what()) + QStringLiteral(" 0"),
                        vbOKOnly, QStringLiteral("Pagrex"));
    }
    return false;
}

namespace {
struct RunEveryCommand : HotKeyObserver {
    bool intercept(int) override { return false; }
};

std::function<void(int)>& runner()
{
    static std::function<void(int)> r;
    return r;
}
} // namespace

void SetHotKeyRunner(std::function<void(int id)> r)
{
    runner() = std::move(r);
}

HotKeyObserver& HotKeyObserver::real()
{
    static RunEveryCommand observer;
    return observer;
}

int32_t HotKeyWndProc(WindowHandle hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg != WM_HOTKEY)
        return CallWindowProc(gOldWndProc, hwnd, msg, wParam, lParam);
    static bool busy = false;
    if (busy || QApplication::activeModalWidget() != nullptr)
        return 0;
    busy = true;
    try {
        const int id = static_cast<int>(wParam);
        if (!HotKeyObserver::current().intercept(id) && runner())
            runner()(id);
    } catch (const VbException& e) {
        prompts::MsgBox(e.description() + QLatin1Char(' ') + QString::number(e.number()), vbExclamation);
    } catch (const std::exception& e) {
        prompts::MsgBox(QString::fromLocal8Bit(e.what()), vbExclamation);
    }
    busy = false;
    return 0;
}
