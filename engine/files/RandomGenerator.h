// The URAND linear congruential generator (Forsythe, Malcolm and Moler) for 32-bit integers:
// x <- (843314861 x + 453816693) mod 2^31, returning x / 2^31. It picks the "Random" pass bytes
// of the shredder; it is not meant to be unpredictable.
#pragma once

#include <cstdint>

class RandomGenerator {
  public:
    // The seed is taken as a signed 32-bit number: anything not positive seeds with 1.
    void seed(std::uint32_t value);
    // A value in [0, 1).
    double next();

  private:
    std::uint32_t state_ = 1;
};
