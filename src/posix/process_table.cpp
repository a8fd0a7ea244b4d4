/*
 * Walks the numeric entries of /proc and hands each process's ids and state to a callback, using
 * only system calls and stack buffers. The directory is read in blocks of raw records; each name
 * that starts with a digit goes to the stat parser, and an entry that cannot be read or parsed is
 * passed over. Elsewhere than on Linux it reports failure without calling back.
 */
#include "posix/process_table.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace posix {

namespace {

// A decimal number at `*p`, moving past it; -1 when there is none.
long parseNumber(const char*& p, const char* end) {
    while (p < end && *p == ' ') ++p;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    if (p >= end || *p < '0' || *p > '9') return -1;
    long n = 0;
    while (p < end && *p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
    return negative ? -n : n;
}

// Reads /proc/<pid>/stat: "pid (name) state parent group session ...", where the name may
// hold spaces and parentheses.
bool readProcess(const char* name, ProcessInfo& info) {
    char path[64] = "/proc/";
    std::size_t at = 6;
    // The name stops at index 58 at most, so "/stat" ends at 63 and the final zero still fits.
    for (const char* c = name; *c && at < sizeof path - 6; ++c) path[at++] = *c;
    const char tail[] = "/stat";
    for (const char* c = tail; *c; ++c) path[at++] = *c;
    path[at] = '\0';
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    close(fd);
    if (n <= 0) return false;
    const char* end = buffer + n;
    const char* close = nullptr;
    // The last parenthesis ends the name, since the name may hold some itself: in "7 (a) b) S 1"
    // the state is S.
    for (const char* c = buffer; c < end; ++c)
        if (*c == ')') close = c;
    if (!close || close + 2 >= end) return false;
    const char* p = buffer;
    info.pid = static_cast<pid_t>(parseNumber(p, end));
    p = close + 1;
    while (p < end && *p == ' ') ++p;
    if (p >= end) return false;
    info.state = *p++;
    info.parent = static_cast<pid_t>(parseNumber(p, end));
    info.group = static_cast<pid_t>(parseNumber(p, end));
    info.session = static_cast<pid_t>(parseNumber(p, end));
    // A missing session parses as -1 and rejects the entry; session 0 is accepted.
    return info.pid > 0 && info.session >= 0;
}

}  // namespace

// True means that /proc could be opened; a process that ends during the walk may be left out.
bool forEachProcess(void (*each)(const ProcessInfo&, void*), void* context) {
#ifdef __linux__
    const int dir = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    alignas(8) char buffer[4096];
    for (;;) {
        const long n = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0) break;
        for (long offset = 0; offset < n;) {
            // struct linux_dirent64: inode, offset, record length, type, name.
            const char* record = buffer + offset;
            std::uint16_t length = 0;
            // The inode and offset take 8 bytes each, so the length is at 16, the type at 18 and
            // the name at 19.
            std::memcpy(&length, record + 16, sizeof length);
            const char* name = record + 19;
            offset += length;
            if (length == 0) break;
            if (name[0] < '0' || name[0] > '9') continue;
            ProcessInfo info;
            if (readProcess(name, info)) each(info, context);
        }
    }
    close(dir);
    return true;
#else
    (void)each;
    (void)context;
    return false;
#endif
}

}  // namespace posix
