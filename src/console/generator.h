// The random generator: a 24-bit linear congruential state, rolled for dice and partly reseeded
// from the time of day.
#pragma once

#include <cstdint>

#include "console/platform.h"

namespace console {

inline constexpr std::uint32_t kGeneratorStart = 0x50000;

class Generator {
  public:
    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & 0xFFFFFF; }
    // Steps the generator and returns a whole number from 1 to n.
    int roll(int n);
    // Mixes the time of day into bits 8 to 23 of the state.
    void reseed(const TimeOfDay& time);

  private:
    std::uint32_t state_ = kGeneratorStart;
};

}  // namespace console
