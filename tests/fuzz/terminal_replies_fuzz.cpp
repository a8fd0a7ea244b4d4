// Whatever the terminal answers to the cursor-position request after the intro, and whenever,
// mixed with keys in the progressive keyboard protocol's form (see terminal_replies.dict):
// nothing crashes, the request is given up on at its timeout at the latest, the cursor lands on
// the screen, and the answers that follow stay within their bounds with no reply bytes printed
// raw.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/output_check.h"
#include "support/scripted_platform.h"

namespace {

using fuzzing::check;

// How long the console waits for the report.
constexpr console::Nanos kReportTimeout = 200'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A 0xFF byte splits the input into bursts; the byte after it picks the gap before the next
    // one, around the report's timeout and the wait for the rest of an escape sequence.
    static constexpr console::Nanos kGaps[] = {0,           1'000'000,   49'999'999,
                                               50'000'001,  150'000'000, 199'999'999,
                                               200'000'000, 200'000'001, 400'000'000};
    console::ScriptedPlatform platform;
    platform.setChild({console::ChildStart::Ran, "", std::nullopt, 0});
    fuzzing::typeBursts(platform, data, size, kGaps);
    console::Console con(platform);
    con.clearScreen();
    try {
        const console::Nanos start = platform.now();
        con.runChildProgram("pixel.exe");
        check(platform.now() - start <= kReportTimeout, "waited past the report's timeout");
        const console::Screen& s = con.screen();
        check(s.cursorRow() >= 1 && s.cursorRow() <= 25, "cursor row after the report");
        check(s.cursorColumn() >= 1 && s.cursorColumn() <= 80, "cursor column after the report");
        for (int answers = 0; answers < 8; ++answers) {
            fuzzing::checkAnswer(con.askLine("?"), s);
        }
    } catch (const console::ScriptExhausted&) {
    } catch (const console::ProgramEnded& end) {
        check(end.status == 0, "exit status");
    }
    check(fuzzing::printedTextIsClean(platform.output()), "a control byte reached the terminal");
    return 0;
}
