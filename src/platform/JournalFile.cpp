#include "platform/JournalFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The data of a file, or the entries of a folder, on the disk; a file that
// is gone by now has nothing to keep.
bool syncName(const std::string& name, bool entries)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return !entries && errno == ENOENT;
    const bool ok = (entries ? ::fsync(fd) : ::fdatasync(fd)) == 0;
    ::close(fd);
    return ok;
}

void addNames(std::vector<std::string>& to, const QStringList& paths)
{
    for (const QString& p : paths)
        to.push_back(QFile::encodeName(p).toStdString());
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
    // The new entry goes onto the disk with the first record.
    m_ownFolder = QFile::encodeName(QFileInfo(path).absolutePath()).toStdString();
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

bool JournalFile::append(const QByteArray& bytes, const QStringList& filesFirst, const QStringList& foldersFirst)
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
    if (done != bytes.size()) {
        // No torn record stays to run into the next one.
        while (::ftruncate(m_fd, end) != 0 && errno == EINTR) {}
        return false;
    }
    {
        const std::lock_guard hold(m_lock);
        addNames(m_files, filesFirst);
        addNames(m_folders, foldersFirst);
        ++m_appended;
        if (!m_syncer.joinable()) {
            m_stop = false;
            m_syncer = std::thread([this] { syncLoop(); });
        }
    }
    m_wake.notify_one();
    return true;
}

// Everything appended since its last round, in one round: the files' data,
// the folders' entries, then the records, then the file's own entry.
void JournalFile::syncLoop()
{
    // Signals are the main thread's to take.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);

    std::unique_lock hold(m_lock);
    for (;;) {
        m_wake.wait(hold, [this] { return m_stop || m_synced != m_appended; });
        if (m_synced == m_appended)
            return;
        const uint64_t upTo = m_appended;
        const std::vector<std::string> files = std::exchange(m_files, {});
        const std::vector<std::string> folders = std::exchange(m_folders, {});
        const std::string own = std::exchange(m_ownFolder, {});
        const int fd = m_fd;
        hold.unlock();

        // A name given twice (the same folder for every shot) is synced once.
        bool ok = true;
        for (const std::vector<std::string>* names : {&files, &folders})
            for (auto n = names->begin(); n != names->end(); ++n)
                if (std::find(names->begin(), n, *n) == n)
                    ok = syncName(*n, names == &folders) && ok;
        ok = ::fdatasync(fd) == 0 && ok;
        if (!own.empty())
            ok = syncName(own, true) && ok;

        hold.lock();
        m_synced = upTo;
        m_syncFailed = m_syncFailed || !ok;
        m_done.notify_all();
    }
}

bool JournalFile::flush()
{
    std::unique_lock hold(m_lock);
    m_done.wait(hold, [this] { return m_synced == m_appended; });
    return !m_syncFailed;
}

void JournalFile::stopSyncing()
{
    if (!m_syncer.joinable())
        return;
    {
        const std::lock_guard hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_one();
    m_syncer.join();
}

bool JournalFile::remove()
{
    if (m_fd < 0)
        return false;
    stopSyncing();
    const bool ok = ::unlink(QFile::encodeName(m_path).constData()) == 0;
    if (ok)
        SyncToDisk(QFileInfo(m_path).absolutePath());
    close();
    return ok;
}

void JournalFile::close()
{
    stopSyncing();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_files.clear();
    m_folders.clear();
    m_ownFolder.clear();
    m_syncFailed = false;
    m_appended = m_synced = 0;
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

// The device is left out: its number may change from one start of the
// machine to the next, the file's inode and times do not.
QByteArray FileIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qulonglong(st.st_ino)) + ':' + QByteArray::number(qlonglong(st.st_size)) + ':'
           + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)).rightJustified(9, '0');
}

} // namespace platform
