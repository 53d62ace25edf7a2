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
// Sets the entry's variable to its reset value, if it has one.
void ResetOption(const OptionEntry& entry);
