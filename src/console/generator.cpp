#include "console/generator.h"

#include "console/bits.h"

namespace console {

int Generator::roll(int n) {
    state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 0xFD43FD + 0xC39EC3) & 0xFFFFFF);
    return static_cast<int>((std::uint64_t{state_} * static_cast<std::uint64_t>(n)) >> 24) + 1;
}

void Generator::reseed(const TimeOfDay& time) {
    const int hundredthsOfDay =
        ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
    // Both operands are exact in single precision, so the quotient is rounded once, as wanted.
    const float seconds = static_cast<float>(hundredthsOfDay) / 100.0f;
    const auto bits = bitCast<std::uint64_t>(static_cast<double>(seconds));
    const auto a = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    const auto b = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
    state_ = (state_ & 0xFF) | ((a ^ b) << 8);
}

}  // namespace console
