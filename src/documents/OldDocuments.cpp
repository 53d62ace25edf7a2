#include "documents/OldDocuments.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "platform/FileSystem.h"
#include "platform/prompts/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

// How the pages and the index this program writes begin; they hold
// "</html>" only as their last tag.
constexpr const char* kOwnHeads[] = {
    "<html>\r\n<head>\r\n<title>",
    "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>\r\n<html>\r\n<head>\r\n<title>",
};

// An empty file, or a page of this program's that a write which died
// half-way left: its own head (or a part of it) and no "</html>". Other
// HTML needs no closing tag and is never taken for cut short.
bool cutShort(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false; // the copy reports it
    if (f.size() == 0)
        return true;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html"))
        return false;
    QByteArray data = f.read(4096);
    const bool ownHead = std::any_of(std::begin(kOwnHeads), std::end(kOwnHeads), [&](const char* head) {
        const QByteArray h(head);
        return data.startsWith(h) || h.startsWith(data);
    });
    if (!ownHead)
        return false;
    constexpr qsizetype kTagLength = 7; // "</html>"
    for (;;) {
        if (data.contains("</html>"))
            return false;
        const QByteArray more = f.read(1 << 16);
        if (more.isEmpty())
            return true;
        data = data.right(kTagLength - 1) + more;
    }
}

// One wildcard copy: every match goes into the folder, replacing a file of
// the same name, unless it is cut short and a copy of that name is there.
// No match is a failure, as for the wildcard copy it stands for. Adds the
// names whose copy is now whole in the folder.
void copyMatching(const QString& folder, const QString& pattern, const QString& target, QSet<QString>& copied)
{
    const QStringList names = gFSO.FilesIn(folder, pattern);
    if (names.isEmpty())
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found"));
    for (const QString& n : names) {
        const QString from = FileSystem::BuildPath(folder, n), to = FileSystem::BuildPath(target, n);
        if (gFSO.FileExists(to) && cutShort(from))
            continue; // the saved copy is worth more; this file stays
        gFSO.CopyFile(from, to, true);
        copied.insert(n);
    }
}

// One wildcard deletion of the files saved by the copies; a file without a
// whole copy stays, a read-only file is not forced and fails.
void deleteMatching(const QString& folder, const QString& pattern, const QSet<QString>& copied)
{
    const QStringList names = gFSO.FilesIn(folder, pattern);
    if (names.isEmpty())
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found"));
    for (const QString& n : names)
        if (copied.contains(n))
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
    QSet<QString> copied;
    try {
        if (!gFSO.FolderExists(old))
            gFSO.CreateFolder(old);
        if (kind == QLatin1String("HTML")) {
            copyMatching(gProjectDir, QStringLiteral("*.htm"), old, copied);
            deleteMatching(gProjectDir, QStringLiteral("*.htm"), copied);
        } else if (kind == QLatin1String("Word")) {
            copyMatching(gProjectDir, QStringLiteral("*.doc"), old, copied);
            deleteMatching(gProjectDir, QStringLiteral("*.doc"), copied);
        } else if (kind == QLatin1String("bmp")) {
            copyMatching(gProjectDir, QStringLiteral("*.bmp"), old, copied);
            deleteMatching(gProjectDir, QStringLiteral("*.bmp"), copied);
        } else if (kind == QLatin1String("All")) {
            // Every file is kept; the pages are then taken out.
            copyMatching(gProjectDir, QStringLiteral("*"), old, copied);
            deleteMatching(gProjectDir, QStringLiteral("*.htm"), copied);
        }
    } catch (const VbException&) {
        return false;
    }
    return true;
}
