/*
 * Turns the state of a pseudo-terminal into test results that say what is wrong. Each check
 * gathers its findings in a text, and an empty text means success, so one failure can list several
 * differences. terminalRestored() joins two sources: the mode that the kernel holds, through
 * sameTerminalMode(), and the emulator's view of the output.
 */
#include "support/terminal_state.h"

#include <vterm.h>

#include <cstring>
#include <sstream>

namespace testing_support {

namespace {

// The exclusive or leaves just the changed bits: 8a3b before and 8a33 after differ in 8. The
// stream goes back to decimal at the end because sameTerminalMode() prints control characters to
// it afterwards.
void compareFlags(std::ostringstream& out, const char* field, tcflag_t before, tcflag_t after) {
    if (before != after)
        out << field << ": before " << std::hex << before << ", after " << after << " (differ in "
            << (before ^ after) << ")" << std::dec << "\n";
}

}  // namespace

testing::AssertionResult sameTerminalMode(const termios& before, const termios& after) {
    std::ostringstream out;
    compareFlags(out, "c_iflag", before.c_iflag, after.c_iflag);
    compareFlags(out, "c_oflag", before.c_oflag, after.c_oflag);
    compareFlags(out, "c_cflag", before.c_cflag, after.c_cflag);
    compareFlags(out, "c_lflag", before.c_lflag, after.c_lflag);
    for (std::size_t i = 0; i < NCCS; ++i)
        if (before.c_cc[i] != after.c_cc[i])
            out << "c_cc[" << i << "]: before " << int(before.c_cc[i]) << ", after "
                << int(after.c_cc[i]) << "\n";
    // Read through functions, as POSIX leaves open where a termios keeps its speeds.
    if (cfgetispeed(&before) != cfgetispeed(&after) || cfgetospeed(&before) != cfgetospeed(&after))
        out << "speed differs\n";
    if (out.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the terminal mode changed:\n" << out.str();
}

testing::AssertionResult inGameMode(const PtySession& session) {
    const termios mode = session.mode();
    // The pointer to member says which flag word a bit belongs to, so one table and one loop cover
    // input, output, control and local flags.
    struct Flag {
        const char* name;
        tcflag_t termios::*field;
        tcflag_t bit;
    };
    static const Flag kOff[] = {
        {"ECHO", &termios::c_lflag, ECHO},     {"ECHONL", &termios::c_lflag, ECHONL},
        {"ICANON", &termios::c_lflag, ICANON}, {"ISIG", &termios::c_lflag, ISIG},
        {"IEXTEN", &termios::c_lflag, IEXTEN}, {"IXON", &termios::c_iflag, IXON},
        {"IXOFF", &termios::c_iflag, IXOFF},   {"ICRNL", &termios::c_iflag, ICRNL},
        {"INLCR", &termios::c_iflag, INLCR},   {"IGNCR", &termios::c_iflag, IGNCR},
        {"ISTRIP", &termios::c_iflag, ISTRIP}, {"BRKINT", &termios::c_iflag, BRKINT},
        {"OPOST", &termios::c_oflag, OPOST},   {"PARENB", &termios::c_cflag, PARENB},
    };
    std::ostringstream out;
    for (const Flag& f : kOff)
        if ((mode.*f.field & f.bit) != 0) out << f.name << " is on\n";
    // The character size is a field of several bits, so it is compared as a value and cannot be a
    // row of the table.
    if ((mode.c_cflag & CSIZE) != CS8) out << "characters are not 8 bits\n";
    // With these values read() blocks until one byte is there and no timer runs.
    if (mode.c_cc[VMIN] != 1 || mode.c_cc[VTIME] != 0)
        out << "VMIN " << int(mode.c_cc[VMIN]) << ", VTIME " << int(mode.c_cc[VTIME]) << "\n";
    if (out.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not in the game's mode:\n" << out.str();
}

testing::AssertionResult terminalRestored(const PtySession& session) {
    std::ostringstream out;
    const testing::AssertionResult mode = sameTerminalMode(session.initialMode(), session.mode());
    if (!mode) out << mode.message();
    const VtermMirror& m = session.mirror();
    if (const std::string pen = m.penDifferences(); !pen.empty())
        out << "the rendition is not the default: " << pen << "\n";
    if (!m.cursorVisible()) out << "the cursor is hidden\n";
    // The default meant here is a blinking block; a steady block fails as well.
    if (m.cursorShape() != VTERM_PROP_CURSORSHAPE_BLOCK || !m.cursorBlinks())
        out << "the cursor shape is not the default (shape " << m.cursorShape() << ", blink "
            << m.cursorBlinks() << ")\n";
    if (m.alternateScreen()) out << "the alternate screen is still shown\n";
    if (out.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << out.str();
}

}  // namespace testing_support
