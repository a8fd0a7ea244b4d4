// What the fuzzers share: the check that stops a run naming what broke, the bounds every answer
// keeps, and the fuzzer's input typed as bursts of terminal input with chosen gaps between them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "console/console.h"
#include "support/scripted_platform.h"

namespace fuzzing {

// Stops the run, so that libFuzzer keeps the input, when `ok` does not hold.
inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// An answer holds at most 255 characters, and the cursor stays on the screen (or just past the
// end of its row, where an answer that fills it leaves it).
inline void checkAnswer(const console::Text& answer, const console::Screen& screen) {
    check(answer.size() <= 255, "answer longer than 255 characters");
    check(screen.cursorRow() >= 1 && screen.cursorRow() <= 25, "cursor row");
    check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= 81, "cursor column");
}

// Types `data` on `platform`: a 0xFF byte ends a burst, and the byte after it picks the gap
// before the next burst from `gaps` (the first burst comes after the first gap).
inline void typeBursts(console::ScriptedPlatform& platform, const std::uint8_t* data,
                       std::size_t size, std::span<const console::Nanos> gaps) {
    std::string burst;
    console::Nanos gap = gaps[0];
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            platform.type(burst, gap);
            burst.clear();
            gap = i + 1 < size ? gaps[data[++i] % gaps.size()] : gaps[0];
        } else {
            burst += static_cast<char>(data[i]);
        }
    }
    platform.type(burst, gap);
}

}  // namespace fuzzing
