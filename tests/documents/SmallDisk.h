#pragma once
// A small tmpfs mounted on an empty folder for one scope, for a disk that
// fills up. Mounting needs the right to mount (root); ok() tells whether it
// worked, so a test can skip with a message.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

class SmallDisk {
public:
    SmallDisk(const QString& folder, int kib) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_ok = run({"mount", "-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kib), "tmpfs", folder});
    }
    ~SmallDisk()
    {
        if (m_ok)
            run({"umount", "-l", m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return m_ok; }

    // Takes every byte left but the given number with the file at path;
    // true once that is done.
    static bool fill(const QString& path, off_t leave = 0)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(512, 'f');
        off_t size = 0;
        for (ssize_t n; (n = ::write(fd, block.constData(), block.size())) > 0;)
            size += n;
        bool ok = errno == ENOSPC && size >= leave;
        ok = ok && ::ftruncate(fd, size - leave) == 0;
        ::close(fd);
        return ok;
    }

private:
    static bool run(const QStringList& command)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.first(), command.mid(1));
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString m_folder;
    bool m_ok = false;
};
