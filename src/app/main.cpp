#include "app/Startup.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The web view's sandbox cannot run as root.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The program is an X11 client (hot keys, hook, capture).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    platform::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagrex"));
    QApplication::setOrganizationName(QStringLiteral("Pagrex"));
    platform::closeWindowsOnTerminationSignals();
    if (!Main())
        return 0;
    return app.exec();
}
