#include "core/OsVersion.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace {
std::function<OsVersionInfo()>& source()
{
    static std::function<OsVersionInfo()> s;
    return s;
}
} // namespace

OsVersionInfo QueryOsVersion()
{
    if (source())
        return source()();
    OsVersionInfo v;
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto m = re.match(QSysInfo::kernelVersion());
    if (m.hasMatch()) {
        v.ok = true;
        v.major = m.captured(1).toUInt();
        v.minor = m.captured(2).toUInt();
    }
    return v;
}

void SetOsVersionSource(std::function<OsVersionInfo()> s)
{
    source() = std::move(s);
}

bool IsThemedVersion(const OsVersionInfo& v)
{
    return v.ok && v.ntFamily && v.major >= 5 && v.minor >= 1;
}

bool IsThemedOS()
{
    return IsThemedVersion(QueryOsVersion());
}
