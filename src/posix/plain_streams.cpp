// Standard input and output as the plain-text edition uses them: whole lines, and a terminal
// in a mode that gives them.
#include "posix/plain_streams.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "posix/locale_charset.h"
#include "posix/signal_actions.h"
#include "posix/terminal_io.h"

namespace posix {

namespace {

volatile sig_atomic_t interrupted = 0;
// The signal mask while waiting for a line: the break key's signal, blocked otherwise, gets in,
// so that it can never slip in between looking at the flag and starting to wait.
sigset_t waitMask;

// The terminal's own mode, when the game set one of its own for the run.
termios ownMode;
termios lineMode;
volatile sig_atomic_t lineModeSet = 0;

constexpr std::initializer_list<int> kEndingSignals = {SIGTERM, SIGHUP, SIGQUIT};

void onInterrupt(int) {
    interrupted = 1;
}

void restoreOwnMode() {
    if (lineModeSet) setModeNow(ownMode);
}

// An ending signal gives the terminal its own mode back first.
void onEndingSignal(int signal) {
    restoreOwnMode();
    raiseWithDefaultAction(signal);
}

// A stop gives the shell the terminal's own mode, and the continue takes the game's again.
void onStop(int signal) {
    const int savedErrno = errno;
    restoreOwnMode();
    struct sigaction own {};
    raiseWithDefaultAction(signal, &own);  // stops here until continued
    sigaction(signal, &own, nullptr);
    if (lineModeSet) setModeNow(lineMode);
    errno = savedErrno;
}

// The mode that gives lines, made from the terminal's own, when that gives none: canonical
// input with its echo, the signal keys, and CR read as NL.
bool needsLineMode(const termios& own, termios& lines) {
    lines = own;
    if ((own.c_lflag & ICANON) == 0) lines.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    lines.c_iflag |= ICRNL;
    lines.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR);
    return lines.c_lflag != own.c_lflag || lines.c_iflag != own.c_iflag;
}

}  // namespace

std::unique_ptr<PlainStreams> PlainStreams::open() {
    const LocaleCharset locale = readLocaleCharset();
    if (locale.kind == LocaleCharset::Kind::Refused) {
        reportRefusedCharset(locale);
        return nullptr;
    }
    return std::unique_ptr<PlainStreams>(new PlainStreams());
}

PlainStreams::PlainStreams() : startNanos_(monotonicNanos()) {
    const bool inputTerminal = isatty(kInput) == 1;
    const bool outputTerminal = isatty(kOutput) == 1;
    waits_ = inputTerminal;
    const LocaleCharset locale = readLocaleCharset();
    if (locale.kind == LocaleCharset::Kind::EightBit) {
        charset_ = locale.charset;
        transcoder_.emplace(locale.charset);
    }
    signal(SIGPIPE, SIG_IGN);
    // Started with the break ignored (a background job, nohup), it stays ignored.
    installHandler(SIGINT, onInterrupt, {});
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigprocmask(SIG_BLOCK, &block, &waitMask);
    sigdelset(&waitMask, SIGINT);

    struct termios input {};
    if (inputTerminal && tcgetattr(kInput, &input) == 0) {
        if (needsLineMode(input, lineMode)) {
            ownMode = input;
            for (int ending : kEndingSignals) installHandler(ending, onEndingSignal, {});
            installHandler(SIGTSTP, onStop, kEndingSignals);
            std::atexit(restoreOwnMode);
            lineModeSet = 1;
            setModeNow(lineMode);
            input = lineMode;
        }
        // What is typed on a terminal that echoes is on the screen already, and the Enter has
        // ended its line; elsewhere the answers are written into the output.
        echoes_ = outputTerminal && (input.c_lflag & ECHO) != 0;
    }
    struct termios mode {};
    if (outputTerminal && tcgetattr(kOutput, &mode) == 0)
        crlf_ = (mode.c_oflag & OPOST) == 0 || (mode.c_oflag & ONLCR) == 0;
}

void PlainStreams::write(std::string_view text) {
    std::string encoded;
    if (transcoder_) {
        encoded = transcoder_->encode(text);
        text = encoded;
    }
    std::string bytes;
    if (crlf_) {
        for (const char c : text) {
            if (c == '\n') bytes += '\r';
            bytes += c;
        }
        text = bytes;
    }
    if (!writeAll(kOutput, text, -1)) fail("cannot write to standard output");
}

console::LineRead PlainStreams::readLine(std::optional<console::Nanos> deadline,
                                         std::string& line) {
    for (;;) {
        // CR, LF and CR LF each end a line.
        const std::size_t end = pending_.find_first_of("\r\n");
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            const bool cr = pending_[end] == '\r';
            pending_.erase(0, end + 1);
            if (cr && !pending_.empty() && pending_.front() == '\n') pending_.erase(0, 1);
            afterCr_ = cr && pending_.empty();
            return console::LineRead::Line;
        }
        if (ended_) {
            // A last line without its line end is a line all the same.
            if (pending_.empty()) return console::LineRead::Ended;
            line = std::exchange(pending_, {});
            return console::LineRead::Line;
        }
        if (interrupted) {
            interrupted = 0;
            return console::LineRead::Interrupted;
        }
        timespec timeout{};
        timespec* limit = nullptr;
        if (deadline) {
            const console::Nanos left = std::max<console::Nanos>(0, *deadline - now());
            timeout.tv_sec = static_cast<time_t>(left / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(left % 1'000'000'000);
            limit = &timeout;
        }
        pollfd fd{kInput, POLLIN, 0};
        const int ready = ppoll(&fd, 1, limit, &waitMask);
        if (ready < 0) {
            if (errno == EINTR) continue;
            fail("reading standard input failed");
        }
        if (ready == 0) {
            if (deadline && now() >= *deadline) return console::LineRead::TimeUp;
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(kInput, buffer, sizeof buffer);
        if (n > 0) {
            take(std::string_view(buffer, static_cast<std::size_t>(n)));
        } else if (n == 0) {
            ended_ = true;
        } else if (errno == EIO) {
            ended_ = true;
            endReason_ = "the terminal hung up";
        } else if (errno != EINTR && errno != EAGAIN) {
            fail("reading standard input failed");
        }
    }
}

void PlainStreams::take(std::string_view typed) {
    const std::string decoded = charset_ ? console::decodeInput(*charset_, typed) : std::string();
    std::string_view bytes = charset_ ? std::string_view(decoded) : typed;
    if (afterCr_ && !bytes.empty()) {
        if (bytes.front() == '\n') bytes.remove_prefix(1);
        afterCr_ = false;
    }
    if (skipping_) {
        // The rest of a line too long to keep goes, up to its line end.
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) return;
        bytes.remove_prefix(end);
        skipping_ = false;
    }
    pending_.append(bytes);
    if (pending_.size() > kLongestLine && pending_.find_first_of("\r\n") == std::string::npos) {
        pending_.resize(kLongestLine);
        skipping_ = true;
    }
}

console::Nanos PlainStreams::now() {
    return monotonicNanos() - startNanos_;
}

console::TimeOfDay PlainStreams::timeOfDay() {
    return localTimeOfDay();
}

void PlainStreams::inputEnded() {
    std::fprintf(stderr, "streetfox: %s\n", endReason_.c_str());
    std::exit(1);
}

void PlainStreams::exit(int status) {
    if (!failure_.empty()) std::fprintf(stderr, "streetfox: %s\n", failure_.c_str());
    std::exit(status);
}

void PlainStreams::fail(const char* why) {
    std::fprintf(stderr, "streetfox: %s\n", why);
    std::exit(1);
}

}  // namespace posix
