#pragma once
// What a capture took, kept on disk shot by shot until Step 2 has made its
// pages: one journal file per capture in the program folder's
// "CaptureJournal" folder, one record a line. A record is whole or it is
// not read (each line carries the digest of its text); the capture's copy
// of the program holds the file while the capture runs.

#include "capture/ShotTable.h"
#include "platform/JournalFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class ShotJournal {
public:
    struct Shot {
        int32_t row = 0;        // row of the shot table
        int32_t page = 0;       // page number of its row
        QString folder;         // the folder the capture wrote to (the row's ProjectDirectory)
        ShotTable::Row columns; // the shot table's row, before its marks are drawn
        QByteArray identity;    // the shot file's identity before its marks (platform::FileIdentity)
        bool operator==(const Shot&) const = default;
    };

    // The folder of the journals.
    static QString Folder();

    // Keeps one shot; the capture's journal is made at its first shot. The
    // record outlives the program at once; it goes onto the disk in the
    // background, after the shot file and its folder's entry.
    // False when the record could not be written.
    bool Record(const Shot& shot);
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.path(); }
    // Step 2 has made every page: the journal goes.
    void Remove();
    // Lets the journal go and keeps it, for the next start to finish.
    void Close() { m_file.close(); }

    // One record as its line, and the whole records of a journal's bytes in
    // their order (a torn or damaged line is left out).
    static QByteArray Encode(const Shot& shot);
    static QList<Shot> Decode(const QByteArray& bytes);

private:
    platform::JournalFile m_file;
};
