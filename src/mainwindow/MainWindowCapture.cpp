#include "mainwindow/MainWindowCapture.h"

#include "capture/MultiScreenCapture.h"
#include "capture/SingleShots.h"

MultiScreenCapture& CaptureOf(QObject& window, IMainWindow& services)
{
    const QString name = QStringLiteral("multiScreenCapture");
    if (auto* c = window.findChild<MultiScreenCapture*>(name, Qt::FindDirectChildrenOnly))
        return *c;
    auto* c = new MultiScreenCapture(&services, &window);
    c->setObjectName(name);
    return *c;
}

SingleShots& SingleShotsOf(QObject& window, IMainWindow& services, bool& activeShotPending, bool& desktopShotPending,
                           QString& savePath)
{
    const QString name = QStringLiteral("singleShots");
    if (auto* s = window.findChild<SingleShots*>(name, Qt::FindDirectChildrenOnly))
        return *s;
    auto* s = new SingleShots(services, activeShotPending, desktopShotPending, savePath, &window);
    s->setObjectName(name);
    return *s;
}
