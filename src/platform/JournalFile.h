#pragma once
// A file of records that one process holds while it writes them. The hold
// ends with the process, however it ends; an appended record is on the disk
// when the append returns, or the file is as it was before.

#include <QByteArray>
#include <QString>

namespace platform {

class JournalFile {
public:
    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Makes a new file (never an existing one) and holds it.
    bool create(const QString& path);
    // Holds an existing file; false when it is gone or another process holds it.
    bool take(const QString& path);
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    QByteArray readAll() const;
    // Appends the bytes whole; on failure the file keeps its old end.
    bool append(const QByteArray& bytes);
    // Removes the file while it is still held, then lets it go.
    bool remove();
    // Lets the file go, keeping it.
    void close();

private:
    int m_fd = -1;
    QString m_path;
};

// Puts what was written to a file, or the entries of a folder, on the disk.
bool SyncToDisk(const QString& path);

} // namespace platform
