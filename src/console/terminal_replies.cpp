/*
 * Splits the input in one pass: complete replies are taken out, and every other byte goes to rest
 * in order.
 */
#include "console/terminal_replies.h"

namespace console {

TerminalReplies separateReplies(std::string_view bytes) {
    TerminalReplies replies;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // ESC [ ? or ESC [ >, numbers separated by ';', then 'u' or 'c'.
        if (bytes.compare(i, 3, "\x1b[?") == 0 || bytes.compare(i, 3, "\x1b[>") == 0) {
            std::size_t j = i + 3;
            int first = -1;
            bool oneNumber = true;
            while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
                // Digits are ignored once first reaches 100000, so it stays below 1000000 and
                // cannot overflow.
                if (bytes[j] == ';') {
                    oneNumber = false;
                } else if (oneNumber && (first < 0 || first < 100000)) {
                    first = (first < 0 ? 0 : first * 10) + (bytes[j] - '0');
                }
                ++j;
            }
            // A sequence that is cut off or ends in another letter is kept, its bytes going to
            // rest one by one.
            if (j < bytes.size() && (bytes[j] == 'u' || bytes[j] == 'c')) {
                if (bytes[j] == 'c') {
                    // The '>' form is taken out too, but does not count as the answer.
                    replies.deviceAttributes = replies.deviceAttributes || bytes[i + 2] == '?';
                } else if (bytes[i + 2] == '?' && oneNumber && first >= 0) {
                    replies.keyboardFlags = first;
                }
                i = j + 1;
                continue;
            }
        }
        replies.rest += bytes[i++];
    }
    return replies;
}

}  // namespace console
