/*
 * Plays the terminal, the clock and the command interpreter for a console under test. The test
 * queues arrivals; the console's reads take them in queue order and move the virtual time on, so
 * nothing really sleeps. What the console writes is collected, and a cursor-position request in it
 * can put an answer at the head of the same queue.
 */
#include "support/scripted_platform.h"

#include <algorithm>
#include <utility>

#include "terminal/modes.h"
#include "terminal/sequences.h"

namespace console {

void ScriptedPlatform::type(std::string bytes, Nanos delay) {
    arrivals_.push_back(Arrival{std::nullopt, delay, std::move(bytes), std::nullopt});
}

void ScriptedPlatform::resize(WindowSize size, Nanos delay) {
    arrivals_.push_back(Arrival{std::nullopt, delay, {}, size});
}

void ScriptedPlatform::typeAt(Nanos at, std::string bytes) {
    arrivals_.push_back(Arrival{at, 0, std::move(bytes), std::nullopt});
}

void ScriptedPlatform::write(std::string_view bytes) {
    output_.append(bytes);
    // A terminal answers the cursor-position request at once.
    if (bytes.find(modes::kCursorPositionRequest) != std::string_view::npos && reportCursor_) {
        const auto [row, column] = *reportCursor_;
        // At the front and due now, so the answer comes before any typed input still queued.
        arrivals_.push_front(
            Arrival{now_, 0, sequences::cursorPositionReport(row, column), std::nullopt});
        reportCursor_.reset();
    }
}

Input ScriptedPlatform::readInput(std::optional<Nanos> deadline) {
    return {{}, readBytes(deadline)};
}

std::string ScriptedPlatform::readBytes(std::optional<Nanos> deadline) {
    // While an answer is awaited the kept keys stay where they are; handed out here, they would
    // come straight back to `cursorPosition`, which would loop without the clock moving.
    if (!awaitingCursor_) {
        std::string keys = std::exchange(keys_, {}) + replies_.expire(now_);
        if (!keys.empty()) return keys;
    }
    return replies_.take(arrive(deadline), now_);
}

std::optional<CursorPosition> ScriptedPlatform::cursorPosition() {
    write(modes::kCursorPositionRequest);
    replies_.asked(Request::CursorPosition, now_);
    const Nanos deadline = now_ + TerminalReplies::kLimit;
    // The wait goes through `readInput`, so that a recording of the waits sees it; the keys
    // that come meanwhile are kept for later.
    awaitingCursor_ = true;
    std::optional<CursorPosition> position;
    for (;;) {
        keys_ += readInput(deadline).bytes;
        position = replies_.takeCursorPosition();
        if (position || now_ >= deadline) break;
    }
    awaitingCursor_ = false;
    return position;
}

std::string ScriptedPlatform::arrive(std::optional<Nanos> deadline) {
    const bool blocking = !deadline || *deadline > now_;
    if (blocking) ++waits_;
    if (!arrivals_.empty()) {
        Arrival& next = arrivals_.front();
        // Relative arrivals get their time when the console starts to wait.
        if (!next.at && blocking) next.at = now_ + next.delay;
        // An arrival past the deadline stays queued with its time fixed. With the clock at 0,
        // delay 5 and deadline 3, this wait ends at 3 and the next one gets the bytes at 5.
        if (next.at && (*next.at <= now_ || !deadline || *next.at <= *deadline)) {
            now_ = std::max(now_, *next.at);
            std::string bytes = std::move(next.bytes);
            if (next.resize) window_ = *next.resize;
            arrivals_.pop_front();
            return bytes;
        }
    }
    // Without a deadline only an empty queue leads here.
    if (!deadline) throw ScriptExhausted{};
    if (*deadline > now_) now_ = *deadline;
    return {};
}

ChildStart ScriptedPlatform::runInterpreter(std::string_view command) {
    commands_.emplace_back(command);
    if (child_.start != ChildStart::Ran) return child_.start;
    output_ += child_.output;
    now_ += child_.duration;
    // One run allows one answer: `write` clears it after use.
    reportCursor_ = child_.cursor;
    return ChildStart::Ran;
}

void ScriptedPlatform::exit(int status) {
    throw ProgramEnded{status};
}

}  // namespace console
