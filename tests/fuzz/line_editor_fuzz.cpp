// Arbitrary terminal input typed into answers: nothing crashes, an answer never passes 255
// characters, the cursor stays on the screen, and no typed byte reaches the terminal raw.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "console/console.h"
#include "fuzz/output_check.h"
#include "support/scripted_platform.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A 0xFF byte splits the input into bursts; the byte after it picks the gap before the next
    // burst, shorter or longer than the wait for the rest of an escape sequence (50 ms), so
    // that an Esc at the end of a burst is sometimes a key of its own and sometimes the start
    // of a sequence that the next burst completes.
    static constexpr console::Nanos kGaps[] = {1'000'000,  30'000'000, 49'999'999,
                                               50'000'000, 50'000'001, 200'000'000};
    console::ScriptedPlatform platform;
    std::string burst;
    console::Nanos gap = kGaps[0];
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            platform.type(burst, gap);
            burst.clear();
            gap = i + 1 < size ? kGaps[data[++i] % std::size(kGaps)] : kGaps[0];
        } else {
            burst += static_cast<char>(data[i]);
        }
    }
    platform.type(burst, gap);
    console::Console con(platform);
    con.clearScreen();
    try {
        for (int answers = 0; answers < 64; ++answers) {
            const console::Text answer = con.askLine(answers % 2 ? "?" : "-");
            check(answer.size() <= 255, "answer longer than 255 characters");
            const console::Screen& s = con.screen();
            check(s.cursorRow() >= 1 && s.cursorRow() <= 25, "cursor row");
            check(s.cursorColumn() >= 1 && s.cursorColumn() <= 81, "cursor column");
        }
    } catch (const console::ScriptExhausted&) {
    } catch (const console::ProgramEnded& end) {
        check(end.status == 0, "exit status");
    }
    check(fuzzing::printedTextIsClean(platform.output()), "a control byte reached the terminal");
    return 0;
}
