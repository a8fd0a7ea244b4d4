#include "posix/posix_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>
#include <utility>

#include "posix/child_job.h"
#include "posix/job_control.h"
#include "posix/locale_charset.h"
#include "posix/search_path.h"
#include "posix/signals.h"
#include "posix/terminal_io.h"
#include "posix/terminfo.h"
#include "terminal/modes.h"
#include "terminal/sequences.h"

namespace posix {

using console::Nanos;
using console::Request;

namespace {

// How long the end of the run waits for the terminal's answers that are still to come.
constexpr Nanos kEndDrainNanos = 500'000'000;

bool executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// rxvt-unicode draws an underline cursor in its text colour, not in the colours of the cell it
// stands on: with its default settings, black on the game's black. It names the colour of its
// text in COLORFGBG (as a palette number) and takes palette numbers for the cursor's colour,
// which it can then be given back; it knows no reset of the cursor's colour. Other terminals
// draw the cursor so that it shows, and are left alone. The two colours: the game's and the
// terminal's own, empty where the cursor is left alone.
std::pair<std::string, std::string> cursorColours() {
    const char* term = std::getenv("TERM");
    const char* colours = std::getenv("COLORFGBG");
    if (!term || !colours || std::strncmp(term, "rxvt-unicode", 12) != 0) return {};
    const std::string text = colours;
    const std::string foreground = text.substr(0, text.find(';'));
    if (foreground.empty() || foreground.size() > 2 ||
        foreground.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(foreground) > 15)
        return {};
    // The game's text colour, light grey.
    return {console::sequences::cursorColour("7"), console::sequences::cursorColour(foreground)};
}

}  // namespace

std::unique_ptr<PosixTerminal> PosixTerminal::open() {
    if (!isatty(kInput) || !isatty(kOutput)) {
        std::fputs(
            "streetfox: needs an interactive terminal on standard input and output "
            "(streetfox --plain plays in lines of text without one)\n",
            stderr);
        return nullptr;
    }
    // The locale's character set: UTF-8 as the game's own, an 8-bit set spoken for it, any
    // other refused before the terminal is touched.
    const LocaleCharset locale = readLocaleCharset();
    if (locale.kind == LocaleCharset::Kind::Refused) {
        reportRefusedCharset(locale);
        return nullptr;
    }
    std::unique_ptr<PosixTerminal> terminal(new PosixTerminal());
    if (locale.kind == LocaleCharset::Kind::EightBit) {
        terminal->charset_ = locale.charset;
        terminal->transcoder_.emplace(locale.charset);
    }
    return terminal;
}

PosixTerminal::PosixTerminal() : startNanos_(monotonicNanos()) {
    awaitForeground();
    erasesWithBackground_ = posix::erasesWithBackground(kOutput);
    signals::install();
    signals::enterRawMode();
    // Does the terminal speak the progressive keyboard protocol? The device attributes, which
    // every terminal answers, come after its answer, so the wait is short either way.
    // ASCII is designated first: a program before the game may have left line drawing on.
    write(std::string(console::modes::kCharacterSetsReset) +
          std::string(console::modes::kKeyboardProtocolQuery) +
          std::string(console::modes::kDeviceAttributesRequest));
    replies_.asked(Request::KeyboardFlags, now());
    replies_.asked(Request::DeviceAttributes, now());
    noteOwed();
    awaitAnswers();
    speaksKeyboardProtocol_ = replies_.keyboardFlags().has_value();
    foundKeyboardFlags_ = replies_.keyboardFlags().value_or(0);
    pushKeyboardFlags();
    std::tie(cursorColour_, ownCursorColour_) = cursorColours();
    signals::setCursorColourRestore(ownCursorColour_);
    setCursorColour();
}

PosixTerminal::~PosixTerminal() {
    signals::restoreTerminal(SIGTERM);
}

void PosixTerminal::write(std::string_view bytes) {
    std::string encoded;
    if (transcoder_) {
        encoded = transcoder_->encode(bytes);
        bytes = encoded;
    }
    if (!writeAll(kOutput, bytes, -1)) inputEnded("the terminal is gone");
}

console::Input PosixTerminal::readInput(std::optional<Nanos> deadline) {
    std::string bytes = readTerminal(deadline);
    return {{}, charset_ ? console::decodeInput(*charset_, bytes) : std::move(bytes)};
}

std::string PosixTerminal::readTerminal(std::optional<Nanos> deadline) {
    // A continue is acted on before any wait, so that the game never waits in the shell's
    // mode; the console then draws the screen again.
    retakeIfContinued();
    if (screenLost_) return {};
    std::string keys = std::exchange(keys_, {}) + replies_.expire(now());
    if (!keys.empty()) return keys;
    // An answer's time may end first: what was held for it then counts as keys.
    std::optional<Nanos> wake = deadline;
    if (const std::optional<Nanos> limit = replies_.nextLimit(now()))
        wake = wake ? std::min(*wake, *limit) : *limit;
    pollfd fd{kInput, POLLIN, 0};
    int ready = 0;
    for (;;) {
        timespec timeout{};
        timespec* limit = nullptr;
        if (wake) {
            Nanos left = std::max<Nanos>(0, *wake - now());
            // The kernel lets a timed wait end up to a thousandth of its length late; a long
            // wait asks for that much less and then waits out the rest.
            left -= left / 1000;
            timeout.tv_sec = static_cast<time_t>(left / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(left % 1'000'000'000);
            limit = &timeout;
        }
        ready = ppoll(&fd, 1, limit, &signals::waitMask());
        if (ready != 0 || !wake || now() >= *wake) break;
    }
    if (ready < 0) {
        if (errno == EINTR) return {};
        inputEnded("reading the terminal failed");
    }
    if (ready == 0) return replies_.expire(now());
    const bool hungUp = (fd.revents & POLLHUP) != 0;
    if ((fd.revents & POLLIN) == 0)
        inputEnded(hungUp ? "the terminal hung up" : "reading the terminal failed");
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n > 0) return takeFromTerminal(std::string_view(buffer, static_cast<std::size_t>(n)));
        if (n == 0) inputEnded(hungUp ? "the terminal hung up" : "end of input");
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return {};
        inputEnded(errno == EIO ? "the terminal hung up" : "reading the terminal failed");
    }
}

std::optional<console::CursorPosition> PosixTerminal::cursorPosition() {
    ask(console::modes::kCursorPositionRequest, Request::CursorPosition);
    awaitAnswers();
    return replies_.takeCursorPosition();
}

void PosixTerminal::awaitTerminal() {
    // A terminal that never answered would hold every wait up for the whole limit, and one
    // that still owes an answer is slower than the limit: asking it again would only pile up
    // answers for the end to wait out.
    if (!replies_.answersDeviceAttributes() || replies_.unanswered()) return;
    ask(console::modes::kCursorPositionRequest, Request::CursorPosition);
    awaitAnswers();
    (void)replies_.takeCursorPosition();
}

Nanos PosixTerminal::now() {
    return monotonicNanos() - startNanos_;
}

console::WindowSize PosixTerminal::windowSize() {
    if (signals::takeWindowChanged()) {
        winsize size{};
        if (ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            window_ = console::WindowSize{size.ws_row, size.ws_col};
    }
    return window_;
}

console::TimeOfDay PosixTerminal::timeOfDay() {
    return localTimeOfDay();
}

console::ChildStart PosixTerminal::runInterpreter(std::string_view command) {
    const std::string searchPath = childSearchPath(child::introDirectory(), std::getenv("PATH"));
    const char* comspec = std::getenv("COMSPEC");
    const std::string interpreter = interpreterPath(comspec, searchPath, executable);
    if (interpreter.empty()) {
        failure_ = "the command interpreter " + std::string(comspec) +
                   " (COMSPEC) is not in the search path";
        return console::ChildStart::CannotStart;
    }
    // The child gets the terminal in its own mode, with its own keyboard and cursor.
    popKeyboardFlags();
    restoreCursorColour();
    signals::restoreMode();
    signals::setChildStarted();
    const child::Run run = child::runInterpreter(interpreter, std::string(command), searchPath);
    if (run.group > 0) {
        takeBackTerminal(run.group);
    } else {
        signals::enterRawMode();
        pushKeyboardFlags();
    }
    setCursorColour();
    if (run.failure == 0) return console::ChildStart::Ran;
    failure_ = "could not start the command interpreter " + interpreter + ": " +
               std::strerror(run.failure);
    const bool outOfMemory = run.failure == ENOMEM || run.failure == EAGAIN ||
                             run.failure == ENFILE || run.failure == EMFILE;
    return outOfMemory ? console::ChildStart::OutOfMemory : console::ChildStart::CannotStart;
}

void PosixTerminal::takeBackTerminal(pid_t group) {
    // Nothing of the child's job may write to the terminal or change its mode once the game
    // has it again; output stopped by a key (flow control) goes on, so that a writer stuck on it
    // can end.
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcflow(kInput, TCOON);
    child::endJob(group, SIGTERM);
    child::takeForeground();
    child::group = 0;
    tcflow(kInput, TCOON);
    signals::enterRawMode();
    sigprocmask(SIG_SETMASK, &old, nullptr);
    // The window-size signal went to the job while it had the terminal, and it may have left
    // its own descriptor flags and keyboard flags.
    signals::windowMayHaveChanged();
    signals::restoreDescriptorFlags();
    popWhatTheJobPushed();
    pushKeyboardFlags();
    // Keys typed meanwhile went through the terminal's own mode, which may have turned each
    // Enter into a line feed; they come back as typed.
    std::string typed;
    char buffer[4096];
    for (;;) {
        pollfd fd{kInput, POLLIN, 0};
        if (poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) break;
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n <= 0) break;
        typed.append(buffer, static_cast<std::size_t>(n));
    }
    const termios* own = signals::savedMode();
    if (own && (own->c_iflag & ICRNL)) std::replace(typed.begin(), typed.end(), '\n', '\r');
    keys_ += takeFromTerminal(typed);
}

bool PosixTerminal::erasesWithBackground() {
    return erasesWithBackground_;
}

bool PosixTerminal::takeLostScreen() {
    retakeIfContinued();
    return std::exchange(screenLost_, false);
}

void PosixTerminal::retakeIfContinued() {
    if (!signals::takeContinued()) return;
    // A stop that comes meanwhile waits until the terminal is the game's again, so that it
    // gives back all that the game took.
    const signals::StopsHeld held;
    absorbDrained();
    // The shell had the terminal meanwhile, in its own mode.
    awaitForeground();
    signals::enterRawMode();
    pushKeyboardFlags();
    setCursorColour();
    screenLost_ = true;
}

void PosixTerminal::ask(std::string_view bytes, Request request) {
    write(bytes);
    replies_.asked(request, now());
    noteOwed();
}

std::string PosixTerminal::takeFromTerminal(std::string_view bytes) {
    std::string keys = replies_.take(bytes, now());
    noteOwed();
    return keys;
}

void PosixTerminal::noteOwed() {
    const Nanos at = now();
    const std::optional<Nanos> due = replies_.dueAt(Request::DeviceAttributes, at);
    signals::setAnswersOwed(replies_.answersDeviceAttributes(), due ? startNanos_ + *due : 0,
                            replies_.unanswered() && !due);
}

void PosixTerminal::absorbDrained() {
    const std::string_view drained = signals::takeDrained();
    if (!drained.empty()) keys_ += takeFromTerminal(drained);
}

void PosixTerminal::popWhatTheJobPushed() {
    if (!speaksKeyboardProtocol_) return;
    const std::string query = std::string(console::modes::kKeyboardProtocolQuery) +
                              std::string(console::modes::kDeviceAttributesRequest);
    ask(query, Request::KeyboardFlags);
    replies_.asked(Request::DeviceAttributes, now());
    awaitAnswers();
    // A push the game never made is popped, a few at most.
    for (int pops = 0; pops < 4; ++pops) {
        const std::optional<int> flags = replies_.keyboardFlags();
        if (!flags || *flags == foundKeyboardFlags_) return;
        ask(std::string(console::modes::kKeyboardProtocolPop) + query, Request::KeyboardFlags);
        replies_.asked(Request::DeviceAttributes, now());
        awaitAnswers();
    }
}

void PosixTerminal::awaitAnswers() {
    for (;;) {
        keys_ += replies_.expire(now());
        const std::optional<Nanos> limit = replies_.nextLimit(now());
        if (!limit) return;
        if (!readAnswers(*limit)) return;
    }
}

bool PosixTerminal::readAnswers(Nanos until) {
    absorbDrained();
    const Nanos left = until - now();
    pollfd fd{kInput, POLLIN, 0};
    const int ready = left <= 0 ? 0 : poll(&fd, 1, static_cast<int>(left / 1'000'000) + 1);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    if ((fd.revents & POLLIN) == 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(kInput, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR;
    if (n == 0) return false;
    keys_ += takeFromTerminal(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

void PosixTerminal::drainAtEnd() {
    const bool pushed = signals::keyboardPushed();
    if (pushed) {
        write(console::modes::kKeyboardProtocolPop);
        signals::setKeyboardPushed(false);
    }
    if (!pushed && !replies_.unanswered()) return;
    if (!replies_.answersDeviceAttributes()) {
        awaitAnswers();
        signals::setAnswersOwed(false, 0, false);
        return;
    }
    // The terminal answers in order: once the answer to these device attributes has come,
    // every answer before it has too.
    ask(console::modes::kDeviceAttributesRequest, Request::DeviceAttributes);
    const Nanos until = now() + kEndDrainNanos;
    while (replies_.unanswered() && now() < until)
        if (!readAnswers(until)) break;
    signals::setAnswersOwed(false, 0, false);
}

void PosixTerminal::pushKeyboardFlags() {
    const signals::StopsHeld held;
    if (!speaksKeyboardProtocol_ || signals::keyboardPushed()) return;
    write(console::modes::kKeyboardProtocolPush);
    signals::setKeyboardPushed(true);
}

void PosixTerminal::popKeyboardFlags() {
    if (!signals::keyboardPushed()) return;
    signals::setKeyboardPushed(false);
    ask(std::string(console::modes::kKeyboardProtocolPop) +
            std::string(console::modes::kDeviceAttributesRequest),
        Request::DeviceAttributes);
    awaitAnswers();
}

void PosixTerminal::setCursorColour() {
    const signals::StopsHeld held;
    if (cursorColour_.empty() || signals::cursorColourSet()) return;
    signals::setCursorColourSet(true);
    write(cursorColour_);
}

void PosixTerminal::restoreCursorColour() {
    const signals::StopsHeld held;
    if (!signals::cursorColourSet()) return;
    signals::setCursorColourSet(false);
    write(ownCursorColour_);
}

void PosixTerminal::setEndPosition(std::string_view bytes) {
    signals::setEndPosition(bytes);
}

void PosixTerminal::noteFailure(std::string_view what) {
    failure_ = what;
}

void PosixTerminal::exit(int status) {
    signals::restoreDescriptorFlags();
    // The console has already written what gives the terminal its modes, rendition and cursor
    // back. Keys reported in the protocol's form after that (a release) are no business of
    // the shell's, nor are the answers to requests never answered.
    restoreCursorColour();
    drainAtEnd();
    signals::restoreMode();
    if (!failure_.empty()) std::fprintf(stderr, "streetfox: %s\n", failure_.c_str());
    std::exit(status);
}

void PosixTerminal::inputEnded(const char* why) {
    signals::restoreTerminal(SIGTERM);
    std::fprintf(stderr, "streetfox: %s\n", why);
    std::exit(1);
}

}  // namespace posix
