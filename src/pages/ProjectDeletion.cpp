#include "pages/ProjectDeletion.h"

#include "core/AppState.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace ProjectDeletion {

std::function<QDateTime()> Now;

QDateTime CurrentTime()
{
    return Now ? Now() : QDateTime::currentDateTime();
}

QString DeletedFolderName(const QString& folder, const QDateTime& when, const QLocale& locale)
{
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("_del_") + locale.toString(when.date(), QStringLiteral("MMMdd"))
           + when.time().toString(QStringLiteral("HHmmss"));
}

bool HoldsProgramFolders(const QString& folder)
{
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (const QString& kept : {gBaseDirectory, platform::programFolder()}) {
        if (kept.isEmpty())
            continue;
        const QString k = QDir::cleanPath(QFileInfo(kept).absoluteFilePath());
        if (k == f || k.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool RenameFolder(const QString& from, const QString& to)
{
    try {
        gFSO.MoveFolder(from, to);
    } catch (const std::exception&) {
    } catch (...) {
    }
    return gFSO.FolderExists(to);
}

QString RenameFailedText(const QString& from, const QString& to)
{
    return QStringLiteral("Rename file directory ") + QStringLiteral("\r\n") + from + QStringLiteral(" to ")
           + QStringLiteral("\r\n") + to + QStringLiteral(" failed.") + QStringLiteral("\r\n")
           + QStringLiteral("Some applications may be using that directory.") + QStringLiteral("\r\n")
           + QStringLiteral("You can do it later using Window Explorer.");
}

}  // namespace ProjectDeletion
