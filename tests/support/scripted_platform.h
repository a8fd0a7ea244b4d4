// The scripted platform of the tests: keys that arrive at given virtual times, a virtual clock
// that moves only while the console waits, a fixed time of day, and a stub command interpreter.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/platform.h"
#include "terminal/replies.h"

namespace console {

// Thrown by `exit`, so that a test can let the program end and look at what it left.
struct ProgramEnded {
    int status;
};

// Thrown when the console waits for a key that the script does not hold.
struct ScriptExhausted {};

class ScriptedPlatform : public Platform {
  public:
    // What the stub interpreter does when the console runs a command.
    struct Child {
        ChildStart start = ChildStart::Ran;
        std::string output;  // bytes it writes to the terminal
        // Where it leaves the cursor, as the terminal will report it; none: no report at all.
        std::optional<std::pair<int, int>> cursor;
        Nanos duration = 0;
    };

    // Input that arrives `delay` after the console next starts to wait for input.
    void type(std::string bytes, Nanos delay = 1'000'000);
    // Input that arrives at a fixed virtual time.
    void typeAt(Nanos at, std::string bytes);
    // The window takes a new size `delay` after the console next starts to wait for input.
    void resize(WindowSize size, Nanos delay = 1'000'000);
    // What the next runs of the interpreter do (the last one set stays in force).
    void setChild(Child child) { child_ = std::move(child); }
    void setTimeOfDay(TimeOfDay time) { timeOfDay_ = time; }

    const std::string& output() const { return output_; }
    void clearOutput() { output_.clear(); }
    const std::vector<std::string>& commands() const { return commands_; }
    int waits() const { return waits_; }

    void write(std::string_view bytes) override;
    // The scripted terminal's bytes, with the answers to the console's requests taken out.
    Input readInput(std::optional<Nanos> deadline) override;
    std::optional<CursorPosition> cursorPosition() override;
    // Notes how much had been written when the console waited for the terminal to take it.
    void awaitTerminal() override { awaited_.push_back(output_.size()); }
    // The length of the output at each of those waits.
    const std::vector<std::size_t>& awaited() const { return awaited_; }
    Nanos now() override { return now_; }
    WindowSize windowSize() override { return window_; }
    TimeOfDay timeOfDay() override { return timeOfDay_; }
    ChildStart runInterpreter(std::string_view command) override;
    [[noreturn]] void exit(int status) override;

  private:
    struct Arrival {
        std::optional<Nanos> at;  // none: relative to the next wait
        Nanos delay = 0;
        std::string bytes;
        std::optional<WindowSize> resize;
    };

    // The bytes of `readInput`.
    std::string readBytes(std::optional<Nanos> deadline);
    // What arrives next, as the terminal sent it.
    std::string arrive(std::optional<Nanos> deadline);

    std::deque<Arrival> arrivals_;
    TerminalReplies replies_;
    std::string keys_;  // keys that came while the console waited for an answer
    bool awaitingCursor_ = false;
    std::string output_;
    std::vector<std::string> commands_;
    Nanos now_ = 0;
    TimeOfDay timeOfDay_{12, 0, 0, 0};
    WindowSize window_;
    Child child_;
    std::optional<std::pair<int, int>> reportCursor_;
    int waits_ = 0;
    std::vector<std::size_t> awaited_;
};

}  // namespace console
