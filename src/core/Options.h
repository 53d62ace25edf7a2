#pragma once
// The options of options.ini: sections, the loader and its conversions.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

constexpr const char* kSectionOptions = "Options";
constexpr const char* kSectionHotKeys = "HotKeys";

// The key of one style row's field: kind ("HTML" or "Word") + the row's
// name + field, e.g. "HTMLTitleFontSize".
QString StyleKey(const char* kind, int row, const char* field);

// Reads every key of both sections of gIniFile into the option variables.
void LoadOptions();

// Conversions of the loader: a value that is not a 16-bit decimal number,
// or not a truth value, gives nullopt (the key keeps its default).
std::optional<int16_t> ParseInt16(const QString& text);
std::optional<bool> ParseTruth(const QString& text);

// The shot size nearest to a percentage: 100, 90, 80 or 70.
int16_t NearestBigPicSize(int percent);
// False for a file name prefix that could leave the project folder: one
// holding a path separator, "..", or a control character.
bool IsSafeFileNamePrefix(const QString& prefix);
