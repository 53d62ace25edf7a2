#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& args)
{
    return QProcess::startDetached(program, args);
}

} // namespace platform

bool StartPaintTool(const QString& picturePath)
{
    QString program = qEnvironmentVariable("PAGREX_PAINT_PROGRAM");
    if (program.isEmpty()) {
        for (const char* candidate : {"mspaint.exe", "kolourpaint", "pinta", "mtpaint", "gimp"}) {
            program = QStandardPaths::findExecutable(QLatin1String(candidate));
            if (!program.isEmpty())
                break;
        }
    }
    if (program.isEmpty())
        return false;
    QStringList args;
    if (!picturePath.isEmpty())
        args << picturePath;
    return platform::startProgram(program, args);
}
