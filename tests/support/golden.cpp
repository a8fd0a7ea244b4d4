// Golden files, their comparison and their rewriting.
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "support/timeline.h"

namespace testing_support {

// Defined in the source that the build generates from tests/golden/.
const std::map<std::string_view, std::string_view>& builtInGoldenFiles();

namespace {

// Just the value 1 turns rewriting on; an unset variable, an empty one or a word such as true
// leaves the files alone.
bool updating() {
    const char* value = std::getenv("STREETFOX_UPDATE_GOLDEN");
    return value && std::string_view(value) == "1";
}

// Writes the golden file anew in the source tree; a failure when it cannot.
testing::AssertionResult rewrite(std::string_view name, const std::string& actual) {
#ifdef STREETFOX_SOURCE_DIR
    const std::string path =
        std::string(STREETFOX_SOURCE_DIR) + "/tests/golden/" + std::string(name);
    std::ofstream file(path, std::ios::binary);
    file << actual;
    // The text may still sit in the stream's buffer, so the flush comes before the result is
    // judged. A file that did not open fails here too.
    if (file.flush()) {
        std::cerr << "rewrote " << path << "\n";
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "could not write " << path;
#else
    return testing::AssertionFailure() << "this build cannot rewrite " << name;
#endif
}

}  // namespace

std::string goldenFile(std::string_view name) {
    const auto& files = builtInGoldenFiles();
    const auto found = files.find(name);
    // The failure is recorded without stopping the test, and the caller goes on with an empty
    // text. With updating on, output under a new name is therefore written out, yet that run still
    // fails.
    if (found == files.end()) {
        ADD_FAILURE() << "no golden file tests/golden/" << name;
        return {};
    }
    return std::string(found->second);
}

testing::AssertionResult matchesGolden(std::string_view name, const std::string& actual) {
    const std::string expected = goldenFile(name);
    if (actual == expected) return testing::AssertionSuccess();
    if (updating()) return rewrite(name, actual);
    // Counts the bytes the two have in common: abcd against abxd gives 2. When one is the start of
    // the other, this ends at the shorter one's length, where substr still gives an empty text
    // instead of throwing.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return testing::AssertionFailure()
           << "tests/golden/" << name << " differs from byte " << at
           << " on (STREETFOX_UPDATE_GOLDEN=1 rewrites it):\n  want: " << expected.substr(at, 80)
           << "\n  got:  " << actual.substr(at, 80) << "\nThe whole output:\n"
           << actual;
}

testing::AssertionResult timelineMatchesGolden(const RecordingPlatform& platform,
                                               std::string_view name) {
    const testing::AssertionResult same = timelineIs(platform, goldenFile(name));
    if (same || !updating()) return same;
    return rewrite(name, platform.timeline());
}

}  // namespace testing_support
