// The real program's command line, without a terminal and on one: what each option writes where,
// and that nothing of it ever reaches the terminal as an escape sequence.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "i18n/language.h"
#include "support/languages.h"

namespace {

using testing_support::kNoLanguage;
using testing_support::languageList;

struct Finished {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

void drain(int fd, std::string& into) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<size_t>(n));
}

int exitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void execGame(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(STREETFOX_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(STREETFOX_BINARY, argv.data());
    _exit(127);
}

// Runs the game in a session of its own with no terminal at all: standard input from /dev/null,
// standard output and error into pipes (or standard output into `outputFile` when given).
Finished runWithoutTerminal(const std::vector<std::string>& arguments,
                            const char* outputFile = nullptr) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        if (outputFile) {
            dup2(open(outputFile, O_WRONLY), 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        execGame(arguments);
    }
    close(out[1]);
    close(err[1]);
    Finished run;
    drain(out[0], run.out);
    drain(err[0], run.err);
    close(out[0]);
    close(err[0]);
    run.status = exitStatus(pid);
    return run;
}

// Runs the game on a new pseudo-terminal that is its controlling terminal; everything it writes
// lands in `out`. `modeKept` tells whether the terminal's mode is as it was before.
Finished runOnTerminal(const std::vector<std::string>& arguments, bool& modeKept) {
    int master = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) execGame(arguments);
    termios before{};
    tcgetattr(master, &before);
    Finished run;
    // Reads until the terminal's other side is closed, which is when the program has ended.
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 10000) <= 0) break;
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.out.append(buffer, static_cast<size_t>(n));
    }
    termios after{};
    tcgetattr(master, &after);
    modeKept = before.c_lflag == after.c_lflag && before.c_iflag == after.c_iflag &&
               before.c_oflag == after.c_oflag;
    close(master);
    run.status = exitStatus(pid);
    return run;
}

bool hasEscape(const std::string& text) {
    return text.find('\x1b') != std::string::npos;
}

const std::string kVersionLine = std::string("streetfox ") + build_config::kVersion + "\n";

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutATerminal) {
    const Finished help = runWithoutTerminal({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: streetfox", 0), 0u) << help.out;
    for (const char* option : {"-h, --help", "-V, --version", "--language=LANG"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " in\n" << help.out;
    // Every language of the build, each by its code as a word of its own.
    for (const i18n::CompiledCatalogue& c : i18n::compiledCatalogues()) {
        const std::string code(c.language);
        EXPECT_TRUE(help.out.find(" " + code + ";") != std::string::npos ||
                    help.out.find(" " + code + ",") != std::string::npos ||
                    help.out.find(" " + code + " ") != std::string::npos ||
                    help.out.find(" " + code + "\n") != std::string::npos)
            << code << " in\n"
            << help.out;
    }
    EXPECT_FALSE(hasEscape(help.out));
    EXPECT_EQ(runWithoutTerminal({"-h"}).out, help.out);

    for (const char* option : {"--version", "-V"}) {
        const Finished version = runWithoutTerminal({option});
        EXPECT_EQ(version.status, 0) << option;
        EXPECT_EQ(version.out, kVersionLine) << option;
        EXPECT_EQ(version.err, "") << option;
    }
}

// The help fits 80 columns, whatever the language, and tells a screen reader's or a braille
// display's user to play the plain edition.
TEST(CommandLine, TheHelpFitsTheScreenAndSendsScreenReadersToPlain) {
    struct Case {
        std::vector<std::string> arguments;
        const char* advice;
    };
    for (const Case& c :
         {Case{{"--help"}, "With a screen reader or a braille display, play with --plain"},
          Case{{"--language", "en", "--help"},
               "With a screen reader or a braille display, play with --plain"}}) {
        const Finished help = runWithoutTerminal(c.arguments);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Usage: streetfox [OPTION]\n", 0), 0u) << help.out;
        EXPECT_NE(help.out.find(c.advice), std::string::npos) << help.out;
        std::size_t start = 0;
        while (start < help.out.size()) {
            const std::size_t end = help.out.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "the last line ends";
            const std::string line = help.out.substr(start, end - start);
            std::size_t columns = 0;
            for (const char byte : line)
                columns += (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
            EXPECT_LE(columns, 79u) << line;
            start = end + 1;
        }
    }
}

TEST(CommandLine, AWrongArgumentIsOneLineOnStandardErrorAndStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;  // how the line names the argument
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-hV"}, "unknown option '-hV'"},
        {{"--help=all"}, "unknown option '--help=all'"},
        {{"Kalle"}, "'Kalle'"},
        {{"--help", "extra"}, "'extra'"},
        {{"--", "--help"}, "'--help'"},
        {{"-"}, "'-'"},
        // An argument that would be an escape sequence is shown, not sent to the terminal.
        {{"\x1b[2J\x9b"}, "'\\x1b[2J\\x9b'"},
        {{"--language", kNoLanguage},
         std::string("no language '") + kNoLanguage + "' for --language (" + languageList() + ")"},
        {{"--language=\x1b"}, "no language '\\x1b' for --language"},
        {{"--language"}, "--language needs a language (" + languageList() + ")"},
    };
    for (const Case& c : cases) {
        const Finished run = runWithoutTerminal(c.arguments);
        const std::string shown = c.arguments.back();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_FALSE(hasEscape(run.err)) << shown;
    }
}

TEST(CommandLine, HelpAndVersionOnATerminalLeaveItAsItWas) {
    bool modeKept = false;
    const Finished help = runOnTerminal({"--help"}, modeKept);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: streetfox"), std::string::npos) << help.out;
    EXPECT_FALSE(hasEscape(help.out));
    EXPECT_TRUE(modeKept);

    const Finished version = runOnTerminal({"-V"}, modeKept);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("streetfox ") + build_config::kVersion + "\r\n");
    EXPECT_TRUE(modeKept);

    const Finished wrong = runOnTerminal({"--bogus"}, modeKept);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out.find('\n'), wrong.out.size() - 1) << wrong.out;
    EXPECT_FALSE(hasEscape(wrong.out));
    EXPECT_TRUE(modeKept);
}

TEST(CommandLine, AnOutputThatCannotBeWrittenIsAFailure) {
    const Finished run = runWithoutTerminal({"--version"}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

}  // namespace
