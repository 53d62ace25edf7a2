#include "mainwindow/MainWindowCapture.h"

#include "capture/MultiScreenCapture.h"
#include "capture/SingleShots.h"
#include "mainwindow/MainWindowServices.h"
#include "mainwindow/frmMain.h"

MultiScreenCapture& CaptureOf(frmMain* window)
{
    const QString name = QStringLiteral("multiScreenCapture");
    if (auto* c = window->findChild<MultiScreenCapture*>(name, Qt::FindDirectChildrenOnly))
        return *c;
    auto* c = new MultiScreenCapture(&window->services(), window);
    c->setObjectName(name);
    return *c;
}

SingleShots& SingleShotsOf(frmMain* window)
{
    const QString name = QStringLiteral("singleShots");
    if (auto* s = window->findChild<SingleShots*>(name, Qt::FindDirectChildrenOnly))
        return *s;
    auto* s = new SingleShots(window->services(), window->m_ActiveShotPending, window->m_DesktopShotPending,
                              window->m_SavePath, window);
    s->setObjectName(name);
    return *s;
}
