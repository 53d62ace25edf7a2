#include "platform/JournalFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
void syncFolderOf(const QString& path)
{
    SyncToDisk(QFileInfo(path).absolutePath());
}
} // namespace

JournalFile::~JournalFile()
{
    close();
}

bool JournalFile::create(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    m_fd = fd;
    m_path = path;
    syncFolderOf(path);
    return true;
}

bool JournalFile::take(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // A file its holder removed before letting it go is no longer there.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

QByteArray JournalFile::readAll() const
{
    QByteArray out;
    if (m_fd < 0)
        return out;
    char buf[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(m_fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, n);
        at += n;
    }
    return out;
}

bool JournalFile::append(const QByteArray& bytes)
{
    if (m_fd < 0)
        return false;
    const off_t end = ::lseek(m_fd, 0, SEEK_END);
    if (end < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), end + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    if (done == bytes.size() && ::fdatasync(m_fd) == 0)
        return true;
    // No torn record stays to run into the next one.
    while (::ftruncate(m_fd, end) != 0 && errno == EINTR) {}
    return false;
}

bool JournalFile::remove()
{
    if (m_fd < 0)
        return false;
    const bool ok = ::unlink(QFile::encodeName(m_path).constData()) == 0;
    if (ok)
        syncFolderOf(m_path);
    close();
    return ok;
}

void JournalFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool SyncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace platform
