/*
 * Reads the clocks, derives and sets terminal modes, and writes to descriptors in two ways.
 * `writeAll` leaves the descriptor's flags alone and polls when a non-blocking one is full, while
 * `writeIfRoom` makes the descriptor non-blocking for the length of the call and gives up at the
 * first refusal.
 */
#include "posix/terminal_io.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace posix {

long long monotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

console::TimeOfDay localTimeOfDay() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local {};
    localtime_r(&ts.tv_sec, &local);
    // Whole hundredths, cut off rather than rounded: 999,999,999 ns gives 99, never 100.
    return console::TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                              static_cast<int>(ts.tv_nsec / 10'000'000)};
}

termios rawMode(const termios& own) {
    termios raw = own;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A read returns as soon as one byte is there, with no timer.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void setModeNow(const termios& mode) {
    tcsetattr(kInput, TCSANOW, &mode);
}

bool writeAll(int fd, std::string_view bytes, int roomWaits) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && roomWaits != 0) {
            // A descriptor opened without blocking: wait in the kernel until it has room.
            if (roomWaits > 0) --roomWaits;
            pollfd out{fd, POLLOUT, 0};
            // With `roomWaits` 1 the count is already 0 here, yet this wait still takes place; the
            // next refused write fails.
            poll(&out, 1, roomWaits < 0 ? -1 : 100);
        } else {
            return false;
        }
    }
    return true;
}

bool writeIfRoom(int fd, std::string_view bytes) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return false;
    // The flag sits on the open file description, which other processes may share, so it is put
    // back below even after a partial write.
    if ((flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if ((flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags);
    return bytes.empty();
}

}  // namespace posix
