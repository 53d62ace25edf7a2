#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

QString programFolder()
{
    const QString home = qEnvironmentVariable("PAGREX_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString defaultBaseDirectory()
{
    return QDir::homePath() + QStringLiteral("/Pagrex");
}

QString desktopFolder()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (d.isEmpty())
        d = QDir::homePath() + QStringLiteral("/Desktop");
    return d;
}

} // namespace platform
