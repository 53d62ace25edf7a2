#include "platform/SystemVersion.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace platform {

namespace {
class KernelVersion : public SystemVersion {
public:
    OsVersionInfo query() override
    {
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
};
} // namespace

SystemVersion& SystemVersion::real()
{
    static KernelVersion version;
    return version;
}

} // namespace platform
