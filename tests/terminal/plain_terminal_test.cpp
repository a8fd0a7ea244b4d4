// The real game in the plain-text edition: whole games through pipes and on a dumb
// pseudo-terminal as exact transcripts, the break key (and the break ignored from the start), the
// end of input, the refusal that points to --plain, lines typed ahead, line ends, terminals left
// in other modes and locales it cannot speak.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/landmarks.h"
#include "support/plain_game.h"
#include "support/process_probe.h"
#include "support/pty_session.h"

namespace {

using testing_support::kNameQuestion;
using testing_support::kReportEnd;
using testing_support::kTitleMenuLast;
using testing_support::PtySession;
using testing_support::Script;
using testing_support::welcome;

struct Finished {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
    double seconds = 0;
};

// The wall clock stands still at the winning game's time of day (21:30:00.00), so that the bank
// robbery's chance, which it seeds, comes out as in the scripted game: libfaketime, with the
// monotonic clock and the waits left as they are.
std::vector<std::string> frozenClock() {
    std::string library;
    for (const auto& dir : std::filesystem::directory_iterator("/usr/lib")) {
        const auto candidate = dir.path() / "faketime" / "libfaketime.so.1";
        if (std::filesystem::exists(candidate)) library = candidate;
    }
    if (library.empty()) ADD_FAILURE() << "libfaketime is missing: scripts/setup test";
    return {"LD_PRELOAD=" + library, "FAKETIME=@2026-12-24 21:30:00 i0.0",
            "FAKETIME_DONT_FAKE_MONOTONIC=1", "TZ=UTC",
            // The sanitizers' runtime need not be the first library in this one test program.
            "ASAN_OPTIONS=verify_asan_link_order=0"};
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Runs the game with `input` through a pipe on standard input and pipes on standard output
// and error, with extra environment variables.
Finished runPiped(const std::vector<std::string>& arguments, const std::string& input,
                  const std::vector<std::string>& environment = {}) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv{const_cast<char*>(STREETFOX_BINARY)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(STREETFOX_BINARY, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    Finished run;
    std::string_view left = input;
    bool open[2] = {true, true};
    while (open[0] || open[1]) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        if (left.empty() && in[1] >= 0) {
            close(in[1]);
            in[1] = -1;
        }
        fds[2].fd = in[1];
        if (poll(fds, 3, 20000) <= 0) break;
        for (int i = 0; i < 2; ++i) {
            if (!open[i] || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                open[i] = false;
            } else {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
        if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR))) {
            const ssize_t n = write(in[1], left.data(), left.size());
            if (n > 0) left.remove_prefix(static_cast<std::size_t>(n));
            if (n < 0) left = {};
        }
    }
    if (in[1] >= 0) close(in[1]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The output of a terminal with its CR LF line ends read as LF.
std::string withoutCarriageReturns(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return text;
}

// The first byte that lines of text on a terminal never hold (below 0x20 other than CR and
// LF, and DEL), or none.
std::optional<std::size_t> controlByte(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F) return i;
    }
    return std::nullopt;
}

TEST(PlainPipe, TheWinningGameAndADeathAreExactTranscripts) {
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{"winning_game.txt", testing_support::winningLines()},
                          {"death.txt", testing_support::deathLines()}};
    for (const Case& c : cases) {
        const Finished run = runPiped({"--plain"}, joinLines(c.lines), frozenClock());
        EXPECT_EQ(run.status, 0) << c.file << "\n" << run.err;
        EXPECT_EQ(run.err, "") << c.file;
        EXPECT_EQ(run.out, testing_support::expectedTranscript(c.file)) << c.file;
        // Timed pauses do not wait for a script: the whole game takes milliseconds.
        EXPECT_LT(run.seconds, 2.0) << c.file;
        std::printf("%s through a pipe: %.1f ms\n", c.file, run.seconds * 1000);
    }
}

