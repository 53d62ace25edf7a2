#pragma once
// The version the operating system gives of itself.

#include "platform/MachineService.h"

#include <cstdint>

namespace platform {

struct OsVersionInfo {
    bool ok = false;       // the query succeeded
    bool ntFamily = false; // of the NT family (never here)
    uint32_t major = 0;
    uint32_t minor = 0;
};

class SystemVersion : public MachineService<SystemVersion> {
public:
    virtual ~SystemVersion() = default;
    virtual OsVersionInfo query() = 0;
    // This system's answer: not of the NT family, the kernel's version
    // numbers.
    static SystemVersion& real();
};

} // namespace platform
