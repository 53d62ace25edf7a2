#pragma once
// Copying a database file to a new name, never over an existing file.

#include <QString>

namespace DatabaseBackup {

enum class Result { Copied, SourceMissing, TargetExists, Failed };

// Copies source to destination unless the source is missing or the
// destination exists; Copied only when the destination exists afterwards.
Result CopyDatabase(const QString& source, const QString& destination);

} // namespace DatabaseBackup
