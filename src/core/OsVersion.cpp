#include "core/OsVersion.h"

OsVersionInfo QueryOsVersion()
{
    return platform::SystemVersion::current().query();
}

bool IsThemedVersion(const OsVersionInfo& v)
{
    return v.ok && v.ntFamily && v.major >= 5 && v.minor >= 1;
}

bool IsThemedOS()
{
    return IsThemedVersion(QueryOsVersion());
}
