// Arbitrary terminal input typed into answers: nothing crashes, an answer never passes 255
// characters, the cursor stays on the screen, and no typed byte reaches the terminal raw.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/output_check.h"
#include "support/scripted_platform.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A 0xFF byte splits the input into bursts; the byte after it picks the gap before the next
    // burst, shorter or longer than the wait for the rest of an escape sequence (50 ms), so
    // that an Esc at the end of a burst is sometimes a key of its own and sometimes the start
    // of a sequence that the next burst completes.
    static constexpr console::Nanos kGaps[] = {1'000'000,  30'000'000, 49'999'999,
                                               50'000'000, 50'000'001, 200'000'000};
    console::ScriptedPlatform platform;
    fuzzing::typeBursts(platform, data, size, kGaps);
    console::Console con(platform);
    con.clearScreen();
    try {
        for (int answers = 0; answers < 64; ++answers) {
            fuzzing::checkAnswer(con.askLine(answers % 2 ? "?" : "-"), con.screen());
        }
    } catch (const console::ScriptExhausted&) {
    } catch (const console::ProgramEnded& end) {
        check(end.status == 0, "exit status");
    }
    check(fuzzing::printedTextIsClean(platform.output()), "a control byte reached the terminal");
    return 0;
}
