#pragma once
// The machine's clock.

#include "platform/MachineService.h"

#include <QDateTime>

namespace platform {

class Clock : public MachineService<Clock> {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual QDateTime now() = 0;
    static Clock& real(); // the system clock
};

} // namespace platform
