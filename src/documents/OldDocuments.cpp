#include "documents/OldDocuments.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "platform/FileSystem.h"
#include "platform/prompts/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// An empty file, or an HTML page that opens its document and does not close
// it: what a write that died half-way leaves behind.
bool cutShort(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false; // the copy reports it
    const qint64 size = f.size();
    if (size == 0)
        return true;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html"))
        return false;
    const QByteArray head = f.read(4096);
    if (!head.toLower().contains("<html"))
        return false;
    constexpr qint64 kTail = 64;
    if (size > kTail && !f.seek(size - kTail))
        return false;
    const QByteArray tail = size > kTail ? f.read(kTail) : head;
    return !tail.trimmed().toLower().endsWith("</html>");
}

// One wildcard copy: every match goes into the folder, replacing a file of
// the same name unless it is cut short. No match is a failure, as for the
// wildcard copy it stands for.
void copyMatching(const QString& folder, const QString& pattern, const QString& target)
{
    const QStringList names = gFSO.FilesIn(folder, pattern);
    if (names.isEmpty())
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found"));
    for (const QString& n : names) {
        const QString from = FileSystem::BuildPath(folder, n), to = FileSystem::BuildPath(target, n);
        if (gFSO.FileExists(to) && cutShort(from))
            continue; // the saved copy is worth more
        gFSO.CopyFile(from, to, true);
    }
}

// One wildcard deletion; a read-only file is not forced and fails.
void deleteMatching(const QString& folder, const QString& pattern)
{
    const QStringList names = gFSO.FilesIn(folder, pattern);
    if (names.isEmpty())
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found"));
    for (const QString& n : names)
        gFSO.DeleteFile(FileSystem::BuildPath(folder, n), false);
}

} // namespace

bool BackupOldDocuments(const QString& kind)
{
    if (!gFSO.FolderExists(gProjectDir)) {
        prompts::MsgBox(QStringLiteral("The project directory is not exist:\r\n\r\n") + gProjectDir
                        + QStringLiteral("\r\n\r\nYou may changed base directory. if this is true, go to \r\n"
                                         "Admin->Option, change base directory back to old value.\r\n\r\n"
                                         "You may deleted the project directory. Create a new\r\nproject."));
        return false;
    }
    const QString old = FileSystem::BuildPath(gProjectDir, QStringLiteral("oldDocument"));
    try {
        if (!gFSO.FolderExists(old))
            gFSO.CreateFolder(old);
        if (kind == QLatin1String("HTML")) {
            copyMatching(gProjectDir, QStringLiteral("*.htm"), old);
            deleteMatching(gProjectDir, QStringLiteral("*.htm"));
        } else if (kind == QLatin1String("Word")) {
            copyMatching(gProjectDir, QStringLiteral("*.doc"), old);
            deleteMatching(gProjectDir, QStringLiteral("*.doc"));
        } else if (kind == QLatin1String("bmp")) {
            copyMatching(gProjectDir, QStringLiteral("*.bmp"), old);
            deleteMatching(gProjectDir, QStringLiteral("*.bmp"));
        } else if (kind == QLatin1String("All")) {
            // Every file is kept; the pages are then taken out.
            copyMatching(gProjectDir, QStringLiteral("*"), old);
            deleteMatching(gProjectDir, QStringLiteral("*.htm"));
        }
    } catch (const VbException&) {
        return false;
    }
    return true;
}
