// A slow, plain reference for the console's number text, written apart from the real one: it
// expands the value exactly with big-integer arithmetic and then applies the format's rules.
#pragma once

#include <string>

namespace testing_support {

std::string referenceNumberText(float value);

}  // namespace testing_support
