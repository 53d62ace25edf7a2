#include "platform/RenameNoReplace.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

RenameResult RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return RenameResult::Done;
    if (errno == EEXIST)
        return RenameResult::NameTaken;
    if (errno != EINVAL && errno != ENOSYS)
        return RenameResult::Failed;
    // A file system without the flag: a hard link fails on a taken name too.
    if (::link(src.constData(), dst.constData()) != 0)
        return errno == EEXIST ? RenameResult::NameTaken : RenameResult::Failed;
    ::unlink(src.constData());
    return RenameResult::Done;
}

} // namespace platform
