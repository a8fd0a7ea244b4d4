// The rules by which the game finds the command interpreter for the child: the search path it
// gives the child, and where a bare interpreter name is looked up.
#include "posix/search_path.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SearchPath, TheIntroComesFirstThenTheUsersAbsoluteDirectories) {
    struct Case {
        const char* intro;
        const char* path;  // nullptr: PATH unset
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/sf", "/usr/local/bin:/usr/bin", "/opt/sf:/usr/local/bin:/usr/bin"},
        {"/opt/sf", nullptr, "/opt/sf:/usr/bin:/bin"},
        {"/opt/sf", "", "/opt/sf"},
        // Empty, "." and relative entries would search the current directory.
        {"/opt/sf", ":.:bin:/bin::./x:/usr/bin:", "/opt/sf:/bin:/usr/bin"},
        {"", "/bin:.", "/bin"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(posix::childSearchPath(c.intro, c.path), c.expected)
            << c.intro << " " << (c.path ? c.path : "(unset)");
}

TEST(SearchPath, ABareInterpreterNameIsLookedUpInTheSearchPathOnly) {
    const std::set<std::string> files = {"/bin/sh", "/usr/bin/dash", "/opt/sf/dash", "./evil",
                                         "/x/evil"};
    const auto executable = [&files](const std::string& path) { return files.count(path) > 0; };
    struct Case {
        const char* comspec;  // nullptr: COMSPEC unset
        const char* searchPath;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/usr/bin", "/bin/sh"},
        {"", "/usr/bin", "/bin/sh"},
        {"dash", "/opt/sf:/usr/bin", "/opt/sf/dash"},
        {"dash", "/usr/bin:/opt/sf", "/usr/bin/dash"},
        {"/usr/bin/zsh", "", "/usr/bin/zsh"},  // a path is taken as it is
        {"./evil", "", "./evil"},
        {"evil", "/usr/bin", ""},  // not in the search path: none, never the current directory
        {"evil", "/usr/bin::.", ""},
        {"command.com", "/usr/bin", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(posix::interpreterPath(c.comspec, c.searchPath, executable), c.expected)
            << (c.comspec ? c.comspec : "(unset)") << " in " << c.searchPath;
}

}  // namespace
