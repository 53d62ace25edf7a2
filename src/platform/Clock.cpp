#include "platform/Clock.h"

namespace platform {

namespace {
class SystemClock : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};
} // namespace

Clock& Clock::real()
{
    static SystemClock clock;
    return clock;
}

} // namespace platform
