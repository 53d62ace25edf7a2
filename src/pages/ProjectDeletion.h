#pragma once
// Project deletion: a deleted project's folder (or the whole base
// directory) is moved to a new name with "_del_" and a time stamp, never
// removed.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ProjectDeletion {

// The time stamp's time: platform::Clock's local time.
QDateTime CurrentTime();

// folder + "_del_" + "mmmddhhmmss" (month abbreviated as the locale writes
// it, then day, hour (24-hour clock), minutes and seconds in two digits).
QString DeletedFolderName(const QString& folder, const QDateTime& when, const QLocale& locale = QLocale::system());

// True when moving the folder would take the base directory or the
// program's folder with it (the folder is one of them or holds one):
// such a folder is never moved for a single project. Paths are compared
// with symbolic links resolved.
bool HoldsProgramFolders(const QString& folder);
// True when the folder is the program's folder or holds it.
bool HoldsProgramFolder(const QString& folder);

// Moves the folder to the new name; true when the folder is under the new
// name afterwards. A new name that is already taken fails. Never throws.
bool RenameFolder(const QString& from, const QString& to);

// The rename-failure message.
QString RenameFailedText(const QString& from, const QString& to);

// What Delete All tells when the rows went and the base directory stayed
// where it is, as it holds the program's own folder.
QString BaseKeptText(const QString& base);

} // namespace ProjectDeletion
