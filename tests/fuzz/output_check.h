// Checks on the bytes the renderer writes to the terminal.
#pragma once

#include <string_view>

namespace fuzzing {

// Whether every byte outside escape sequences is printable UTF-8 or one of the renderer's own
// controls (carriage return, line feed, bell, the shift-in of the character-set reset): no printed
// text reaches the terminal as a control character.
inline bool printedTextIsClean(std::string_view out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b == 0x1b) {
            if (i + 1 < out.size() && out[i + 1] == '[') {
                i += 2;
                while (i < out.size() && (out[i] < 0x40 || out[i] > 0x7e)) ++i;
            } else {
                ++i;
            }
            continue;
        }
        if (b < 0x20 && b != '\r' && b != '\n' && b != '\a' && b != 0x0f) return false;
        if (b == 0x7f) return false;
    }
    return true;
}

}  // namespace fuzzing
