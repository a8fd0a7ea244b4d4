// The console's clock: ticks of 65 536 / 1 193 182 seconds counted from program start.
#pragma once

#include <cstdint>

namespace console {

// Nanoseconds on the monotonic clock since program start.
using Nanos = std::int64_t;

inline constexpr std::int64_t kTickNumerator = 65536LL * 1000000000LL;  // ns per tick × 1 193 182
inline constexpr std::int64_t kTickDenominator = 1193182;

// The tick that is running at a given time.
constexpr std::int64_t tickAt(Nanos t) {
    __extension__ using Wide = __int128;
    return static_cast<std::int64_t>(static_cast<Wide>(t) * kTickDenominator / kTickNumerator);
}

// The moment a tick begins (the first nanosecond at which `tickAt` gives it).
constexpr Nanos tickStart(std::int64_t tick) {
    __extension__ using Wide = __int128;
    const Wide product = static_cast<Wide>(tick) * kTickNumerator;
    return static_cast<Nanos>((product + kTickDenominator - 1) / kTickDenominator);
}

// The number of ticks that `pause`(n) waits for, n of 1 or more.
constexpr std::int64_t pauseTicks(std::int64_t n) {
    return 18 * n + (n + 2) / 5;
}

}  // namespace console
