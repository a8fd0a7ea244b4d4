// The answer line and its editing keys, and how a finished line becomes the answer text.
#pragma once

#include <cstddef>
#include <optional>

#include "console/cp437.h"
#include "console/key.h"

namespace console {

inline constexpr std::size_t kMaxAnswerLength = 255;

// The line being typed: its text, the edit position (0 to its length) and the insert flag.
struct AnswerLine {
    Text text;
    std::size_t position = 0;
    bool insert = false;
};

// What a key did to the line, beyond changing it.
enum class EditOutcome {
    Edited,        // the line, the position or the insert flag may have changed
    Beep,          // the key was refused; nothing changed
    Finished,      // Enter
    Break,         // Ctrl+C or Ctrl+Break
    ToggleLegend,  // Ctrl+T
};

// Applies one key of the key table to the line.
EditOutcome applyKey(AnswerLine& line, const Key& key);

// The answer text of a finished line, or nothing when the line is refused ("Redo from start").
std::optional<Text> parseAnswer(std::string_view line);

}  // namespace console
