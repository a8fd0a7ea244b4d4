/*
 * Joins the console's blocking reads and its writes to a page that hands over input whenever it
 * has some. Written bytes gather in one buffer until a wait, a long busy stretch, the end of a
 * child program or the exit shows them. Byte input is buffered too and leaves in chunks through
 * one waiting routine, which ordinary reads and the cursor-position request share. Terminal
 * replies are taken out on the way, and keys that come during such a request are kept for the next
 * read.
 */
#include "web/browser_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "build_config.h"
#include "intro/display.h"
#include "terminal/modes.h"

namespace web {

namespace {

constexpr double kNanosPerMs = 1e6;

// The intro on the web terminal: the whole 80x25 screen, keys from the page's input.
class IntroDisplay : public intro::Display {
  public:
    explicit IntroDisplay(BrowserPlatform& platform) : platform_(platform) {}

    intro::Size drawingSize() override { return {console::kColumns, console::kRows}; }
    bool write(std::string_view bytes) override {
        platform_.write(bytes);
        return true;
    }
    bool keyBefore(intro::Clock::time_point deadline) override {
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - intro::Clock::now())
                .count();
        // A deadline already past becomes a wait of zero, so input that is already there still
        // counts as a key.
        const console::Nanos until = platform_.now() + std::max<console::Nanos>(left, 0);
        for (;;) {
            if (!platform_.readInput(until).empty()) {
                // The intro reads the keys it was ended with, and any typed with them.
                while (!platform_.readInput(console::Nanos{0}).empty()) {
                }
                return true;
            }
            // A read can come back empty before the deadline, since the host's sleep may end
            // early; only the clock decides that no key came.
            if (platform_.now() >= until) return false;
        }
    }

  private:
    BrowserPlatform& platform_;
};

}  // namespace

bool namesIntro(std::string_view command) {
    while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
    while (!command.empty() && command.back() == ' ') command.remove_suffix(1);
    constexpr std::string_view kName = build_config::kIntroProgram;
    if (command.size() != kName.size()) return false;
    for (std::size_t i = 0; i < kName.size(); ++i) {
        const char c = command[i];
        // Only the command's letters are folded, and only A to Z, so the build's program name must
        // itself be in lower case to match.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kName[i]) return false;
    }
    return true;
}

BrowserPlatform::BrowserPlatform(Host& host)
    : host_(host), startMs_(host.nowMs()), lastYieldMs_(startMs_) {}

void BrowserPlatform::receive(std::string_view bytes) {
    // What was handed over already goes, so that the held input never outgrows the limit.
    input_.erase(0, inputStart_);
    inputStart_ = 0;
    const std::size_t held = input_.size() - inputStart_;
    if (held >= kInputLimit) return;
    // A paste that overruns the limit is cut at the byte where the room ends: with 100 bytes of
    // room, the first 100 are kept.
    input_.append(bytes.substr(0, kInputLimit - held));
}

void BrowserPlatform::write(std::string_view bytes) {
    output_.append(bytes);
}

void BrowserPlatform::flush() {
    if (output_.empty()) return;
    host_.show(output_);
    output_.clear();
}

void BrowserPlatform::yieldIfBusy() {
    // The time counts from the last return of a sleep, here or in arrive, so a loop that waits
    // often enough never pays for an extra turn.
    if (host_.nowMs() - lastYieldMs_ < kBusyMs) return;
    flush();
    host_.sleep(0.0);
    lastYieldMs_ = host_.nowMs();
}

console::Nanos BrowserPlatform::now() {
    return static_cast<console::Nanos>(std::llround((host_.nowMs() - startMs_) * kNanosPerMs));
}

console::Input BrowserPlatform::readInput(std::optional<console::Nanos> deadline) {
    // What is already at hand goes first, without a wait: pressed keys, keys kept from a cursor
    // request, and held-back bytes whose time has run out.
    console::Input input{std::exchange(pressed_, {}),
                         std::exchange(keys_, {}) + replies_.expire(now())};
    if (!input.empty()) return input;
    input.bytes = replies_.take(arrive(deadline), now());
    // Keys pressed during the wait made arrive return nothing, so they are collected here;
    // otherwise they would lie until the next read.
    return {std::exchange(pressed_, {}), std::move(input.bytes)};
}

void BrowserPlatform::press(std::span<const console::Key> keys) {
    if (pressed_.size() + keys.size() > kInputLimit) return;
    for (const console::Key& key : keys) pressed_.push_back(key);
}

std::optional<console::CursorPosition> BrowserPlatform::cursorPosition() {
    write(console::modes::kCursorPositionRequest);
    replies_.asked(console::Request::CursorPosition, now());
    const console::Nanos deadline = now() + console::TerminalReplies::kLimit;
    for (;;) {
        // Whatever is not a reply was typed by the player, and is kept in order for the next
        // readInput.
        keys_ += replies_.take(arrive(deadline), now());
        if (const auto position = replies_.takeCursorPosition()) return position;
        if (now() >= deadline) return std::nullopt;
    }
}

std::string BrowserPlatform::arrive(std::optional<console::Nanos> deadline) {
    // Output is shown before any wait, so the player sees the prompt and the terminal gets the
    // request it must answer.
    flush();
    for (;;) {
        if (inputStart_ < input_.size()) {
            yieldIfBusy();
            const std::size_t n = std::min(kInputChunk, input_.size() - inputStart_);
            std::string bytes = input_.substr(inputStart_, n);
            inputStart_ += n;
            if (inputStart_ == input_.size()) {
                input_.clear();
                inputStart_ = 0;
            }
            return bytes;
        }
        if (!pressed_.empty()) return {};
        std::optional<double> timeout;
        if (deadline) {
            const console::Nanos left = *deadline - now();
            // With 0.4 ms left the timeout becomes 1 ms, not 0, which would spin through empty
            // turns until the deadline.
            if (left <= 0) return {};
            // Milliseconds, rounded up: the page's timers never fire early by our count.
            timeout = std::ceil(static_cast<double>(left) / kNanosPerMs);
        }
        host_.sleep(timeout);
        lastYieldMs_ = host_.nowMs();
    }
}

console::ChildStart BrowserPlatform::runInterpreter(std::string_view command) {
    // The page's only program is the intro, which runs here in the page; the terminal edition's
    // interpreter would find no other.
    if (namesIntro(command)) {
        IntroDisplay display(*this);
        write(intro::kEnterScreen);
        intro::play(display);
        write(intro::kLeaveScreen);
    }
    flush();
    return console::ChildStart::Ran;
}

void BrowserPlatform::exit(int status) {
    flush();
    host_.ended(status);
    std::abort();  // not reached: the host never comes back from the end
}

}  // namespace web
