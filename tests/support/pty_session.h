// Runs a program on a pseudo-terminal and reads its screen through libvterm, as a player's
// terminal would show it.
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/vterm_mirror.h"

namespace testing_support {

class PtySession {
  public:
    // Starts `program` on a new pseudo-terminal of the given size, with extra environment
    // variables ("NAME=value"; "NAME=" alone removes NAME) and in `directory` when given.
    PtySession(const std::string& program, const std::vector<std::string>& environment = {},
               int rows = 25, int columns = 80, const std::string& directory = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(std::string_view bytes);
    // Sends a long text (a paste) while reading what the program writes meanwhile, so that
    // neither side waits for the other; gives up after `seconds`.
    bool sendWhileReading(std::string_view bytes, double seconds);
    // Makes the terminal answer the progressive keyboard protocol's query, as the terminals
    // that speak it do (with no flags in force).
    void answerKeyboardQuery() { answerKeyboardQuery_ = true; }
    // Makes the terminal keep a stack of the progressive keyboard protocol's flags, as kitty
    // does: pushes, pops and sets change it, and the query is answered with the flags on top.
    void modelKeyboardStack() { modelKeyboardStack_ = true; }
    // How many entries the modelled stack holds.
    int keyboardStackDepth() const { return static_cast<int>(keyboardStack_.size()); }
    // The file status flags of the terminal's descriptors (O_NONBLOCK among them), which the
    // program shares.
    int descriptorFlags() const;
    // Makes the terminal's answers come `delayMs` late, as over a slow link, each cut in two
    // halves `splitGapMs` apart when that is given.
    void answerLate(int delayMs, int splitGapMs = 0) {
        answerDelayMs_ = delayMs;
        answerSplitMs_ = splitGapMs;
    }
    // Stops or resumes the terminal's output, as a terminal that stops reading does.
    void stopOutput(bool stop);
    // Changes the window size, as a terminal does when its window is resized.
    void resize(int rows, int columns);
    // Closes the terminal's side, as when its window is closed.
    void hangUp();
    // The program's CPU time in seconds, once it has ended.
    double cpuSeconds() const { return cpuSeconds_; }
    // Reads the program's output until `done` holds for the screen, for at most `seconds`.
    bool waitFor(const std::function<bool(const VtermMirror&)>& done, double seconds);
    // Whether some row of the screen contains `text` (UTF-8), waiting at most `seconds`.
    bool waitForText(const std::string& text, double seconds);
    // Reads output until the program has written nothing for `quietMs`, so that it is waiting.
    void waitQuiet(int quietMs = 150);
    // Waits for the program to end; its wait status, or nothing after `seconds`.
    std::optional<int> waitExit(double seconds);
    // The terminal mode as the program left it on the pseudo-terminal.
    termios mode() const;
    // Sets the pseudo-terminal's mode, as a program on it would (echo off before typing ahead).
    void setMode(const termios& mode);
    // The terminal mode the pseudo-terminal had before the program started.
    const termios& initialMode() const { return initial_; }
    VtermMirror& mirror() { return mirror_; }
    const VtermMirror& mirror() const { return mirror_; }
    pid_t pid() const { return pid_; }
    // Everything the program wrote, unprocessed.
    const std::string& output() const { return output_; }

  private:
    // Reads what is there within `timeoutMs` into the emulator; false when nothing came.
    bool pump(int timeoutMs);
    // Follows the keyboard protocol's requests in `chunk` on the modelled stack.
    void followKeyboardStack(std::string_view chunk);
    // Gives the program the terminal's answer, now or later.
    void answer(const std::string& bytes);
    // Sends the late answers that are due; the milliseconds until the next one (-1: none).
    int sendDueAnswers();

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
    double cpuSeconds_ = 0;
    termios initial_{};
    VtermMirror mirror_;
    std::string output_;
    bool answerKeyboardQuery_ = false;
    bool modelKeyboardStack_ = false;
    std::vector<int> keyboardStack_;
    int answerDelayMs_ = 0;
    int answerSplitMs_ = 0;
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> lateAnswers_;
};

bool screenContains(const VtermMirror& mirror, const std::string& text);

// Waits until `done` holds, looking every few milliseconds, for at most `seconds`.
template <typename Predicate>
bool waitUntil(double seconds, Predicate done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testing_support
