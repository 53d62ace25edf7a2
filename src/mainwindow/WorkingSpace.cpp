#include "mainwindow/WorkingSpace.h"

#include "core/AppState.h"
#include "core/TabForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/frmBrowser.h"
#include "platform/help/HtmlHelp.h"
#include "platform/registry/Settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QString gCurrentUser;

namespace {

const QString kApp = QStringLiteral("Pagrex");
const QString kSettings = QStringLiteral("Settings");
const QString kWorkingSpace = QStringLiteral("WorkingSpace");

// A stored number of twips; the default when missing or not a number.
int readTwips(const QString& key, int defaultTwips)
{
    bool ok = false;
    const double v = registry::GetSetting(kApp, kSettings, key, QString::number(defaultTwips)).trimmed().toDouble(&ok);
    if (!ok || v < -1e6 || v > 1e6)
        return defaultTwips;
    return static_cast<int>(v);
}

} // namespace

namespace workingspace {

void RestoreWindowPlacement(QWidget* w)
{
    // A place or size outside the desktop (a hand-edited value) takes its
    // default.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->virtualGeometry() : QRect();
    auto within = [](int twips, int defaultTwips, int from, int to) {
        const int p = TwipsToPixelsTruncated(twips);
        return p >= from && p <= to ? twips : defaultTwips;
    };
    int left = readTwips(QStringLiteral("MainLeft"), 1000);
    int top = readTwips(QStringLiteral("MainTop"), 1000);
    int width = readTwips(QStringLiteral("MainWidth"), gChildWidth);
    int height = readTwips(QStringLiteral("MainHeight"), gChildHeight);
    if (desk.isValid()) {
        left = within(left, 1000, desk.left(), desk.right());
        top = within(top, 1000, desk.top(), desk.bottom());
        width = within(width, gChildWidth, 0, desk.width());
        height = within(height, gChildHeight, 0, desk.height());
    }
    w->move(TwipsToPixelsTruncated(left), TwipsToPixelsTruncated(top));
    w->resize(TwipsToPixelsTruncated(width), w->height());
    w->resize(w->width(), TwipsToPixelsTruncated(height));
}

void SaveWindowPlacement(QWidget* w)
{
    if (w->isMinimized())
        return;
    registry::SaveSetting(kApp, kSettings, QStringLiteral("MainLeft"), QString::number(PixelsToTwips(w->x())));
    registry::SaveSetting(kApp, kSettings, QStringLiteral("MainTop"), QString::number(PixelsToTwips(w->y())));
    registry::SaveSetting(kApp, kSettings, QStringLiteral("MainWidth"), QString::number(PixelsToTwips(w->width())));
    registry::SaveSetting(kApp, kSettings, QStringLiteral("MainHeight"), QString::number(PixelsToTwips(w->height())));
}

QStringList LoadedWindowCaptions(const QList<TabForm*>& tabPages)
{
    // Tab windows in the order they were added, then other visible windows.
    QList<TabForm*> tabs = tabPages;
    QStringList others;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* t = qobject_cast<TabForm*>(w)) {
            if (!tabs.contains(t))
                tabs.append(t);
            continue;
        }
        if (platform::help::IsHelpWindow(w))
            continue; // the help system's window is no form of ours
        if (w->inherits("QSystemTrayIconSys"))
            continue; // nor is the tray icon's
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            others.append(w->windowTitle());
    }
    std::stable_sort(tabs.begin(), tabs.end(), [](TabForm* a, TabForm* b) { return a->formID < b->formID; });
    QStringList captions;
    for (TabForm* t : tabs)
        captions.append(t->windowTitle());
    others.sort();
    captions += others;
    captions.removeAll(gMainCaption);
    return captions;
}

void SaveWorkingSpace(const QStringList& captions)
{
    int n = 1;
    for (const QString& caption : captions) {
        if (caption == gMainCaption)
            continue;
        const bool keep = caption.startsWith(u'<') || caption.startsWith(u'>');
        registry::SaveSetting(kApp, kWorkingSpace, QStringLiteral("form") + QString::number(n),
                              keep ? caption : caption + QStringLiteral("-"));
        ++n;
    }
    registry::SaveSetting(kApp, kWorkingSpace, QStringLiteral("count"), QString::number(n - 1));
    registry::SaveSetting(kApp, kWorkingSpace, QStringLiteral("currentUser"), gCurrentUser);
}

void RestoreWorkingSpace(const AddTabFn& addTab)
{
    if (gCurrentUser.isEmpty())
        gCurrentUser =
            registry::GetSetting(kApp, kWorkingSpace, QStringLiteral("currentUser"), QStringLiteral("Administrator"))
                .trimmed();
    QString countText = registry::GetSetting(kApp, kWorkingSpace, QStringLiteral("count"), QStringLiteral("0"));
    countText.remove(u' ');
    bool ok = false;
    // A count that is not a 16-bit number counts as no entry.
    const int count = countText.toShort(&ok);
    if (!ok)
        return;
    for (int i = 1; i <= count; ++i) {
        const QString entry =
            registry::GetSetting(kApp, kWorkingSpace, QStringLiteral("form") + QString::number(i), QString());
        if (entry == gMainCaption || entry == gMainCaption + QStringLiteral("-"))
            continue;
        if (!entry.startsWith(u'<'))
            continue;
        gBrowserURL = entry.mid(1);
        auto* form = new frmBrowser;
        addTab(form, QStringLiteral("Browser"));
        form->show();
    }
}

} // namespace workingspace
