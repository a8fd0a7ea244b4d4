#include "console/console.h"

#include <algorithm>
#include <cstdlib>

#include "console/closing_text.h"
#include "console/number_text.h"
#include "console/size_notice.h"
#include "terminal/modes.h"
#include "terminal/sequences.h"

namespace console {

namespace {

// The delay before the last key of a break or an error report is awaited.
constexpr Nanos kReportDelay = 250'000'000;
// Refusals closer together than this are one burst, which rings the bell once: a terminal
// rings a run of bells as one anyway, and a long paste into a full answer stays quiet.
constexpr Nanos kBellBurstGap = 250'000'000;
// Keys beyond this many waiting in the type-ahead are dropped.
constexpr std::size_t kTypeAheadLimit = 65536;
// `pause` waits for a key alone from this many seconds on.
constexpr int kEndlessPause = 131072;

// The code addresses shown in error reports, one for each operation that can fail.
constexpr std::string_view kSetColourAddress = "1A2F:0042";
constexpr std::string_view kLocateAddress = "1A2F:0097";
constexpr std::string_view kChildProgramAddress = "1A2F:01C4";

}  // namespace

Console::Console(Platform& platform) : platform_(platform) {
    renderer_.setErasesWithBackground(platform_.erasesWithBackground());
}

void Console::clearScreen() {
    screen_.clear();
    present();
    // A screen reader reads a terminal by its changes: what a change adds, when it ends at the
    // cursor. A clear and the new screen's text taken as one change replace the whole window,
    // which Orca reads only when the last key was Enter, not after an arrow that ended a pause.
    // So the terminal takes the clear first, and the new text comes as a change of its own.
    if (!windowTooSmall_) platform_.awaitTerminal();
}

void Console::setColour(int foreground) {
    if (!screen_.setColour(foreground)) {
        platform_.noteFailure("the game asked for colour " + std::to_string(foreground) +
                              ", which the screen does not have");
        errorReport(ConsoleError::IllegalFunctionCall, kSetColourAddress);
    }
}

void Console::setColour(int foreground, int background) {
    if (!screen_.setColour(foreground, background)) {
        platform_.noteFailure("the game asked for colours " + std::to_string(foreground) + " on " +
                              std::to_string(background) + ", which the screen does not have");
        errorReport(ConsoleError::IllegalFunctionCall, kSetColourAddress);
    }
}

void Console::locate(int row, int column) {
    if (!screen_.locate(row, column)) {
        platform_.noteFailure("the game asked for row " + std::to_string(row) + ", column " +
                              std::to_string(column) + ", which is off the screen");
        errorReport(ConsoleError::IllegalFunctionCall, kLocateAddress);
    }
    present();
}

void Console::printText(std::string_view text) {
    screen_.printItem(text);
    present();
}

void Console::printLine(std::string_view text) {
    screen_.printItem(text);
    screen_.endLine();
    present();
}

void Console::printNumber(float value) {
    printText(numberText(value));
}

void Console::printNumberLine(float value) {
    printLine(numberText(value));
}

void Console::selectTextMode() {
    // The console never leaves its one text mode, so there is nothing to select.
    present();
}

Text Console::askLine(std::string_view prompt) {
    for (;;) {
        if (const std::optional<Text> answer = parseAnswer(editOneLine(prompt))) return *answer;
        screen_.endLine();
        screen_.printItem("Redo from start");
        screen_.endLine();
        present();
    }
}

Text Console::editOneLine(std::string_view prompt) {
    screen_.writeCharacters(prompt);
    if (screen_.cursorColumn() > kColumns) screen_.endLine();
    answer_.begin(screen_);
    AnswerLine line;
    screen_.setInsertCursor(false);
    screen_.setCursorVisible(true);
    present();
    if (follower_) follower_->waiting(screen_, Wait::Answer);
    for (;;) {
        const Key key = nextKey();
        switch (applyKey(line, key)) {
            case EditOutcome::Beep:
                // A refused key changes nothing on the screen; only the bell may be due.
                refuse();
                if (!bellDue_) continue;
                break;
            case EditOutcome::Finished:
                answer_.placeCursor(screen_, line.position);
                screen_.setCursorVisible(false);
                screen_.setInsertCursor(false);
                screen_.endLine();
                present();
                if (follower_) follower_->answered(screen_);
                return line.text;
            case EditOutcome::Break:
                breakProgram(line);
            case EditOutcome::ToggleLegend:
                screen_.setLegend(!screen_.legendShown());
                break;
            case EditOutcome::Edited:
                break;
        }
        answer_.draw(screen_, line.text, line.position);
        screen_.setInsertCursor(line.insert);
        present();
    }
}

Key Console::nextKey() {
    for (;;) {
        if (!typeAhead_.empty()) {
            const Key key = typeAhead_.front();
            typeAhead_.pop_front();
            return key;
        }
        const Input input = waitForInput(decoder_.deadline());
        if (!input.empty()) {
            acceptInput(input);
        } else {
            std::vector<Key> keys;
            decoder_.expire(platform_.now(), keys);
            queueKeys(keys);
        }
    }
}

void Console::queueKeys(const std::vector<Key>& keys) {
    // A modifier pressed alone has done its work once it has arrived: it types nothing.
    for (const Key& key : keys)
        if (key.kind != KeyKind::Modifier && typeAhead_.size() < kTypeAheadLimit)
            typeAhead_.push_back(key);
}

bool Console::acceptInput(const Input& input) {
    // An Esc held back as the possible start of a sequence is a key of its own once its time
    // is up, even when no one read a key meanwhile (it ended a pause, say): it comes before
    // what arrived now, and the decoder does not join later bytes to it.
    const Nanos now = platform_.now();
    std::vector<Key> expired;
    decoder_.expire(now, expired);
    queueKeys(expired);
    queueKeys(input.keys);
    std::vector<Key> decoded;
    if (!input.bytes.empty()) decoder_.feed(input.bytes, now, decoded);
    queueKeys(decoded);
    return !expired.empty() || !input.keys.empty() || !decoded.empty() || decoder_.pending();
}

Input Console::waitForInput(std::optional<Nanos> deadline) {
    Input input = platform_.readInput(deadline);
    if (input.empty()) present();
    return input;
}

void Console::collectPendingInput() {
    for (;;) {
        const Input input = platform_.readInput(Nanos{0});
        if (input.empty()) return;
        acceptInput(input);
    }
}

void Console::pause(int seconds) {
    present();
    collectPendingInput();
    std::optional<Nanos> deadline;
    if (seconds > 0 && seconds < kEndlessPause)
        deadline = tickStart(tickAt(platform_.now()) + pauseTicks(seconds));
    if (follower_) follower_->waiting(screen_, deadline ? Wait::TimedPause : Wait::KeyPause);
    for (;;) {
        // Input ends the pause when it is a key or the start of one; a key's release is not.
        const Input input = waitForInput(deadline);
        if (!input.empty() && acceptInput(input)) return;
        if (deadline && platform_.now() >= *deadline) return;
    }
}

void Console::reseedFromClock() {
    generator_.reseed(platform_.timeOfDay());
}

int Console::roll(int n) {
    return generator_.roll(n);
}

void Console::runChildProgram(std::string_view command) {
    if (command.size() > 124) {
        platform_.noteFailure("the command for the interpreter is longer than 124 characters");
        errorReport(ConsoleError::IllegalFunctionCall, kChildProgramAddress);
    }
    if (follower_ && !follower_->runsChildProgram(screen_)) return;
    screen_.setInsertCursor(false);
    screen_.setCursorVisible(true);
    present();
    const ChildStart started = platform_.runInterpreter(command);
    renderer_.forget(screen_);
    screen_.setCursorVisible(false);
    if (started == ChildStart::OutOfMemory)
        errorReport(ConsoleError::OutOfMemory, kChildProgramAddress);
    if (started == ChildStart::CannotStart)
        errorReport(ConsoleError::IllegalFunctionCall, kChildProgramAddress);
    const std::optional<CursorPosition> position = platform_.cursorPosition();
    // The interpreter may have left modes on that the drawing relies on; the cursor's place
    // is known now, and the renderer moves it absolutely from here on.
    platform_.write(modes::kDrawingModesReset);
    if (position) {
        screen_.setCursor(std::clamp(position->row, 1, kRows),
                          std::clamp(position->column, 1, kColumns));
        if (screen_.cursorRow() == kRows) screen_.endLine();
    }
    present();
}

void Console::endProgram() {
    if (screen_.legendShown())
        for (int c = 1; c <= kColumns; ++c) screen_.putCell(kRows, c, Cell{' ', Attribute()});
    // The last screen's text reaches the terminal as a change of its own, with the cursor where
    // the text ends, as a screen reader reads it; only then does the cursor go below it.
    if (!screen_.cursorVisible() && !windowTooSmall_) {
        present();
        platform_.awaitTerminal();
    }
    screen_.setCursorVisible(true);
    screen_.setInsertCursor(false);
    present();
    if (follower_) follower_->waiting(screen_, Wait::End);
    std::string last = endPosition_ + std::string(modes::kEndOfRunRestore);
    // A window too small for the game shows only the notice: the last screen's text follows.
    if (windowTooSmall_) last += closingText(screen_, platform_.windowSize().columns);
    platform_.write(last);
    platform_.exit(0);
    std::abort();  // not reached: the platform's exit does not return
}

void Console::breakProgram(const AnswerLine& line) {
    answer_.draw(screen_, line.text, line.text.size());
    typeAhead_.clear();
    screen_.setCursorVisible(false);
    screen_.writeCharacters("*Break*");
    screen_.endLine();
    hitAnyKeyAndEnd();
}

void Console::errorReport(ConsoleError error, std::string_view address) {
    screen_.setCursorVisible(false);
    screen_.endLine();
    screen_.writeCharacters(error == ConsoleError::OutOfMemory ? "Out of memory"
                                                               : "Illegal function call");
    screen_.writeCharacters(" in module STREETFX at address ");
    screen_.writeCharacters(address);
    screen_.endLine();
    screen_.endLine();
    hitAnyKeyAndEnd();
}

void Console::hitAnyKeyAndEnd() {
    screen_.writeCharacters("Hit any key to return to system");
    // The delay runs from the moment the report is shown, however long drawing it takes.
    const Nanos until = platform_.now() + kReportDelay;
    present();
    if (follower_) follower_->waiting(screen_, Wait::Report);
    while (platform_.now() < until) {
        const Input input = waitForInput(until);
        if (!input.empty()) acceptInput(input);
    }
    typeAhead_.clear();
    std::vector<Key> discarded;
    decoder_.flush(discarded);
    nextKey();
    screen_.endLine();
    endProgram();
}

void Console::refuse() {
    const Nanos now = platform_.now();
    if (!lastRefusal_ || now - *lastRefusal_ >= kBellBurstGap) bellDue_ = true;
    lastRefusal_ = now;
}

void Console::present() {
    std::vector<ScreenEvent> events = screen_.takeEvents();
    if (follower_) follower_->changed(screen_, events);
    for (const ScreenEvent& e : events)
        if (e.kind == ScreenEvent::Kind::Clear) lastClearAttr_ = e.attr;
    std::string out;
    const WindowSize window = platform_.windowSize();
    const bool lost = platform_.takeLostScreen();
    // Row 25 holds nothing but the key legend and the clear colour: 24 rows show the game
    // whole while the legend is off.
    const WindowSize needed{screen_.legendShown() ? kRows : kTextAreaRows, kColumns};
    if (window.rows < needed.rows || window.columns < needed.columns) {
        // The game goes on in memory; the window says why it shows nothing else.
        std::string notice =
            sizeNoticeLines(window, needed, screen_.legendShown(), sizeNoticeHint_);
        if (!windowTooSmall_ || lost || notice != notice_) out = sizeNoticeBytes(notice);
        notice_ = std::move(notice);
        windowTooSmall_ = true;
    } else {
        // After a notice, a stop or a change of size, the terminal's screen is drawn again.
        if (windowTooSmall_ || lost || (drawnSize_ && window != *drawnSize_)) {
            windowTooSmall_ = false;
            renderer_.forgetAll();
            events.assign(1, ScreenEvent{ScreenEvent::Kind::Clear, lastClearAttr_});
        }
        drawnSize_ = window;
        renderer_.setShownRows(std::min(window.rows, kRows));
        renderer_.setWindowSize(window.rows, window.columns);
        renderer_.render(screen_, events, out);
    }
    if (bellDue_) out += '\a';
    bellDue_ = false;
    if (!out.empty()) platform_.write(out);
    std::string end = endPosition();
    if (end != endPosition_) {
        endPosition_ = std::move(end);
        platform_.setEndPosition(endPosition_);
    }
}

std::string Console::endPosition() const {
    if (windowTooSmall_) {
        // Below the notice's last line.
        const auto lines =
            std::max<std::ptrdiff_t>(std::count(notice_.begin(), notice_.end(), '\n'), 1);
        return sequences::cursorToRow(static_cast<int>(lines)) + "\r\n";
    }
    const int shownRows = drawnSize_ ? std::min(drawnSize_->rows, kRows) : kRows;
    const int row = std::min(screen_.cursorRow(), shownRows);
    std::string bytes = sequences::cursorTo(row, std::min(screen_.cursorColumn(), kColumns));
    if (screen_.cursorColumn() > 1 || screen_.cursorRow() > shownRows) bytes += "\r\n";
    return bytes;
}

}  // namespace console