TEST(PlainPipe, AnswersWithCommasQuotesAnd256Characters) {
    const std::string x256(256, 'x');
    // And a line of a megabyte, of which the game keeps what an answer holds.
    const std::string huge(1 << 20, 'y');
    const Finished run =
        runPiped({"--plain"}, "Pekka, Jr\n\"Pekka, Jr\"\n" + x256 + "\n" + huge + "\n3\n");
    const std::string prompt = kNameQuestion;
    EXPECT_TRUE(run.out.starts_with(prompt + "Pekka, Jr\nRedo from start\n" + prompt +
                                    "\"Pekka, Jr\"\nKiitos...\n"))
        << run.out;
    EXPECT_NE(run.out.find(welcome("Pekka, Jr") + "\n"), std::string::npos);
    // The title menu takes no such answer and asks again.
    EXPECT_NE(run.out.find(kTitleMenuLast + ("\n?" + std::string(255, 'x')) + "\n\nSTREETFOX\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(kTitleMenuLast + ("\n?" + std::string(255, 'y')) + "\n\nSTREETFOX\n"),
              std::string::npos);
    // The line after it is a line of its own: the title's way out.
    EXPECT_NE(run.out.find(std::string(kTitleMenuLast) + "\n?3\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST(PlainPipe, TheEditionsOwnLinesComeInTheGamesLanguage) {
    const Finished run = runPiped({"--plain", "--language=en"}, "Pekka\n2\n\n");
    EXPECT_TRUE(run.out.starts_with(
        "Tell me your name (first name will do..) :Pekka\nThanks...\n(The intro: a fox "
        "crosses a street at night, and the name STREETFOX appears.)\n"))
        << run.out;
    EXPECT_NE(run.out.find("\n(Press Enter)\n"), std::string::npos) << run.out;
}

TEST(PlainPipe, WithoutPlainANonTerminalIsRefusedWithALineThatNamesIt) {
    const Finished run = runPiped({}, "Pekka\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--plain"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // TERM=dumb chooses the plain edition by itself.
    const Finished dumb = runPiped({}, "Pekka\n", {"TERM=dumb"});
    EXPECT_EQ(dumb.status, 1);
    EXPECT_TRUE(dumb.out.ends_with(std::string(kTitleMenuLast) + "\n?\n")) << dumb.out;
}

TEST(PlainDumbTerminal, TheWinningGameAndADeathReadAsThroughThePipeWithNoControlBytes) {
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{"winning_game.txt", testing_support::winningLines()},
                          {"death.txt", testing_support::deathLines()}};
    for (const Case& c : cases) {
        // Where each line is read, from the same game in-process with the terminal's echo.
        const auto expected = testing_support::playPlain(c.lines, true);
        ASSERT_EQ(expected.reads.size(), c.lines.size()) << c.file;
        std::vector<std::string> environment = frozenClock();
        environment.push_back("TERM=dumb");
        PtySession game(STREETFOX_BINARY, environment);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::size_t at = expected.reads[i];
            ASSERT_TRUE(game.waitFor(
                [&](const auto&) { return withoutCarriageReturns(game.output()).size() >= at; },
                20))
                << c.file << ", line " << i << "\n"
                << game.output();
            game.send(c.lines[i] + "\r");
        }
        const auto status = game.waitExit(20);
        ASSERT_TRUE(status.has_value()) << c.file;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << c.file;
        EXPECT_EQ(withoutCarriageReturns(game.output()),
                  testing_support::expectedTranscript(c.file));
        EXPECT_EQ(controlByte(game.output()), std::nullopt) << c.file;
        const std::string& out = game.output();
        for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && out[at - 1] == '\r')
                << c.file << ": a line end without CR at " << at;
    }
}

TEST(PlainDumbTerminal, TheBreakKeyEndsWithTheBreakReportAndCtrlDEndsTheInput) {
    {
        PtySession game(STREETFOX_BINARY, {"TERM=dumb"});
        ASSERT_TRUE(
            game.waitFor([&](const auto&) { return game.output().ends_with(kNameQuestion); }, 10));
        // The break key's signal flushes what waits on the terminal, the echo too.
        game.send("Pek");
        ASSERT_TRUE(game.waitFor([&](const auto&) { return game.output().ends_with(":Pek"); }, 10));
        game.send("\x03");
        ASSERT_TRUE(game.waitFor(
            [&](const auto&) { return game.output().ends_with("(Enter jatkaa)"); }, 10))
            << game.output();
        EXPECT_TRUE(game.output().ends_with(std::string(":Pek^C\r\n*Break*\r\n") + kReportEnd +
                                            "\r\n(Enter jatkaa)"))
            << game.output();
        game.send("\r");
        const auto status = game.waitExit(10);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
        EXPECT_TRUE(game.output().ends_with("(Enter jatkaa)\r\n")) << game.output();
    }
    {
        PtySession game(STREETFOX_BINARY, {"TERM=dumb"});
        ASSERT_TRUE(
            game.waitFor([&](const auto&) { return game.output().ends_with(kNameQuestion); }, 10));
        game.send("\x04");
        const auto status = game.waitExit(10);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
        EXPECT_TRUE(game.output().ends_with(":\r\nstreetfox: end of input\r\n")) << game.output();
    }
}

// Started with the break ignored (by nohup, or a shell's background job without job control),
// the plain edition leaves it so: the signal neither breaks the game nor ends it.
TEST(PlainDumbTerminal, StartedWithTheBreakIgnoredItStaysIgnored) {
    Script launcher(std::string("trap '' INT\nexec ") + STREETFOX_BINARY + " --plain");
    PtySession game(launcher.path);
    ASSERT_TRUE(
        game.waitFor([&](const auto&) { return game.output().ends_with(kNameQuestion); }, 10))
        << game.output();
    // Pending before the line comes, the signal would break the answer that it ends.
    kill(game.pid(), SIGINT);
    game.send("Testi\r");
    ASSERT_TRUE(game.waitFor(
        [&](const auto&) { return game.output().ends_with(std::string(kTitleMenuLast) + "\r\n?"); },
        10))
        << game.output();
    game.send("3\r");
    const auto status = game.waitExit(10);
    ASSERT_TRUE(status.has_value()) << game.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(game.output().find("*Break*"), std::string::npos) << game.output();
}

TEST(PlainPipe, CrLfAndCrLfEachEndALine) {
    for (const char* input : {"Bob\r3\r", "Bob\r\n3\r\n", "Bob\n3\n", "Bob\r\n3\r"}) {
        const Finished run = runPiped({"--plain"}, input);
        EXPECT_EQ(run.status, 0) << input << "\n" << run.out;
        EXPECT_NE(run.out.find("Tervetuloa pelaamaan Streetfoxia, Bob!\n"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("3 = Poistu\n?3\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("\n?\n"), std::string::npos) << "an empty answer\n" << run.out;
    }
}

TEST(PlainPipe, ALocaleOfSeveralBytesThatIsNotUtf8IsRefusedAsInTheGrid) {
    const Finished run = runPiped({"--plain"}, "Bob\n3\n", {"LC_ALL=ja_JP.EUC-JP"});
    EXPECT_EQ(run.status, 2) << "scripts/setup test generates the locale\n" << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("EUC-JP"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST(PlainTerminal, ALineTypedDuringATimedPauseIsTheNextAnswer) {
    PtySession game(STREETFOX_BINARY, {"TERM=dumb"});
    ASSERT_TRUE(
        game.waitFor([&](const auto&) { return game.output().ends_with("riittää..) :"); }, 10));
    game.send("Bob\r3\r");  // the 3 comes while "Kiitos..." shows
    const auto status = game.waitExit(10);
    ASSERT_TRUE(status.has_value()) << game.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_NE(game.output().find("3 = Poistu\r\n?3\r\n"), std::string::npos) << game.output();
}

// The terminal's mode flags as `stty -g` wrote them: input, output, control, local.
struct ModeFlags {
    unsigned input = 0, output = 0, control = 0, local = 0;
    friend bool operator==(const ModeFlags&, const ModeFlags&) = default;
};

ModeFlags flagsOf(const termios& mode) {
    return {static_cast<unsigned>(mode.c_iflag), static_cast<unsigned>(mode.c_oflag),
            static_cast<unsigned>(mode.c_cflag), static_cast<unsigned>(mode.c_lflag)};
}

TEST(PlainTerminal, ATerminalLeftInAnotherModeGivesLinesAndGetsItsModeBack) {
    struct Case {
        const char* stty;
        bool shownByTheGame;  // the answer is written by the game: the terminal does not echo
    };
    const Case cases[] = {{"raw -echo", false}, {"-icrnl", false}, {"-echo", true}};
    for (const Case& c : cases) {
        Script start(std::string("stty ") + c.stty +
                     "; stty -g >\"$(dirname \"$0\")/mode\"; exec " + STREETFOX_BINARY +
                     " --plain");
        PtySession game(start.path, {"COMSPEC=/bin/true"});
        ASSERT_TRUE(game.waitFor(
            [&](const auto&) { return game.output().find("riittää..) :") != std::string::npos; },
            10))
            << c.stty;
        game.send("Bob\r");  // the Enter as a terminal sends it
        ASSERT_TRUE(game.waitFor(
            [&](const auto&) {
                return game.output().find("Tervetuloa pelaamaan Streetfoxia, Bob!") !=
                       std::string::npos;
            },
            10))
            << c.stty << "\n"
            << game.output();
        const std::string& out = game.output();
        const std::size_t answer = out.find("riittää..) :Bob");
        EXPECT_NE(answer, std::string::npos) << c.stty << ": the answer does not show\n" << out;
        if (c.shownByTheGame) {
            EXPECT_NE(out.find("riittää..) :Bob\r\n"), std::string::npos) << out;
        }
        game.send("3\r");
        const auto status = game.waitExit(10);
        ASSERT_TRUE(status.has_value()) << c.stty;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << c.stty;
        ModeFlags before;
        FILE* saved = std::fopen((start.dir / "mode").c_str(), "r");
        ASSERT_NE(saved, nullptr);
        ASSERT_EQ(std::fscanf(saved, "%x:%x:%x:%x", &before.input, &before.output, &before.control,
                              &before.local),
                  4);
        std::fclose(saved);
        EXPECT_EQ(flagsOf(game.mode()), before) << c.stty << ": not given back";
    }
}

}  // namespace
