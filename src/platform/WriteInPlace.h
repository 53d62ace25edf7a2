#pragma once
// Bytes written over a part of an open file, in place: the file keeps its
// inode and size, and its modification time moves on.

#include <QFileDevice>

namespace platform {

// Writes size bytes at offset of the open file and puts them on the disk.
// The modification time afterwards differs from the one before, also when
// the clock has not moved on since (for a file of this process's user).
// False when a write or the sync fails.
bool WriteInPlace(QFileDevice& file, qint64 offset, const char* data, qint64 size);

} // namespace platform
