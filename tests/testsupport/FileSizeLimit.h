#pragma once
// A disk that fills up, for one scope: files of this process cannot grow
// past the given size (writes fail with EFBIG, SIGXFSZ is ignored).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        m_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit low = m_saved;
        low.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &low) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

// Runs write with the disk full (no file may grow past 4 KiB); true when the
// write answered false and the file at path still holds what it held.
template <typename Write>
bool FullDiskWriteFailsKeepingFile(const QString& path, Write&& write)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray before = f.readAll();
    f.close();
    bool ok = true;
    {
        FileSizeLimit limit(4096);
        if (!limit.ok())
            return false;
        ok = write();
    }
    return !ok && f.open(QIODevice::ReadOnly) && f.readAll() == before;
}
