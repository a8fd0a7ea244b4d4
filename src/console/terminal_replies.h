// The terminal's answers to the game's requests, told apart from the keys typed around them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

struct TerminalReplies {
    // The flags the terminal reports for the progressive keyboard protocol (`ESC [ ? flags u`),
    // when it answered that query: it speaks the protocol.
    std::optional<int> keyboardFlags;
    // Whether the answer to the device-attributes request (`ESC [ ? ... c`) came: every
    // terminal gives it, after the answers to the requests sent before it.
    bool deviceAttributes = false;
    // Everything else, in order: the keys typed meanwhile.
    std::string rest;
};

// Takes the answers to the keyboard-protocol query and the device-attributes requests out of
// what the terminal sent.
TerminalReplies separateReplies(std::string_view bytes);

}  // namespace console
