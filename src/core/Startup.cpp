#include "core/Startup.h"

#include "core/AppState.h"
#include "platform/ProgramFolder.h"

#include <QMainWindow>

void InitApplicationPaths()
{
    gMainCaption = QStringLiteral("Pagrex");
    const QString folder = platform::programFolder();
    gIniFile = folder + QStringLiteral("/options.ini");
    gHelpFile = folder + QStringLiteral("/help");
    gDbFile = folder + QStringLiteral("/Pagrex.db");
    gConnectString = QStringLiteral("Data Source=") + gDbFile;
}

bool Main()
{
    InitApplicationPaths();
    auto* w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(gMainCaption);
    w->resize(800, 600);
    w->show();
    return true;
}
