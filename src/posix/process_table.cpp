#include "posix/process_table.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif

#include <cerrno>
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

// Appends the decimal digits of `n` at `at`, giving where they end.
char* appendNumber(char* at, long n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

// Reads a /proc file named by its path into `buffer`; the bytes read, 0 when there are none.
long readFile(const char* path, char* buffer, std::size_t size) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t n = read(fd, buffer, size);
    close(fd);
    return n > 0 ? static_cast<long>(n) : 0;
}

// Parses /proc/<pid>/stat: "pid (name) state parent group session ...", where the name may
// hold spaces and parentheses.
bool parseStat(const char* buffer, long n, ProcessInfo& info) {
    const char* end = buffer + n;
    const char* close = nullptr;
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
    return info.pid > 0 && info.session >= 0;
}

bool readProcessNamed(const char* name, ProcessInfo& info) {
    char path[64] = "/proc/";
    std::size_t at = 6;
    for (const char* c = name; *c && at < sizeof path - 6; ++c) path[at++] = *c;
    const char tail[] = "/stat";
    for (const char* c = tail; *c; ++c) path[at++] = *c;
    path[at] = '\0';
    char buffer[512];
    const long n = readFile(path, buffer, sizeof buffer);
    return n > 0 && parseStat(buffer, n, info);
}

// Calls `each(name, context)` for every entry of the directory at `path`, read without
// allocating; false when the directory cannot be opened.
bool forEachEntry(const char* path, void (*each)(const char* name, void*), void* context) {
#ifdef __linux__
    const int dir = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    alignas(8) char buffer[4096];
    for (;;) {
        const long n = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0) break;
        for (long offset = 0; offset < n;) {
            // struct linux_dirent64: inode, offset, record length, type, name.
            const char* record = buffer + offset;
            std::uint16_t length = 0;
            std::memcpy(&length, record + 16, sizeof length);
            offset += length;
            if (length == 0) break;
            each(record + 19, context);
        }
    }
    close(dir);
    return true;
#else
    (void)path;
    (void)each;
    (void)context;
    return false;
#endif
}

// Calls `each(tid, context)` for every thread of the process; false when its list of threads
// cannot be read.
bool forEachThread(pid_t pid, void (*each)(long tid, void*), void* context) {
    char path[48] = "/proc/";
    char* at = appendNumber(path + 6, pid);
    const char tail[] = "/task";
    for (const char* c = tail; *c; ++c) *at++ = *c;
    *at = '\0';
    struct Threads {
        void (*each)(long, void*);
        void* context;
    } threads{each, context};
    return forEachEntry(
        path,
        [](const char* name, void* c) {
            const auto& t = *static_cast<Threads*>(c);
            const char* p = name;
            const long tid = parseNumber(p, name + std::strlen(name));
            if (tid > 0) t.each(tid, t.context);
        },
        &threads);
}

// The processes still to visit below the root, each with its parent, and whether every list
// of children could be read.
struct Walk {
    static constexpr int kCapacity = 1024;
    pid_t pending[kCapacity];
    pid_t parents[kCapacity];
    int count = 0;
    pid_t parent = 0;
    bool atRoot = true;  // the root, alive, has the lists if the kernel keeps them at all
    bool complete = true;
};

// Notes the children of one thread of `walk.parent`.
void noteChildrenOfThread(long tid, void* context) {
    auto& walk = *static_cast<Walk*>(context);
    char path[80] = "/proc/";
    char* at = appendNumber(path + 6, walk.parent);
    const char middle[] = "/task/";
    for (const char* c = middle; *c; ++c) *at++ = *c;
    at = appendNumber(at, tid);
    const char tail[] = "/children";
    for (const char* c = tail; *c; ++c) *at++ = *c;
    *at = '\0';
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Below the root the thread may have ended meanwhile; a kernel without the lists has
        // none, not even the root's.
        if (walk.atRoot || errno != ENOENT) walk.complete = false;
        return;
    }
    // "pid pid pid ", read in pieces; a number cut by a piece's end goes on in the next.
    char buffer[512];
    long number = 0;
    bool inNumber = false;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c >= '0' && c <= '9') {
                number = number * 10 + (c - '0');
                inNumber = true;
                continue;
            }
            if (inNumber) {
                if (walk.count < Walk::kCapacity) {
                    walk.pending[walk.count] = static_cast<pid_t>(number);
                    walk.parents[walk.count] = walk.parent;
                    ++walk.count;
                } else {
                    walk.complete = false;
                }
            }
            number = 0;
            inNumber = false;
        }
    }
    if (inNumber && walk.count < Walk::kCapacity) {
        walk.pending[walk.count] = static_cast<pid_t>(number);
        walk.parents[walk.count] = walk.parent;
        ++walk.count;
    }
    close(fd);
}

}  // namespace

bool forEachProcess(void (*each)(const ProcessInfo&, void*), void* context) {
    struct Processes {
        void (*each)(const ProcessInfo&, void*);
        void* context;
    } processes{each, context};
    return forEachEntry(
        "/proc",
        [](const char* name, void* c) {
            if (name[0] < '0' || name[0] > '9') return;
            const auto& p = *static_cast<Processes*>(c);
            ProcessInfo info;
            if (readProcessNamed(name, info)) p.each(info, p.context);
        },
        &processes);
}

bool readProcess(pid_t pid, ProcessInfo& info) {
    char name[24];
    *appendNumber(name, pid) = '\0';
    return readProcessNamed(name, info);
}

bool forEachDescendant(pid_t root,
                       void (*each)(const ProcessInfo& process, const ProcessInfo& parent, void*),
                       void* context) {
    Walk walk;
    walk.parent = root;
    if (!forEachThread(root, noteChildrenOfThread, &walk) || !walk.complete) return false;
    walk.atRoot = false;
    ProcessInfo parentInfo;
    pid_t parentRead = 0;
    while (walk.count > 0) {
        --walk.count;
        const pid_t pid = walk.pending[walk.count];
        const pid_t parent = walk.parents[walk.count];
        ProcessInfo info;
        if (!readProcess(pid, info)) continue;  // ended meanwhile
        if (parent != parentRead) {
            if (!readProcess(parent, parentInfo)) parentInfo = ProcessInfo{parent, 0, -1, -1, '?'};
            parentRead = parent;
        }
        each(info, parentInfo, context);
        walk.parent = pid;
        forEachThread(pid, noteChildrenOfThread, &walk);
    }
    return walk.complete;
}

}  // namespace posix
