// The console's number format: a sign or blank, up to seven significant digits, a blank behind.
#pragma once

#include <string>

namespace console {

// The number text of a single-precision value, e.g. " 50 ", "-20 ", " 1E+07 ", " .5 ".
std::string numberText(float value);

}  // namespace console
