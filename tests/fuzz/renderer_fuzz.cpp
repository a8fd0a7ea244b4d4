// Random sequences of console operations: the terminal emulator fed with the renderer's bytes
// shows exactly the screen model after every operation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "fuzz/output_check.h"
#include "support/scripted_platform.h"
#include "support/vterm_mirror.h"

namespace {

// Reads the fuzzer's bytes one by one, giving zeros past the end.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    // Never passes size: next() stops advancing at the end, so done() stays true from then on and
    // an operation short of operands finishes with zeros.
    std::size_t at = 0;
    bool done() const { return at >= size; }
    int next() { return at < size ? data[at++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    console::ScriptedPlatform platform;
    console::Console con(platform);
    testing_support::VtermMirror mirror;
    Reader in{data, size};
    // The bytes of this first clear stay in the platform's output and reach the mirror together
    // with those of the first operation.
    con.clearScreen();
    testing_support::MirrorCheck check(mirror);
    try {
        while (!in.done()) {
            // Remainders 0 to 6 have cases of their own; 7, 8 and 9 all fall to the default, which
            // makes printText the most frequent choice.
            const int op = in.next() % 10;
            switch (op) {
                case 0:
                    con.clearScreen();
                    break;
                case 1:
                    con.setColour(in.next() % 32, in.next() % 16);
                    break;
                case 2:
                    con.setColour(in.next() % 32);
                    break;
                case 3:
                    con.locate(in.next() % 24 + 1, in.next() % 80 + 1);
                    break;
                case 4:
                    // Two bytes give 0 to 65535, so the printed values run from 0 to 6553.5 in
                    // steps of a tenth.
                    con.printNumber(static_cast<float>(in.next() * 256 + in.next()) / 10);
                    break;
                case 5: {
                    // Up to 255 bytes of any value, control codes included, so one line can be
                    // longer than several rows of 80 columns. The loop also stops when the input
                    // ends, which keeps the text from being padded with zeros.
                    const int length = in.next();
                    std::string text;
                    for (int i = 0; i < length && !in.done(); ++i)
                        text += static_cast<char>(in.next());
                    con.printLine(text);
                    break;
                }
                case 6:
                    // Lengths from 0 to 199 cover the empty line, a row filled to exactly 80
                    // columns and lines that need a third row.
                    con.printLine(std::string(static_cast<std::size_t>(in.next() % 200), 'x'));
                    break;
                default: {
                    const int length = in.next() % 40;
                    std::string text;
                    for (int i = 0; i < length && !in.done(); ++i)
                        text += static_cast<char>(in.next());
                    con.printText(text);
                    break;
                }
            }
            if (!fuzzing::printedTextIsClean(platform.output())) {
                std::fprintf(stderr, "a control byte reached the terminal\n");
                std::abort();
            }
            mirror.feed(platform.output());
            // Without this the next round would feed the mirror the same bytes again, and the
            // emulator would replay operations already shown.
            platform.clearOutput();
            // Comparing after each operation, not once at the end, ties a mismatch to the
            // operation that caused it.
            const auto result = check(con.screen());
            if (!result) {
                std::fprintf(stderr, "%s\n", result.message());
                std::abort();
            }
        }
    } catch (const console::ProgramEnded&) {
    }
    return 0;
}
