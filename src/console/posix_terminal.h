// The real platform: the POSIX terminal on standard input and output, the monotonic and
// wall clocks, and the command interpreter started as a child process.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "console/charset.h"
#include "console/platform.h"

namespace console {

class PosixTerminal : public Platform {
  public:
    // Takes over the terminal: raw mode, and restoring it on every way out. Without a terminal
    // on standard input and output it says so on standard error and gives nothing.
    static std::unique_ptr<PosixTerminal> open();
    ~PosixTerminal() override;

    void write(std::string_view bytes) override;
    std::string readInput(std::optional<Nanos> deadline) override;
    Nanos now() override;
    WindowSize windowSize() override;
    TimeOfDay timeOfDay() override;
    ChildStart runInterpreter(std::string_view command) override;
    bool erasesWithBackground() override;
    bool takeLostScreen() override;
    void setEndPosition(std::string_view bytes) override;
    void noteFailure(std::string_view what) override;
    [[noreturn]] void exit(int status) override;

  private:
    PosixTerminal();
    // Reads what the terminal sends, in its own character set.
    std::string readTerminal(std::optional<Nanos> deadline);
    // After the child's job: ends what is left of it and takes the terminal back in raw mode.
    void takeBackTerminal(pid_t group);
    // Reads what the terminal sends until its device attributes have come, for a short while
    // at most.
    std::string collectReplies();
    // Pushes the game's flags of the progressive keyboard protocol, if the terminal speaks it.
    void pushKeyboardFlags();
    // Pops them again; gives the input that came before the terminal confirmed it.
    std::string popKeyboardFlags();
    // Ends the run because the terminal stopped giving input.
    [[noreturn]] void inputEnded(const char* why);

    long long startNanos_ = 0;
    WindowSize window_;
    bool erasesWithBackground_ = true;
    bool speaksKeyboardProtocol_ = false;
    std::string handedBack_;  // keys typed while the child ran, as typed
    std::string failure_;     // what made the run fail, said at its end
    // The 8-bit character set the terminal speaks instead of UTF-8, if it does.
    std::optional<ByteCharset> charset_;
    std::optional<OutputTranscoder> transcoder_;
};

}  // namespace console
