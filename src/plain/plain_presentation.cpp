// The plain-text edition's presentation: the transcript out, whole lines in.
#include "plain/plain_presentation.h"

#include <cstdlib>
#include <utility>

#include "console/line_editor.h"

namespace console {

namespace {

// A key that ends a pause and types nothing, as a modifier pressed alone does.
constexpr Key kNothingTyped{KeyKind::Modifier, 0};
constexpr Key kBreakKey{KeyKind::Break, 0};
constexpr Key kEnter{KeyKind::Enter, 0};
// The characters of a line that are typed: one more than an answer holds, so that a longer
// line is refused past the answer's end as typing it would be.
constexpr std::size_t kLongestLine = kMaxAnswerLength + 1;

}  // namespace

std::vector<Key> keysOfLine(std::string_view line) {
    std::vector<Key> keys;
    while (!line.empty() && keys.size() < kLongestLine) {
        const auto byte = static_cast<unsigned char>(line.front());
        if (byte < 0x20 || byte == 0x7F) {
            line.remove_prefix(1);
            continue;
        }
        // A character cut short by the line's end is refused, as one cut by another byte is.
        std::size_t used = 0;
        keys.push_back(keyOfCharacter(line, used));
        line.remove_prefix(used == 0 ? line.size() : used);
    }
    keys.push_back(kEnter);
    return keys;
}

void PlainPresentation::write(std::string_view bytes) {
    // The grid's drawing, and its bell: neither belongs in lines of text.
    (void)bytes;
}

Input PlainPresentation::readInput(std::optional<Nanos> deadline) {
    if (deadline) {
        const Nanos now = this->now();
        if (*deadline <= now) return {};
        // Only a timed pause waits, and only for a player: a script's time is not spent, and a
        // report's delay against a held key means nothing to lines.
        if (wait_ != Wait::TimedPause || !device_.waitsForTime()) {
            skipped_ += *deadline - now;
            return {};
        }
    }
    std::string line;
    const std::optional<Nanos> until =
        deadline ? std::optional<Nanos>(*deadline - skipped_) : std::nullopt;
    if (wait_ == Wait::Answer && breakDue_) {
        breakDue_ = false;
        return {{kBreakKey}, {}};
    }
    switch (device_.readLine(until, line)) {
        case LineRead::TimeUp:
            return {};
        case LineRead::Ended:
            if (lineOpen_) device_.write("\n");
            lineOpen_ = false;
            device_.inputEnded();
            std::abort();  // not reached: the device ends the run
        case LineRead::Interrupted:
            // The terminal showed the break key where the player typed.
            if (device_.echoesInput()) lineOpen_ = true;
            if (wait_ == Wait::Answer) return {{kBreakKey}, {}};
            // At a pause, the break key ends it as a key would and breaks the next answer.
            if (wait_ != Wait::Report) breakDue_ = true;
            break;
        case LineRead::Line:
            if (wait_ == Wait::Answer || wait_ == Wait::TimedPause) {
                // The answer's line ends once it is written (see `answered`). A line typed
                // ahead ends a timed pause and is the next answer, as keys typed ahead are.
                if (device_.echoesInput()) lineOpen_ = false;
                typedAhead_ = wait_ == Wait::TimedPause;
                return {keysOfLine(line), {}};
            }
            endInputLine();
            break;
    }
    return {{wait_ == Wait::Report ? kEnter : kNothingTyped}, {}};
}

void PlainPresentation::endInputLine() {
    if (!device_.echoesInput()) device_.write("\n");
    lineOpen_ = false;
}

ChildStart PlainPresentation::runInterpreter(std::string_view command) {
    // Not reached: `runsChildProgram` leaves the intro out.
    (void)command;
    return ChildStart::Ran;
}

void PlainPresentation::exit(int status) {
    if (lineOpen_) device_.write("\n");
    lineOpen_ = false;
    device_.exit(status);
    std::abort();  // not reached: the device ends the run
}

void PlainPresentation::changed(const Screen& screen, const std::vector<ScreenEvent>& events) {
    (void)screen;
    transcript_.observe(events);
}

void PlainPresentation::waiting(const Screen& screen, Wait wait) {
    wait_ = wait;
    writeGained(screen, wait);
}

void PlainPresentation::writeGained(const Screen& screen, Wait wait) {
    const TranscriptStep step = transcript_.atWait(screen, wait == Wait::Answer);
    std::string out;
    if (lineOpen_) out += '\n';
    lineOpen_ = false;
    for (const std::string& line : step.lines) out += line + '\n';
    if (wait == Wait::Answer && !step.prompt.empty()) {
        out += step.prompt;
        lineOpen_ = true;
    }
    if (wait == Wait::KeyPause || wait == Wait::Report) {
        out += texts_.pauseLine;
        lineOpen_ = true;
    }
    if (!out.empty()) device_.write(out);
}

void PlainPresentation::answered(const Screen& screen) {
    const std::string answer = transcript_.answered(screen);
    // An answer typed ahead was shown where it was typed, before its prompt: it follows the
    // prompt too.
    if (!device_.echoesInput() || std::exchange(typedAhead_, false)) {
        device_.write(answer + "\n");
        lineOpen_ = false;
    }
}

bool PlainPresentation::runsChildProgram(const Screen& screen) {
    writeGained(screen, Wait::TimedPause);
    device_.write(texts_.introLine + "\n");
    return false;
}

}  // namespace console
