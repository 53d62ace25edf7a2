#pragma once
// The options of options.ini: the loader. The keys, their sections and the
// conversions of their values are those of the option table.

#include "core/OptionTable.h"

// Reads every key of both sections of gIniFile into the option variables.
void LoadOptions();
