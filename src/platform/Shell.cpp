#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

bool shellOpen(const QString& pathOrUrl)
{
    if (pathOrUrl.isEmpty())
        return false;
    QUrl url;
    if (QFileInfo::exists(pathOrUrl))
        url = QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    else
        url = QUrl::fromUserInput(pathOrUrl);
    if (!url.isValid())
        return false;
    if (qEnvironmentVariableIsSet("PAGREX_NO_SHELL_OPEN"))
        return true;
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& args)
{
    return QProcess::startDetached(program, args);
}

} // namespace platform
