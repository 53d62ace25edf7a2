#include "pages/ProjectDeletion.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace ProjectDeletion {

QDateTime CurrentTime()
{
    return platform::Clock::current().now();
}

QString DeletedFolderName(const QString& folder, const QDateTime& when, const QLocale& locale)
{
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("_del_") + locale.toString(when.date(), QStringLiteral("MMMdd"))
           + when.time().toString(QStringLiteral("HHmmss"));
}

namespace {
// The path with symbolic links resolved where it exists; cleaned otherwise.
QString realPath(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

bool isOrHolds(const QString& folder, const QString& kept)
{
    if (kept.isEmpty())
        return false;
    const QString f = realPath(folder);
    const QString k = realPath(kept);
    return k == f || k.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}
} // namespace

bool HoldsProgramFolder(const QString& folder)
{
    return isOrHolds(folder, platform::programFolder());
}

bool HoldsProgramFolders(const QString& folder)
{
    return isOrHolds(folder, gBaseDirectory) || HoldsProgramFolder(folder);
}

bool RenameFolder(const QString& from, const QString& to)
{
    // A name already taken is a failure: nothing is moved onto it.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return false;
    try {
        gFSO.MoveFolder(from, to);
    } catch (...) {
        WarnCaught("ProjectDeletion: moving the project folder");
    }
    return gFSO.FolderExists(to) && !gFSO.FolderExists(from);
}

QString RenameFailedText(const QString& from, const QString& to)
{
    return QStringLiteral("Rename file directory ") + QStringLiteral("\r\n") + from + QStringLiteral(" to ")
           + QStringLiteral("\r\n") + to + QStringLiteral(" failed.") + QStringLiteral("\r\n")
           + QStringLiteral("Some applications may be using that directory.") + QStringLiteral("\r\n")
           + QStringLiteral("You can do it later using Window Explorer.");
}

QString BaseKeptText(const QString& base)
{
    return QStringLiteral("All projects were deleted from the database.") + QStringLiteral("\r\n")
           + QStringLiteral("The base directory ") + QStringLiteral("\r\n") + base + QStringLiteral("\r\n")
           + QStringLiteral("was left in place, because it holds the program's own folder.");
}

} // namespace ProjectDeletion
