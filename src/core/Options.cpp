#include "core/Options.h"

#include "core/AppState.h"
#include "core/OptionTable.h"
#include "core/SharedRoutines.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cmath>

std::optional<int16_t> ParseInt16(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int16_t>(v);
}

std::optional<bool> ParseTruth(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return d != 0.0;
    return std::nullopt;
}

int16_t NearestBigPicSize(int percent)
{
    const int steps = static_cast<int>(std::clamp(std::nearbyint((100.0 - percent) / 10.0), 0.0, 3.0));
    return static_cast<int16_t>(100 - 10 * steps);
}

bool IsSafeFileNamePrefix(const QString& prefix)
{
    return !prefix.contains(QLatin1String("..")) && !HasPathOrControlChar(prefix);
}

QString StyleKey(const char* kind, int row, const char* field)
{
    return QLatin1String(kind) + QLatin1String(kStyleRowNames[row]) + QLatin1String(field);
}

void LoadOptions()
{
    const IniFile ini(gIniFile);
    for (const OptionEntry& e : OptionTable())
        ReadOption(ini, e);
}
