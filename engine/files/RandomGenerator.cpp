#include "engine/files/RandomGenerator.h"

namespace {

// 5 + 8 * trunc(2^30 * pi / 32) and 2 * trunc(2^30 * (1/2 - sqrt(3)/6)) + 1.
const std::uint32_t kMultiplier = 843314861u;
const std::uint32_t kIncrement = 453816693u;
const std::uint32_t kModulusMask = 0x7FFFFFFFu;

} // namespace

void RandomGenerator::seed(std::uint32_t value) {
    state_ = static_cast<std::int32_t>(value) > 0 ? value : 1u;
}

double RandomGenerator::next() {
    // Unsigned arithmetic wraps mod 2^32; the mask then reduces mod 2^31.
    state_ = (kMultiplier * state_ + kIncrement) & kModulusMask;
    return static_cast<double>(state_) / 2147483648.0;
}
