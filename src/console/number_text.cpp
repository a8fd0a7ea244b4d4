#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/bits.h"

namespace console {

namespace {

// The value's digits cut to seven significant ones with the eighth rounding the seventh up,
// trailing zeros dropped; `point` is the number of digits before the decimal point.
struct Rounded {
    std::string digits;
    int point = 0;
};

// The decimal digits of a positive finite value's exact expansion, and the number of them
// before the decimal point. The value is mantissa × 2^exponent; with a negative exponent that
// is mantissa × 5^-exponent / 10^-exponent, so the digits of a whole number are enough.
struct Expansion {
    std::string digits;
    int point = 0;
};

Expansion exactExpansion(float magnitude) {
    const auto bits = bitCast<std::uint32_t>(magnitude);
    const int biased = static_cast<int>(bits >> 23);
    std::uint32_t mantissa = bits & 0x7FFFFF;
    int exponent = -149;
    if (biased > 0) {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    // The whole number in base 10^9, least significant limb first: it is under 2^128 or
    // 2^24 × 5^149 < 10^112, so 13 limbs hold it.
    constexpr std::uint32_t kBase = 1000000000;
    std::array<std::uint32_t, 13> limbs{mantissa};
    std::size_t used = 1;
    // Factors below the base keep every carry a limb.
    auto multiply = [&](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used; ++i) {
            const std::uint64_t v = std::uint64_t{limbs[i]} * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        if (carry != 0) limbs[used++] = static_cast<std::uint32_t>(carry);
    };
    for (int e = exponent; e > 0; e -= 29) multiply(std::uint32_t{1} << std::min(e, 29));
    for (int e = -exponent; e > 0; e -= 12) {
        std::uint32_t power = 1;
        for (int k = std::min(e, 12); k > 0; --k) power *= 5;
        multiply(power);
    }
    Expansion x;
    for (std::size_t i = used; i-- > 0;) {
        char limb[9];
        std::uint32_t v = limbs[i];
        for (int k = 8; k >= 0; --k, v /= 10) limb[k] = static_cast<char>('0' + v % 10);
        x.digits.append(limb, 9);
    }
    x.digits.erase(0, x.digits.find_first_not_of('0'));
    x.point = static_cast<int>(x.digits.size()) - (exponent < 0 ? -exponent : 0);
    return x;
}

// Rounds the exact decimal expansion of a positive finite value to seven significant digits.
Rounded roundToSeven(float magnitude) {
    const Expansion x = exactExpansion(magnitude);
    std::string digits = x.digits.substr(0, 8);
    digits.resize(8, '0');

    Rounded r;
    r.point = x.point;
    const bool roundUp = digits[7] >= '5';
    digits.resize(7);
    if (roundUp) {
        int i = 6;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits = "1";
            r.point += 1;
        } else {
            digits[static_cast<std::size_t>(i)] += 1;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    r.digits = digits;
    return r;
}

// The digits of a positive finite value in plain or scientific form.
std::string magnitudeText(float magnitude) {
    const Rounded r = roundToSeven(magnitude);
    const int n = static_cast<int>(r.digits.size());
    const int p = r.point;
    std::string out;
    if (p > 7 || std::abs(p - n) > 7) {
        out += r.digits[0];
        if (n > 1) {
            out += '.';
            out.append(r.digits, 1);
        }
        const int e = p - 1;
        const int magnitude = std::abs(e);
        out += e < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (p <= 0) {
        out += '.';
        out.append(static_cast<std::size_t>(-p), '0');
        out += r.digits;
    } else if (p >= n) {
        out += r.digits;
        out.append(static_cast<std::size_t>(p - n), '0');
    } else {
        out.append(r.digits, 0, static_cast<std::size_t>(p));
        out += '.';
        out.append(r.digits, static_cast<std::size_t>(p));
    }
    return out;
}

}  // namespace

std::string numberText(float value) {
    std::string out(1, std::signbit(value) && value != 0.0f ? '-' : ' ');
    if (std::isnan(value)) {
        out = " NaN";
    } else if (std::isinf(value)) {
        out += "Inf";
    } else if (value == 0.0f) {
        out += '0';
    } else {
        out += magnitudeText(std::fabs(value));
    }
    out += ' ';
    return out;
}

}  // namespace console
