#pragma once
// The file-system object of the program: folder and file tests, creation,
// copies and moves. Failures throw VbException with the Windows number.

#include "base/VbError.h"

#include <QString>
#include <QStringList>

class FileSystem {
public:
    bool FolderExists(const QString& path) const;
    bool FileExists(const QString& path) const;
    void CreateFolder(const QString& path) const; // parent must exist
    void CopyFile(const QString& src, const QString& dst, bool overwrite = true) const;
    void MoveFile(const QString& src, const QString& dst) const;
    void MoveFolder(const QString& src, const QString& dst) const;
    void DeleteFile(const QString& path, bool force = false) const;
    // Files (names only) of a folder matching a wildcard pattern, in name order.
    QStringList FilesIn(const QString& folder, const QString& pattern = QStringLiteral("*")) const;
    // Clear read-only (and make the file normal).
    void SetNormalAttributes(const QString& path) const;
    bool IsReadOnly(const QString& path) const;
    static QString GetParentFolderName(const QString& path);
    static QString GetFileName(const QString& path);
    static QString BuildPath(const QString& folder, const QString& name);
};

extern FileSystem gFSO;

// Map the last errno to a Windows error (53, 61, 70, 75, 76).
VbError fileErrorFromErrno(int err, const QString& path);
