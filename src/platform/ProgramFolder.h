#pragma once
#include <QString>

namespace platform {
// The program's folder: PAGREX_HOME when set, else the executable's folder.
QString programFolder();
// The folder that stands for "c:\Pagrex": the home folder + "/Pagrex".
QString defaultBaseDirectory();
// The user's desktop folder (XDG), where "Desktop" settings point.
QString desktopFolder();
} // namespace platform
