// The console: the operations through which the game draws, asks, waits, rolls dice, runs the
// intro program and ends the run. It keeps the screen model, the type-ahead and the generator,
// and shows every operation's result on the terminal before returning.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/generator.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/platform.h"
#include "console/renderer.h"
#include "console/screen.h"
#include "console/screen_follower.h"

namespace console {

// The errors that end the run with an error report.
enum class ConsoleError { IllegalFunctionCall, OutOfMemory };

class Console {
  public:
    explicit Console(Platform& platform);

    void clearScreen();
    void setColour(int foreground);
    void setColour(int foreground, int background);
    void locate(int row, int column);
    void printText(std::string_view text);
    void printLine(std::string_view text);
    void printNumber(float value);
    void printNumberLine(float value);
    void selectTextMode();

    Text askLine(std::string_view prompt);
    void pause(int seconds);
    void reseedFromClock();
    int roll(int n);
    void runChildProgram(std::string_view command);
    [[noreturn]] void endProgram();

    // Lets another presentation follow the screen and its waits (none: the grid alone).
    void follow(ScreenFollower* follower) { follower_ = follower; }

    const Screen& screen() const { return screen_; }
    Generator& generator() { return generator_; }

  private:
    // Notes a refused key: the first of a burst rings the bell with the next drawing.
    void refuse();
    // Writes what changed on the screen (and any beep) to the terminal.
    void present();
    // Waits for input as the platform does, keeping the terminal up to date when the window
    // changes size meanwhile.
    std::string waitForInput(std::optional<Nanos> deadline);
    // Moves whatever input has already arrived into the type-ahead.
    void collectPendingInput();
    // Takes the next key from the type-ahead, waiting for one when it is empty.
    Key nextKey();
    // Moves bytes that arrived into the type-ahead; whether they were a key or began one.
    bool acceptInput(std::string_view bytes);
    // Turns a held-back Esc whose wait for the rest of a sequence is over into a key.
    void flushStaleSequence();
    // Appends keys to the type-ahead, as far as it has room.
    void queueKeys(const std::vector<Key>& keys);
    // Shows the prompt and edits one answer line until Enter.
    Text editOneLine(std::string_view prompt);
    // Shows the answer line from its start and places the cursor at the edit position.
    void echoAnswer(const AnswerLine& line, std::size_t& drawn);
    // Places the cursor at an offset from the answer's start, scrolling when it passes row 24.
    void placeAtOffset(std::size_t offset);
    [[noreturn]] void breakProgram(const AnswerLine& line, std::size_t& drawn);
    [[noreturn]] void errorReport(ConsoleError error, std::string_view address);
    // Writes "Hit any key to return to system", awaits a key and ends the run.
    [[noreturn]] void hitAnyKeyAndEnd();
    // The bytes that put the terminal's cursor where the shell's text should start after the
    // run: at the console's cursor, on a line of its own.
    std::string endPosition() const;

    Platform& platform_;
    Screen screen_;
    Renderer renderer_;
    KeyDecoder decoder_;
    Nanos pendingSince_ = 0;
    std::deque<Key> typeAhead_;
    Generator generator_;
    bool bellDue_ = false;                 // a burst of refused keys began: ring once
    std::optional<Nanos> lastRefusal_;     // when a key was last refused
    bool windowTooSmall_ = false;          // the window shows the size notice instead of the game
    std::string notice_;                   // the notice it shows
    std::optional<WindowSize> drawnSize_;  // the window's size when the game was last drawn
    std::string endPosition_;              // where the shell's text starts if the run ends now
    std::uint8_t lastClearAttr_ = 7;       // what the screen was last cleared with
    int answerRow_ = 1;                    // where the answer being typed starts
    int answerColumn_ = 1;
    ScreenFollower* follower_ = nullptr;  // another presentation of the screen, if any
};

}  // namespace console
