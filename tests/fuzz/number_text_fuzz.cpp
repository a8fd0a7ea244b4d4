// The number text of arbitrary single-precision values against the plain reference.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/bits.h"
#include "console/number_text.h"
#include "support/number_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A float needs four bytes; input beyond the fourth is ignored.
    if (size < 4) return 0;
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    const auto value = console::bitCast<float>(bits);
    // Infinities and NaNs are left out, while zeros of both signs and subnormal values still reach
    // the comparison.
    if (!std::isfinite(value)) return 0;
    const std::string got = console::numberText(value);
    const std::string want = testing_support::referenceNumberText(value);
    if (got != want) {
        // %a writes the value in hexadecimal floating point, so the exact float can be rebuilt
        // from the message.
        std::fprintf(stderr, "%a: \"%s\", reference \"%s\"\n", static_cast<double>(value),
                     got.c_str(), want.c_str());
        std::abort();
    }
    return 0;
}
