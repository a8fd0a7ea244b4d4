// The Debian package that the build without test libraries made (the test that builds it runs
// first): lintian's verdict, where its files go, and the game played from the unpacked package.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "build_config.h"
#include "support/roads.h"

namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string text;
};

// Runs a shell command and returns its exit status and what it wrote on standard output.
Output run(const std::string& command) {
    Output result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.text.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

fs::path package() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(PACKAGE_BUILD_DIRECTORY, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("streetfox_") && name.ends_with(".deb")) return entry.path();
    }
    return {};
}

// The package unpacked into a directory of its own, removed again at the end of the test.
class InstalledPackage : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(deb.empty()) << "no package in " << PACKAGE_BUILD_DIRECTORY;
        char name[] = "/tmp/streetfox-package-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        ASSERT_EQ(run("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'").status, 0);
    }
    void TearDown() override {
        if (!root.empty()) fs::remove_all(root);
    }

    const fs::path deb = package();
    fs::path root;
};

TEST(Package, PassesLintianWithNoErrorsAndNoWarnings) {
    const fs::path deb = package();
    ASSERT_FALSE(deb.empty());
    const Output lintian =
        run("lintian --fail-on error,warning --tag-display-limit 0 '" + deb.string() + "' 2>&1");
    EXPECT_EQ(lintian.status, 0) << lintian.text;
    std::istringstream lines(lintian.text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
}

TEST_F(InstalledPackage, PutsEachFileWhereTheGamesPolicyWants) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        files.insert(fs::relative(entry.path(), root).string());
        const auto permissions = entry.status().permissions();
        const bool executable = (permissions & fs::perms::owner_exec) != fs::perms::none;
        const bool program = entry.path().parent_path().filename() == "games" ||
                             entry.path().filename() == "pixel.exe" ||
                             entry.path().filename() == "ssh-session";
        EXPECT_EQ(executable, program) << entry.path();
    }
    const std::set<std::string> expected = {
        "usr/games/streetfox",
        "usr/lib/games/streetfox/pixel.exe",
        "usr/lib/games/streetfox/ssh-session",
        "usr/share/man/man6/streetfox.6.gz",
        "usr/share/doc/streetfox/copyright",
        "usr/share/doc/streetfox/changelog.Debian.gz",
        "usr/share/lintian/overrides/streetfox",
    };
    EXPECT_EQ(files, expected);
}

// The game from the package, started elsewhere, finds its intro in the games' library folder.
TEST_F(InstalledPackage, PlaysWithItsIntroFromWhereThePackagePutIt) {
    testing_support::playsFromInstalledTree(root / "usr/games/streetfox");
}

// Built with Debian's hardening: position-independent, relro with every symbol bound at start,
// the stack protector, and the fortified library calls (the intro makes none that can be).
TEST_F(InstalledPackage, ProgramsAreHardened) {
    for (const std::string program : {"usr/games/streetfox", "usr/lib/games/streetfox/pixel.exe",
                                      "usr/lib/games/streetfox/ssh-session"}) {
        SCOPED_TRACE(program);
        const std::string elf =
            run("readelf --wide --file-header --program-headers --dynamic --dyn-syms '" +
                (root / program).string() + "'")
                .text;
        bool stackProtector = false, fortified = false;
        std::istringstream lines(elf);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(" UND ") == std::string::npos) continue;
            if (line.find("__stack_chk_fail@") != std::string::npos) {
                stackProtector = true;
            } else if (line.find("_chk@") != std::string::npos) {
                fortified = true;
            }
        }
        EXPECT_NE(elf.find("DYN (Position-Independent Executable file)"), std::string::npos);
        EXPECT_NE(elf.find("GNU_RELRO"), std::string::npos);
        EXPECT_NE(elf.find("(FLAGS)              BIND_NOW"), std::string::npos);
        EXPECT_TRUE(stackProtector);
        if (program.ends_with("/streetfox")) {
            EXPECT_TRUE(fortified);
        }
    }
}

// The version that CMake holds is the one that the package, the program, the manual page and
// both changelogs give.
TEST_F(InstalledPackage, CarriesOneVersionNumberEverywhere) {
    const std::string version = build_config::kVersion;
    EXPECT_EQ(run("dpkg-deb -f '" + deb.string() + "' Version").text, version + "-1\n");
    EXPECT_EQ(run("'" + (root / "usr/games/streetfox").string() + "' --version").text,
              "streetfox " + version + "\n");
    const std::string manual =
        run("gzip -dc '" + (root / "usr/share/man/man6/streetfox.6.gz").string() + "'").text;
    EXPECT_NE(firstLine(manual).find("\"Streetfox " + version + "\""), std::string::npos)
        << firstLine(manual);
    const std::string debian =
        run("gzip -dc '" + (root / "usr/share/doc/streetfox/changelog.Debian.gz").string() + "'")
            .text;
    EXPECT_EQ(firstLine(debian).rfind("streetfox (" + version + "-1) ", 0), 0u) << debian;
    const std::string changelog = readFile(fs::path(SOURCE_DIRECTORY) / "CHANGELOG.md");
    const std::size_t release = changelog.find("\n## ");
    ASSERT_NE(release, std::string::npos);
    EXPECT_EQ(changelog.substr(release + 4, version.size() + 1), version + " ") << changelog;
}

// The copyright file holds the repository's licence, word for word.
TEST_F(InstalledPackage, CarriesTheLicence) {
    const std::string copyright = readFile(root / "usr/share/doc/streetfox/copyright");
    EXPECT_NE(copyright.find("Copyright: 2026 the Streetfox authors\nLicense: Expat\n"),
              std::string::npos);
    std::istringstream licence(readFile(fs::path(SOURCE_DIRECTORY) / "LICENSE"));
    std::string text, line;
    bool started = false;
    while (std::getline(licence, line)) {
        started = started || line.starts_with("Permission is hereby granted");
        if (started) text += line.empty() ? " .\n" : " " + line + "\n";
    }
    ASSERT_TRUE(started);
    EXPECT_NE(copyright.find("License: Expat\n" + text), std::string::npos) << copyright;
}

}  // namespace
