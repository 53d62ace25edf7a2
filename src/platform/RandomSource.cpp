#include "platform/RandomSource.h"

#include <chrono>

namespace platform {

namespace {
class ClockSeeds : public RandomSource {
public:
    uint32_t seed() override { return uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()); }
};
} // namespace

RandomSource& RandomSource::real()
{
    static ClockSeeds seeds;
    return seeds;
}

} // namespace platform
