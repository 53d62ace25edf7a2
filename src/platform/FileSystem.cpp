#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

FileSystem gFSO;

VbError fileErrorFromErrno(int err, const QString& path)
{
    switch (err) {
    case ENOENT: return {vberr::FileNotFound, QStringLiteral("File not found: ") + path};
    case ENOTDIR: return {vberr::PathNotFound, QStringLiteral("Path not found: ") + path};
    case EACCES:
    case EPERM:
    case EROFS: return {vberr::PermissionDenied, QStringLiteral("Permission denied: ") + path};
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {vberr::DiskFull, QStringLiteral("Disk full")};
    case EEXIST: return {58, QStringLiteral("File already exists: ") + path};
    default: return {vberr::PathFileAccess, QStringLiteral("Path/File access error: ") + path};
    }
}

namespace {
[[noreturn]] void throwErrno(const QString& path)
{
    throw VbException(fileErrorFromErrno(errno, path));
}
QByteArray native(const QString& p)
{
    return QFile::encodeName(p);
}
} // namespace

bool FileSystem::FolderExists(const QString& path) const
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(path);
    return fi.exists() && fi.isDir();
}

bool FileSystem::FileExists(const QString& path) const
{
    if (path.isEmpty())
        return false;
    QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

void FileSystem::CreateFolder(const QString& path) const
{
    if (FolderExists(path))
        throw VbException(58, QStringLiteral("File already exists: ") + path);
    if (::mkdir(native(path).constData(), 0777) != 0) {
        if (errno == ENOENT)
            throw VbException(vberr::PathNotFound, QStringLiteral("Path not found: ") + path);
        throwErrno(path);
    }
}

void FileSystem::CopyFile(const QString& src, const QString& dst, bool overwrite) const
{
    if (!FileExists(src))
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found: ") + src);
    if (FileExists(dst)) {
        if (!overwrite)
            throw VbException(58, QStringLiteral("File already exists: ") + dst);
        if (QFileInfo(dst).canonicalFilePath() == QFileInfo(src).canonicalFilePath())
            return;
    }
    // QSaveFile writes a temporary file beside dst and renames it at the end,
    // so a failed copy never destroys dst.
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied: ") + src);
    QSaveFile out(dst);
    if (!out.open(QIODevice::WriteOnly)) {
        if (!QFileInfo(QFileInfo(dst).absolutePath()).isDir())
            throw VbException(vberr::PathNotFound, QStringLiteral("Path not found: ") + dst);
        throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied: ") + dst);
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) // not at the end, yet nothing read: a read error
            throw VbException(vberr::PathFileAccess, QStringLiteral("Path/File access error: ") + src);
        if (out.write(chunk) != chunk.size())
            throw VbException(vberr::DiskFull, QStringLiteral("Disk full"));
    }
    // commit() does not see a short write of buffered data: flush() does.
    if (!out.flush() || !out.commit())
        throw VbException(vberr::DiskFull, QStringLiteral("Disk full"));
}

void FileSystem::MoveFile(const QString& src, const QString& dst) const
{
    if (!FileExists(src))
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found: ") + src);
    if (QFileInfo::exists(dst))
        throw VbException(58, QStringLiteral("File already exists: ") + dst);
    if (::rename(native(src).constData(), native(dst).constData()) == 0)
        return;
    if (errno == EXDEV) {
        CopyFile(src, dst, false);
        if (::unlink(native(src).constData()) != 0)
            throwErrno(src);
        return;
    }
    throwErrno(dst);
}

void FileSystem::MoveFolder(const QString& src, const QString& dst) const
{
    if (!FolderExists(src))
        throw VbException(vberr::PathNotFound, QStringLiteral("Path not found: ") + src);
    if (QFileInfo::exists(dst))
        throw VbException(58, QStringLiteral("File already exists: ") + dst);
    if (::rename(native(src).constData(), native(dst).constData()) != 0)
        throwErrno(dst);
}

void FileSystem::DeleteFile(const QString& path, bool force) const
{
    if (!FileExists(path))
        throw VbException(vberr::FileNotFound, QStringLiteral("File not found: ") + path);
    if (!force && IsReadOnly(path))
        throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied: ") + path);
    if (::unlink(native(path).constData()) != 0)
        throwErrno(path);
}

QStringList FileSystem::FilesIn(const QString& folder, const QString& pattern) const
{
    QDir d(folder);
    return d.entryList(QStringList{pattern}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

void FileSystem::SetNormalAttributes(const QString& path) const
{
    QFile f(path);
    if (!f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser))
        throw VbException(vberr::PermissionDenied, QStringLiteral("Permission denied: ") + path);
}

bool FileSystem::IsReadOnly(const QString& path) const
{
    QFileInfo fi(path);
    return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

QString FileSystem::GetParentFolderName(const QString& path)
{
    return QFileInfo(path).path();
}

QString FileSystem::GetFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString FileSystem::BuildPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}
