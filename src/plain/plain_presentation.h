// The plain-text edition's side of the console: the screen's transcript written line by line
// at every wait, and whole lines of input turned into the keys that the console takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/platform.h"
#include "console/screen_follower.h"
#include "plain/transcript.h"

namespace console {

// The lines of this edition that are the game's texts, in the player's language (UTF-8).
struct PlainTexts {
    std::string pauseLine;  // at a pause that a key ends: here a whole line ends it
    std::string introLine;  // in place of the intro's animation, which this edition leaves out
};

// How reading a line ended.
enum class LineRead { Line, Interrupted, TimeUp, Ended };

// The operating system's side of the plain-text edition: lines of text out, whole lines in.
class LineDevice {
  public:
    virtual ~LineDevice() = default;
    // Writes text whose lines end in '\n' (the device writes what its output needs for that).
    virtual void write(std::string_view text) = 0;
    // Reads one line, without its line end, until `deadline` (none: no limit). Interrupted:
    // the break key (or its signal) came first.
    virtual LineRead readLine(std::optional<Nanos> deadline, std::string& line) = 0;
    // Whether what the player types is shown already (a terminal's echo, an editor's buffer),
    // so that the answer is not written again.
    virtual bool echoesInput() = 0;
    // Whether timed pauses wait: not when the input is a script.
    virtual bool waitsForTime() = 0;
    virtual Nanos now() = 0;
    virtual TimeOfDay timeOfDay() = 0;
    virtual void noteFailure(std::string_view what) = 0;
    // Ends the run after the input ended, saying why, with the status for that.
    [[noreturn]] virtual void inputEnded() = 0;
    [[noreturn]] virtual void exit(int status) = 0;
};

// The console's platform in this edition, and the follower of its screen. The grid's bytes are
// not written; the transcript is, at each wait.
class PlainPresentation : public Platform, public ScreenFollower {
  public:
    PlainPresentation(LineDevice& device, PlainTexts texts)
        : device_(device), texts_(std::move(texts)) {}

    // The platform
    void write(std::string_view bytes) override;
    Input readInput(std::optional<Nanos> deadline) override;
    WindowSize windowSize() override { return WindowSize{}; }
    Nanos now() override { return device_.now() + skipped_; }
    TimeOfDay timeOfDay() override { return device_.timeOfDay(); }
    // Neither is reached: the intro is left out, so no cursor is asked for after it.
    std::optional<CursorPosition> cursorPosition() override { return std::nullopt; }
    ChildStart runInterpreter(std::string_view command) override;
    void noteFailure(std::string_view what) override { device_.noteFailure(what); }
    [[noreturn]] void exit(int status) override;

    // The follower
    void changed(const Screen& screen, const std::vector<ScreenEvent>& events) override;
    void waiting(const Screen& screen, Wait wait) override;
    void answered(const Screen& screen) override;
    bool runsChildProgram(const Screen& screen) override;

  private:
    // Writes what the screen gained; at an answer its prompt, at a key pause the pause line.
    void writeGained(const Screen& screen, Wait wait);
    // After a line was read at a pause: the line on the output ends.
    void endInputLine();

    LineDevice& device_;
    const PlainTexts texts_;
    Transcript transcript_;
    Wait wait_ = Wait::End;    // what the console waits for now
    bool lineOpen_ = false;    // the output's last line has no line end yet
    bool breakDue_ = false;    // the break key came during a pause: it breaks the next answer
    bool typedAhead_ = false;  // the next answer's line was typed during a timed pause
    Nanos skipped_ = 0;        // the time that waits without input have skipped
};

// The keys that a line of input (UTF-8) types: each character its code page 437 character, and a
// character the code page lacks, a malformed sequence or one cut short a refused key; control
// characters left out; cut to one character more than an answer holds; and Enter.
std::vector<Key> keysOfLine(std::string_view line);

}  // namespace console
