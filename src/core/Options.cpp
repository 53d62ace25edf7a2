#include "core/Options.h"

#include "core/AppState.h"
#include "platform/IniFile.h"

void LoadOptions()
{
    const IniFile ini(gIniFile);
    for (const OptionEntry& e : OptionTable())
        ReadOption(ini, e);
}
