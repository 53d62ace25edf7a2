#pragma once
// Saves a project's previous documents before new ones are written: the
// files of one kind go from gProjectDir into gProjectDir/oldDocument. A file
// leaves gProjectDir only once its copy there is whole. A file there is not
// replaced by an empty one or by a page of this program's cut short; such a
// file stays in gProjectDir.

#include <QString>

// kind: "HTML" (*.htm), "Word" (*.doc), "bmp" (*.bmp), "All" (every file
// copied, then *.htm moved); any other kind does nothing and answers True.
// False when the project folder is missing (with a message) or a file
// operation failed, a pattern matching no file included (quietly).
bool BackupOldDocuments(const QString& kind);
