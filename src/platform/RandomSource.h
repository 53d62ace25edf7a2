#pragma once
// Where the program's random generators take their seeds from.

#include "platform/MachineService.h"

#include <cstdint>

namespace platform {

class RandomSource : public MachineService<RandomSource> {
public:
    virtual ~RandomSource() = default;
    // A seed for one run of a generator.
    virtual uint32_t seed() = 0;
    static RandomSource& real(); // from the steady clock, new at every call
};

} // namespace platform
