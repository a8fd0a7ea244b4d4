// The real platform: the POSIX terminal on standard input and output (its input with the
// answers to the game's requests taken out, its output, its window), the monotonic and wall
// clocks, the progressive keyboard protocol, the command interpreter's run, and the exit.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "console/platform.h"
#include "terminal/charset.h"
#include "terminal/replies.h"

namespace posix {

class PosixTerminal : public console::Platform {
  public:
    // Takes over the terminal: raw mode, and restoring it on every way out. Without a terminal
    // on standard input and output it says so on standard error and gives nothing.
    static std::unique_ptr<PosixTerminal> open();
    ~PosixTerminal() override;

    void write(std::string_view bytes) override;
    console::Input readInput(std::optional<console::Nanos> deadline) override;
    std::optional<console::CursorPosition> cursorPosition() override;
    void awaitTerminal() override;
    console::Nanos now() override;
    console::WindowSize windowSize() override;
    console::TimeOfDay timeOfDay() override;
    console::ChildStart runInterpreter(std::string_view command) override;
    bool erasesWithBackground() override;
    bool takeLostScreen() override;
    void setEndPosition(std::string_view bytes) override;
    void noteFailure(std::string_view what) override;
    [[noreturn]] void exit(int status) override;

  private:
    PosixTerminal();
    // Reads what the terminal sends, in its own character set.
    std::string readTerminal(std::optional<console::Nanos> deadline);
    // After the child's job: ends what is left of it and takes the terminal back in raw mode.
    void takeBackTerminal(pid_t group);
    // Writes `request` and notes it as asked.
    void ask(std::string_view bytes, console::Request request);
    // Takes the answers out of what the terminal sent; gives the keys.
    std::string takeFromTerminal(std::string_view bytes);
    // Tells the signal handlers what the terminal still owes the game.
    void noteOwed();
    // Takes in what a signal handler read from the terminal meanwhile.
    void absorbDrained();
    // After the child's job: pops what it left pushed of the keyboard protocol's flags, until
    // the terminal's flags are those the game found.
    void popWhatTheJobPushed();
    // Reads what the terminal sends until no request is outstanding (each answered, or its
    // time up); keys that come meanwhile are kept for the next input.
    void awaitAnswers();
    // Reads once what the terminal sends, waiting until `until` at most; false when it can
    // give nothing more (hung up).
    bool readAnswers(console::Nanos until);
    // At the end of the run: pops the keyboard flags, and drops the answers still to come,
    // waiting a bounded time for them.
    void drainAtEnd();
    // Pushes the game's flags of the progressive keyboard protocol, if the terminal speaks it.
    void pushKeyboardFlags();
    // Pops them again, and waits for the terminal to confirm it (the keys that came before may
    // still be in the protocol's form).
    void popKeyboardFlags();
    // Gives the cursor a colour that shows on the game's black where the terminal draws it in
    // its text colour (rxvt-unicode), and its own colour back.
    void setCursorColour();
    void restoreCursorColour();
    // After a stop and a continue: takes the terminal back in the game's mode, and notes that
    // the screen was lost.
    void retakeIfContinued();
    // Ends the run because the terminal stopped giving input.
    [[noreturn]] void inputEnded(const char* why);

    long long startNanos_ = 0;
    console::WindowSize window_;
    bool erasesWithBackground_ = true;
    bool speaksKeyboardProtocol_ = false;
    int foundKeyboardFlags_ = 0;  // the flags in force when the game started
    // The cursor's colour while the game runs and the terminal's own, where the game sets one.
    std::string cursorColour_;
    std::string ownCursorColour_;
    bool screenLost_ = false;  // taken back after a stop; the console has not drawn it yet
    console::TerminalReplies replies_;
    std::string keys_;     // keys that came while the game waited for an answer or the child
    std::string failure_;  // what made the run fail, said at its end
    // The 8-bit character set the terminal speaks instead of UTF-8, if it does.
    std::optional<console::ByteCharset> charset_;
    std::optional<console::OutputTranscoder> transcoder_;
};

}  // namespace posix
