/*
 * Walks colon-separated lists through one shared splitter, to build a search path and to find an
 * interpreter on one. Both callers keep only entries that begin with '/', and the callback's
 * result decides whether the walk goes on.
 */
#include "posix/search_path.h"

namespace posix {

namespace {

// Calls `each` with every entry of a colon-separated list, empty ones included.
template <class Each>
void forEachEntry(std::string_view list, Each each) {
    std::size_t start = 0;
    // `<=` gives an empty list one empty entry, and "/a:" the entries "/a" and "".
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        if (each(list.substr(start, end - start))) return;
        start = end + 1;
    }
}

}  // namespace

std::string childSearchPath(std::string_view introDirectory, const char* userPath) {
    std::string result(introDirectory);
    forEachEntry(userPath ? userPath : "/usr/bin:/bin", [&result](std::string_view entry) {
        if (!entry.empty() && entry[0] == '/') {
            // Without an intro directory no colon may lead, since it would count as an empty
            // entry, the current directory.
            if (!result.empty()) result += ':';
            result += entry;
        }
        return false;
    });
    return result;
}

std::string interpreterPath(const char* comspec, std::string_view searchPath,
                            const std::function<bool(const std::string&)>& executable) {
    const std::string name = comspec && *comspec ? comspec : "/bin/sh";
    if (name.find('/') != std::string::npos) return name;
    std::string found;
    forEachEntry(searchPath, [&](std::string_view entry) {
        if (entry.empty() || entry[0] != '/') return false;  // never the current directory
        std::string candidate = std::string(entry) + "/" + name;
        if (!executable(candidate)) return false;
        found = std::move(candidate);
        return true;
    });
    return found;
}

}  // namespace posix
