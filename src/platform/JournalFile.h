#pragma once
// A file of records that one process holds while it writes them. The hold
// ends with the process, however it ends. An appended record survives the
// process being killed as soon as the append returns, or the file is as it
// was before; one thread of the file's own puts it on the disk meanwhile.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // Appends the bytes whole; on failure the file keeps its old end. The
    // record goes onto the disk in the background, after the data of the
    // given files and then the entries of the given folders, records in the
    // order they were appended.
    bool append(const QByteArray& bytes, const QStringList& filesFirst = {}, const QStringList& foldersFirst = {});
    // Waits until every record appended so far is on the disk; false when
    // one of them could not be put there.
    bool flush();
    // Removes the file while it is still held, then lets it go.
    bool remove();
    // Lets the file go, keeping it; its records are on the disk first.
    void close();

private:
    void syncLoop();
    void stopSyncing();

    int m_fd = -1;
    QString m_path;

    // What the sync thread has still to do, and how far it got. It touches
    // only these paths (the system's names, no shared Qt data) and the
    // file's descriptor.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::thread m_syncer;
    std::vector<std::string> m_files;
    std::vector<std::string> m_folders;
    std::string m_ownFolder; // the folder of a new file, whose entry goes with the first record
    bool m_stop = false;
    bool m_syncFailed = false;
    uint64_t m_appended = 0; // records appended
    uint64_t m_synced = 0;   // records on the disk
};

// Puts what was written to a file, or the entries of a folder, on the disk.
bool SyncToDisk(const QString& path);

// What tells a file from the one that replaces it under the same name (its
// inode, size and modification time in ns), as text; empty when it is gone.
QByteArray FileIdentity(const QString& path);

} // namespace platform
