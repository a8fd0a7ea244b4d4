#include "console/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace console {

namespace {

// The value's digits cut to seven significant ones with the eighth rounding the seventh up,
// trailing zeros dropped; `point` is the number of digits before the decimal point.
struct Rounded {
    std::string digits;
    int point = 0;
};

// Rounds the exact decimal expansion of a positive finite value to seven significant digits.
Rounded roundToSeven(double magnitude) {
    // The exact expansion of any float has at most 112 significant digits; printing 150 of them
    // makes the C library round nothing, so the first eight digits are exact.
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%.150e", magnitude);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e' && digits.size() < 8; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    while (*p != 'e') ++p;
    const int exponent = std::atoi(p + 1);

    Rounded r;
    r.point = exponent + 1;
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
std::string magnitudeText(double magnitude) {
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
        out += magnitudeText(std::fabs(static_cast<double>(value)));
    }
    out += ' ';
    return out;
}

}  // namespace console
