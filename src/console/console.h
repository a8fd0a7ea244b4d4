// The console: the operations through which the game draws, asks, waits, rolls dice, runs the
// intro program and ends the run. It keeps the screen model, the type-ahead and the generator,
// and shows every operation's result on the terminal before returning.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/answer_echo.h"
#include "console/cp437.h"
#include "console/generator.h"
#include "console/line_editor.h"
#include "console/platform.h"
#include "console/screen.h"
#include "console/screen_follower.h"
#include "terminal/keys.h"
#include "terminal/renderer.h"

namespace console {

// The errors that end the run with an error report.
enum class ConsoleError { IllegalFunctionCall, OutOfMemory };

class Console {
  public:
    explicit Console(Platform& platform);
    // Understands the forms the terminal says its keys send, besides the usual ones.
    void useTerminalKeys(const std::vector<KeyForm>& forms) { decoder_ = KeyDecoder(forms); }
    // Paragraphs (UTF-8) that the notice of a window too small adds where they fit: how the
    // window where the game runs gets the room back.
    void setSizeNoticeHint(std::vector<std::string> paragraphs) {
        sizeNoticeHint_ = std::move(paragraphs);
    }

    // Clears all 25 rows in the current colours and homes the cursor (row 25 keeps the legend
    // when it is on).
    void clearScreen();
    // Sets the foreground (0 to 15, 16 to 31 blinking), keeping the background; a value out of
    // range ends the run with an "Illegal function call" report.
    void setColour(int foreground);
    // Sets both colours (background 0 to 15, shown as 0 to 7); a value out of range ends the
    // run with an "Illegal function call" report.
    void setColour(int foreground, int background);
    // Moves the cursor to a row and column (row 25 only while the legend is off); a place off
    // the screen ends the run with an "Illegal function call" report.
    void locate(int row, int column);
    // Prints a text (code page 437) at the cursor, moving it to the next line first when it
    // does not fit on the rest of this one.
    void printText(std::string_view text);
    // Prints a text as printText does and ends the line.
    void printLine(std::string_view text);
    // Prints a number in the console's number format (a leading blank or minus, a trailing
    // blank).
    void printNumber(float value);
    // Prints a number as printNumber does and ends the line.
    void printNumberLine(float value);
    // Selects the one text mode the console has: changes nothing but shows what is pending.
    void selectTextMode();

    // Shows the prompt, lets the player type and edit an answer until Enter, and returns its
    // text. An answer with more than blanks after it (after a comma, or after its closing
    // double quote) is refused: "Redo from start" is printed on the next line and the prompt
    // asks again. Ctrl+C ends the run with "*Break*" and a key awaited.
    Text askLine(std::string_view prompt);
    // Waits `seconds` (on the console's tick clock) or until a key arrives, whichever is first.
    // Keys typed before the pause do not end it; the key that ends it stays typed for the next
    // answer. pause(0), a negative count and any count from 131 072 seconds on wait for a key
    // alone.
    void pause(int seconds);
    // Seeds the generator from the time of day.
    void reseedFromClock();
    // The next number of the generator, 1 to n.
    int roll(int n);
    // Runs the command interpreter with `command` and draws the screen again when it is done.
    // A command of more than 124 characters, or an interpreter that cannot start, ends the run
    // with an "Illegal function call" report; a lack of memory with an "Out of memory" one.
    void runChildProgram(std::string_view command);
    // Ends the run: the last screen stays, the terminal is restored and the shell's text starts
    // below the cursor. Every other end (a report, a break) comes here too.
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
    Input waitForInput(std::optional<Nanos> deadline);
    // Moves whatever input has already arrived into the type-ahead.
    void collectPendingInput();
    // Takes the next key from the type-ahead, waiting for one when it is empty.
    Key nextKey();
    // Moves what arrived into the type-ahead: the keys, then what the bytes decode to;
    // whether there was a key or the start of one.
    bool acceptInput(const Input& input);
    // Appends keys to the type-ahead, as far as it has room.
    void queueKeys(const std::vector<Key>& keys);
    // Shows the prompt and edits one answer line until Enter.
    Text editOneLine(std::string_view prompt);
    [[noreturn]] void breakProgram(const AnswerLine& line);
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
    AnswerEcho answer_;
    std::deque<Key> typeAhead_;
    Generator generator_;
    bool bellDue_ = false;              // a burst of refused keys began: ring once
    std::optional<Nanos> lastRefusal_;  // when a key was last refused
    bool windowTooSmall_ = false;       // the window shows the size notice instead of the game
    std::string notice_;                // the lines of the notice it shows
    std::vector<std::string> sizeNoticeHint_;
    std::optional<WindowSize> drawnSize_;  // the window's size when the game was last drawn
    std::string endPosition_;              // where the shell's text starts if the run ends now
    Attribute lastClearAttr_;              // what the screen was last cleared with
    ScreenFollower* follower_ = nullptr;   // another presentation of the screen, if any
};

}  // namespace console
