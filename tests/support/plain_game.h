// The plain-text edition played in-process: lines of input from a script, the transcript kept,
// and where in it each line was read.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "plain/plain_presentation.h"
#include "support/scripted_platform.h"
#include "support/winning_game.h"

namespace testing_support {

// A line device with a script: no time passes but the waits', the output is kept.
class ScriptedLines : public console::LineDevice {
  public:
    std::deque<std::string> lines;       // the lines still to be read
    std::string output;                  // what was written, with '\n' line ends
    std::vector<std::size_t> reads;      // the output's size at each read of a line
    bool echoes = false;                 // shows each line read, as a terminal's echo does
    std::optional<std::size_t> breakAt;  // the read (counted from 0) that the break key ends
    console::TimeOfDay time = kWinningTimeOfDay;

    void write(std::string_view text) override { output += text; }
    console::LineRead readLine(std::optional<console::Nanos> deadline, std::string& line) override;
    bool echoesInput() override { return echoes; }
    bool waitsForTime() override { return false; }
    console::Nanos now() override { return 0; }
    console::TimeOfDay timeOfDay() override { return time; }
    void noteFailure(std::string_view) override {}
    [[noreturn]] void inputEnded() override { throw console::ProgramEnded{1}; }
    [[noreturn]] void exit(int status) override { throw console::ProgramEnded{status}; }
};

// A whole run: the transcript, where each line was read, and the exit status.
struct PlainRun {
    std::string output;
    std::vector<std::size_t> reads;
    int status = -1;
};

// Plays the game from the name question with the given lines of input.
PlainRun playPlain(const std::vector<std::string>& lines, bool echoes = false,
                   std::optional<std::size_t> breakAt = std::nullopt);

// The winning game's input as lines, from the same script as the grid's: an answer's keys
// without the Enter, and an empty line for a key that ends a pause.
std::vector<std::string> winningLines();
// A short game that dies: unwashed hands at the kiosk.
std::vector<std::string> deathLines();

// The expected transcript in tests/golden/ of the source tree.
std::string expectedTranscript(const std::string& name);

}  // namespace testing_support
