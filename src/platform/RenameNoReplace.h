#pragma once
// Gives a file a new name only where that name is free: an existing file is
// never replaced, also when another program takes the name at the same time.

#include <QString>

namespace platform {

enum class RenameResult { Done, NameTaken, Failed };

RenameResult RenameNoReplace(const QString& from, const QString& to);

} // namespace platform
