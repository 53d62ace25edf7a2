#pragma once
// Every key of options.ini in one table: its section, the variable it fills,
// its default when the file lacks it, and its value after a reset. The
// loader, Save and Reset all read this table.

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class IniFile;

constexpr const char* kSectionOptions = "Options";
constexpr const char* kSectionHotKeys = "HotKeys";

// The key of one style row's field: kind ("HTML" or "Word") + the row's
// name + field, e.g. "HTMLTitleFontSize".
QString StyleKey(const char* kind, int row, const char* field);

// Conversions of the loader: a value that is not a 16-bit decimal number,
// or not a truth value, gives nullopt (the key keeps its default).
std::optional<int16_t> ParseInt16(const QString& text);
std::optional<bool> ParseTruth(const QString& text);

// The shot size nearest to a percentage: 100, 90, 80 or 70.
int16_t NearestBigPicSize(int percent);
// False for a file name prefix that cannot be part of a file name in the
// project folder: one holding a path separator or a control character, or
// exactly "." or "..".
bool IsSafeFileNamePrefix(const QString& prefix);

// What the loader does to a value it has read.
enum class OptionCheck {
    None,
    NotBlank,    // a blank value gives the default
    SafePrefix,  // a prefix that could leave the project folder gives the default
    PicSizeStep, // the nearest shot size
    Choice,      // a number outside first..last gives the default
};

struct OptionEntry {
    const char* section;
    QString key;
    std::variant<int16_t*, bool*, QString*> variable;
    QString loadDefault;               // as it would stand in the file
    std::optional<QString> resetValue; // none: Reset leaves the key alone
    // The key's place among the keys Save and Reset write (new keys go to the
    // end of their section, so this is the order of a new file); -1: not written.
    int saveRank = -1;
    int resetRank = -1;
    OptionCheck check = OptionCheck::None;
    bool styleKey = false; // one of the HTML and Word style rows' keys
    // The values of a Choice: first to last.
    int16_t first = 0;
    int16_t last = 0;
};

// Every entry, in load order.
std::vector<OptionEntry> OptionTable();
// The entries written by Save (&OptionEntry::saveRank) or Reset
// (&OptionEntry::resetRank), in the order they are written.
std::vector<OptionEntry> WriteOrder(int OptionEntry::*rank);

// Sets the entry's variable from the file, with its default and check.
void ReadOption(const IniFile& ini, const OptionEntry& entry);
// Writes the entry's variable to the file.
void WriteOption(IniFile& ini, const OptionEntry& entry);
// Writes the variable of the entry with that key (its section's, any case)
// to the file at once, as WriteIni does; false when the table has no such
// key or the file could not be written.
bool SaveOption(const QString& file, const QString& key);
// Sets the entry's variable to its reset value, if it has one.
void ResetOption(const OptionEntry& entry);
