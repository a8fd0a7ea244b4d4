// The bits of one type read as another. std::bit_cast, which not every standard library that
// builds the game has yet (the browser edition's libc++ lacks it).
#pragma once

namespace console {

template <typename To, typename From>
constexpr To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

}  // namespace console
