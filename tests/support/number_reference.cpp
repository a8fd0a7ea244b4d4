/*
 * Takes a float's bits apart, expands the value into exact decimal digits held in a string, rounds
 * those to seven and picks a plain or exponent layout. No floating-point arithmetic takes part, so
 * no error creeps in before the single rounding.
 */
#include "support/number_reference.h"

#include <cstdint>
#include <vector>

#include "console/bits.h"

namespace testing_support {

namespace {

// A non-negative big integer as decimal digits, most significant first.
using Digits = std::string;

// Multiplies a decimal digit string by a small factor.
Digits multiply(const Digits& n, int factor) {
    Digits out(n.size(), '0');
    int carry = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        const int d = (n[i] - '0') * factor + carry;
        out[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    // A carry left over lengthens the number: "75" times 2 leaves "50" and carry 1, giving "150".
    while (carry > 0) {
        out.insert(out.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    return out;
}

}  // namespace

std::string referenceNumberText(float value) {
    const auto bits = console::bitCast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t mantissa = bits & 0x7FFFFF;
    if (biased == 0xFF) return "";  // not a number the game can hold
    int exponent = 0;
    if (biased == 0) {
        // Subnormals have no implicit leading bit and share one exponent.
        exponent = -149;
    } else {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    // Only a zero of either sign gets here with an empty mantissa, so negative zero loses its
    // sign.
    if (mantissa == 0) return " 0 ";

    // value = mantissa × 2^exponent = digits × 10^(-fraction)
    Digits digits = std::to_string(mantissa);
    int fraction = 0;
    for (int i = 0; i < exponent; ++i) digits = multiply(digits, 2);
    // Halving is multiplying by 5 and moving the point one place, which keeps the digits whole.
    for (int i = 0; i > exponent; --i) {
        digits = multiply(digits, 5);
        ++fraction;
    }
    int point = static_cast<int>(digits.size()) - fraction;  // digits before the decimal point

    // Seven significant digits, the eighth rounding half up.
    Digits kept = digits.substr(0, 7);
    while (kept.size() < 7) kept += '0';
    const char eighth = digits.size() > 7 ? digits[7] : '0';
    if (eighth >= '5') {
        int i = 6;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        // All seven were nines: 1e-8f expands to 9999999939..., so it becomes "1000000" with the
        // point one place on.
        if (i < 0) {
            kept = "1000000";
            ++point;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

    const int n = static_cast<int>(kept.size());
    std::string body;
    // A negative gap counts the decimals: .1234567 has seven and stays plain, while 0.01234567
    // needs eight and becomes 1.234567E-02.
    const int gap = point - n;
    if (point > 7 || gap > 7 || gap < -7) {
        body = kept.substr(0, 1);
        if (n > 1) body += "." + kept.substr(1);
        const int e = point - 1;
        const int magnitude = e < 0 ? -e : e;
        body += std::string("E") + (e < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") +
                std::to_string(magnitude);
    } else if (point <= 0) {
        body = "." + std::string(static_cast<std::size_t>(-point), '0') + kept;
    } else if (point >= n) {
        body = kept + std::string(static_cast<std::size_t>(point - n), '0');
    } else {
        body = kept.substr(0, static_cast<std::size_t>(point)) + "." +
               kept.substr(static_cast<std::size_t>(point));
    }
    return (negative ? "-" : " ") + body + " ";
}

}  // namespace testing_support
