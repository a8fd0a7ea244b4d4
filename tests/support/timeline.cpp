/*
 * Records each wait of a scripted run as a timeline entry and compares the entries with expected
 * text. Output goes to the scripted platform and, in builds with the emulator, to a mirror as
 * well, so the entry made when a wait begins holds the screen as it stood then. The wait's
 * description is filled in once the read returns, because only then is it known what ended it. The
 * timeline is these entries as text, and the comparisons strip comment lines from both sides
 * first. Without the emulator the screens stay empty and only the waits are compared.
 */
#include "support/timeline.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "console/ticks.h"
#include "terminal/modes.h"

namespace testing_support {

namespace {

// Bytes as they are written in a C string, with Esc as \e.
std::string escaped(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        // Unsigned, so that bytes from 0x80 up do not compare as less than 0x20; they are copied
        // unchanged, which keeps UTF-8 text readable.
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch == '\x1b') {
            out += "\\e";
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b == 0x7f) {
            // The control characters without a short form of their own, for example byte 3 as
            // \x03. Four characters and the terminating null fit in the buffer.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

#if STREETFOX_VTERM_MIRROR
constexpr char kHex[] = "0123456789abcdef";

// A no-break space looks the same as a space, so its foreground is ignored too.
bool isBlank(const MirrorCell& cell) {
    return cell.glyph == U' ' || cell.glyph == U'\u00A0';
}

// A row's distinct colours as hex digits in order of first appearance, a blinking one marked with
// * before it. Backgrounds follow a slash, and only when one other than 0 occurs. Text in 7 and
// then blinking 14, over backgrounds 0 and then 1, gives "7*e/01".
std::string rowColours(const VtermMirror& mirror, int row) {
    std::string foreground, background;
    std::vector<int> seenForeground, seenBackground;
    bool otherBackground = false;
    for (int c = 1; c <= mirror.columns(); ++c) {
        const MirrorCell cell = mirror.cell(row, c);
        // A negative background counts as 0, so the two are not told apart.
        const int back = std::max(cell.background, 0);
        if (std::find(seenBackground.begin(), seenBackground.end(), back) == seenBackground.end()) {
            seenBackground.push_back(back);
            background += back < 0 ? '?' : kHex[back & 15];
            otherBackground = otherBackground || back != 0;
        }
        if (isBlank(cell)) continue;
        // The added bit makes a blinking colour differ from the same colour without blink, so both
        // are listed.
        const int colour = cell.foreground + (cell.blink ? 0x100 : 0);
        if (std::find(seenForeground.begin(), seenForeground.end(), colour) != seenForeground.end())
            continue;
        seenForeground.push_back(colour);
        if (cell.blink) foreground += '*';
        foreground += cell.foreground < 0 ? '?' : kHex[cell.foreground & 15];
    }
    return otherBackground ? foreground + "/" + background : foreground;
}

// The lines that give a row's colours as runs, when it has more than one: each run's colour
// written under the column where the run starts. The foreground runs go over the non-blank
// cells (a blank's foreground does not show), the background runs over every cell.
std::string rowRuns(const VtermMirror& mirror, int row) {
    std::string foreground, background;
    int foregroundRuns = 0, backgroundRuns = 0;
    // No cell gives -2 here as a background, since those are raised to at least 0, so the first
    // column starts a background run.
    int previousColour = -2, previousBack = -2;
    for (int c = 1; c <= mirror.columns(); ++c) {
        const MirrorCell cell = mirror.cell(row, c);
        const int back = std::max(cell.background, 0);
        if (back != previousBack) {
            background.resize(static_cast<std::size_t>(c - 1), ' ');
            background += kHex[back & 15];
            previousBack = back;
            ++backgroundRuns;
        }
        // Skipping a blank leaves the previous colour in place, so words of one colour with spaces
        // between them form a single run.
        if (isBlank(cell)) continue;
        const int colour = cell.foreground + (cell.blink ? 0x100 : 0);
        if (colour == previousColour) continue;
        // Pads up to the column before this one. Each run adds one character at its own column, so
        // the string is never longer than that and the resize cuts nothing off. Colour 7 from
        // column 1 and 14 from column 5 give "7   e".
        foreground.resize(static_cast<std::size_t>(c - 1), ' ');
        foreground += cell.foreground < 0 ? '?' : kHex[cell.foreground & 15];
        previousColour = colour;
        ++foregroundRuns;
    }
    std::string out;
    // The prefix is four characters wide, as are the padded colours and bar before the row's text,
    // so a digit stands under its column when the colours take at most three characters.
    if (foregroundRuns > 1) out += "^  |" + foreground + "\n";
    if (backgroundRuns > 1) out += "^/ |" + background + "\n";
    return out;
}

#endif

std::string duration(console::Nanos start, console::Nanos deadline) {
    // A deadline exactly at the start of a tick is given in ticks, counted from the tick that
    // contains the start. A wait begun midway through tick 10 and due at the start of tick 12 is
    // thus "pause 2 ticks", though it lasts less than two full ticks.
    if (console::tickStart(console::tickAt(deadline)) == deadline)
        return "pause " + std::to_string(console::tickAt(deadline) - console::tickAt(start)) +
               " ticks";
    const console::Nanos length = deadline - start;
    if (length % 1'000'000 == 0) return "wait " + std::to_string(length / 1'000'000) + " ms";
    return "wait " + std::to_string(length) + " ns";
}

// The lines that are compared: all but comments, or the waits alone without the emulator.
std::vector<std::string> meaningfulLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The bound includes the size itself, so text that ends in a newline yields one last empty
    // line, which is trimmed below with the other empty lines at either end.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        while (!line.empty() && line.back() == ' ') line.pop_back();
#if STREETFOX_VTERM_MIRROR
        // The time lines of a timeline start with # and drop out here, so a shift in absolute time
        // alone is no difference. Screen rows start with a colour or a space and are kept.
        if (line.empty() || line.front() != '#') lines.push_back(line);
#else
        if (line.starts_with("== ")) lines.push_back(line);
#endif
        start = end + 1;
    }
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

#if STREETFOX_VTERM_MIRROR
std::string screenEntry(const VtermMirror& mirror) {
    std::vector<std::string> rows;
    for (int r = 1; r <= mirror.rows(); ++r) {
        std::string colours = rowColours(mirror, r);
        if (colours.size() < 3) colours.resize(3, ' ');
        rows.push_back(colours + "|" + mirror.rowText(r) + "\n" + rowRuns(mirror, r));
    }
    // Drops the rows at the bottom that have no colours before the bar, which means only blanks on
    // background 0. Blank rows above the last row with content stay, so positions can still be
    // read off.
    while (!rows.empty() && rows.back().find_first_not_of(' ') == rows.back().find('|') &&
           rows.back().find('^') == std::string::npos)
        rows.pop_back();
    std::string out;
    for (const std::string& row : rows) out += row;
    if (!mirror.cursorVisible()) {
        out += "cursor hidden\n";
    } else {
        out += "cursor " + std::to_string(mirror.cursorRow()) + "," +
               std::to_string(mirror.cursorColumn());
        out += mirror.cursorShape() == 1   ? " block\n"
               : mirror.cursorShape() == 2 ? " underline\n"
                                           : " bar\n";
    }
    return out;
}

#endif

void RecordingPlatform::write(std::string_view bytes) {
    ScriptedPlatform::write(bytes);
#if STREETFOX_VTERM_MIRROR
    mirror_.feed(bytes);
    mirror_.takeReplies();  // the script gives the terminal's answers
#endif
    // Set anew by each write, so it holds only until the next one, and the request is recognised
    // only when it lies whole within one write.
    reportAsked_ = bytes.find(console::modes::kCursorPositionRequest) != std::string_view::npos;
}

console::ChildStart RecordingPlatform::runInterpreter(std::string_view command) {
    [[maybe_unused]] const std::size_t before = output().size();
    const console::ChildStart started = ScriptedPlatform::runInterpreter(command);
#if STREETFOX_VTERM_MIRROR
    // Feeds the mirror just the bytes that the output gained during the call, since the earlier
    // ones have been fed already.
    if (output().size() > before) mirror_.feed(std::string_view(output()).substr(before));
    mirror_.takeReplies();
#endif
    return started;
}

// Must run before the wait itself, while the clock and the mirror still show its start. The
// returned reference lasts only until the next entry is added, which may move the vector's
// elements.
TimelineEntry& RecordingPlatform::begin([[maybe_unused]] bool ended) {
    TimelineEntry& entry = entries_.emplace_back();
    entry.start = now();
#if STREETFOX_VTERM_MIRROR
    entry.screen = screenEntry(mirror_);
    // The emulator shows the model, except while the window is too small for it (it shows the
    // size notice then) and while the cursor's position after another program is asked for.
    const console::WindowSize window = windowSize();
    if (model_ && !reportAsked_ && window.rows >= console::kRows &&
        window.columns >= console::kColumns) {
        const testing::AssertionResult shown = check_(*model_, ended);
        // A mismatch is recorded without stopping the run, so later waits are still checked and
        // recorded.
        if (!shown)
            ADD_FAILURE() << "at " << now()
                          << " ns, the terminal does not show the model: " << shown.message();
    }
#endif
    return entry;
}

console::Input RecordingPlatform::readInput(std::optional<console::Nanos> deadline) {
    // A deadline already reached is no wait, so the read is passed on without an entry.
    if (deadline && *deadline <= now()) return ScriptedPlatform::readInput(deadline);
    const console::Nanos start = now();
    const console::WindowSize windowBefore = windowSize();
    std::string kind = deadline ? duration(start, *deadline) : "wait for a key";
    begin();
    console::Input input;
    try {
        input = ScriptedPlatform::readInput(deadline);
    } catch (const console::ScriptExhausted&) {
        // Completes the entry before passing the exception on, so that the timeline also tells
        // which wait the script ran out in.
        entries_.back().wait = "== " + kind + ", ended by the end of the script";
        throw;
    }
    std::string ended;
    // Input takes precedence: if the window's size changed during the same wait, the entry still
    // names the key.
    if (!input.bytes.empty()) {
        ended = "key \"" + escaped(input.bytes) + "\"";
    } else if (windowSize() != windowBefore) {
        ended = "resize";
    } else {
        ended = "time";
    }
    entries_.back().wait = "== " + kind + ", ended by " + ended;
    return input;
}

void RecordingPlatform::exit(int status) {
    // Recorded before the base class is called, so the last screen is in the timeline even if that
    // call does not return normally.
    begin(true).wait = "== the program ends with status " + std::to_string(status);
    ScriptedPlatform::exit(status);
}

std::string RecordingPlatform::timeline() const {
    std::string out;
    const std::string* previous = nullptr;
    for (const TimelineEntry& e : entries_) {
        char time[48];
        std::snprintf(time, sizeof time, "# %.6f s\n", static_cast<double>(e.start) / 1e9);
        out += time;
        // A screen equal to the one before is shortened to one line, so expected text must use the
        // same short form. The first entry has no predecessor and is written in full.
        out += previous && *previous == e.screen ? "same screen\n" : e.screen;
        out += e.wait + "\n";
        previous = &e.screen;
    }
    return out;
}

testing::AssertionResult waitsAre(const RecordingPlatform& platform, std::string_view expected,
                                  std::size_t from) {
    std::string actual;
    const std::vector<TimelineEntry>& entries = platform.entries();
    // Starts at the given entry, so the wait number in a failure counts from there: wait 1 is the
    // entry at that index. An index past the end leaves nothing to compare.
    for (std::size_t i = from; i < entries.size(); ++i) actual += entries[i].wait + "\n";
    const std::vector<std::string> got = meaningfulLines(actual);
    const std::vector<std::string> want = meaningfulLines(expected);
    if (got == want) return testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return testing::AssertionFailure()
           << "the waits differ at wait " << (i + 1)
           << ":\n  want: " << (i < want.size() ? want[i] : "(nothing more)")
           << "\n  got:  " << (i < got.size() ? got[i] : "(nothing more)") << "\nAll the waits:\n"
           << actual;
}

testing::AssertionResult timelineIs(const RecordingPlatform& platform, std::string_view expected) {
    const std::string actual = platform.timeline();
    const std::vector<std::string> got = meaningfulLines(actual);
    const std::vector<std::string> want = meaningfulLines(expected);
    if (got == want) return testing::AssertionSuccess();
    // Finds the first difference. When one list is the beginning of the other, this stops at the
    // shorter one's end and the message says "(nothing more)" for it.
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    std::ostringstream message;
    // This number counts the lines left after comments are dropped, so it is lower than the
    // position in the whole timeline printed below, which includes the time lines.
    message << "the timeline differs at its line " << (i + 1)
            << ":\n  want: " << (i < want.size() ? want[i] : "(nothing more)")
            << "\n  got:  " << (i < got.size() ? got[i] : "(nothing more)")
            << "\nThe whole timeline:\n"
            << actual;
    return testing::AssertionFailure() << message.str();
}

}  // namespace testing_support
