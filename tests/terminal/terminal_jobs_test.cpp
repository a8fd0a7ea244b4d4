// The real game around its intro and among other programs: resizes and stops while the intro
// runs, stops under a wrapper, a background it can never leave, a stop while its output is
// blocked, processes the interpreter leaves in other groups, and the character sets,
// descriptor flags and keyboard flags that others leave behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/landmarks.h"
#include "support/process_probe.h"
#include "support/pty_session.h"
#include "support/roads.h"
#include "support/shell_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::childrenOf;
using testing_support::cpuSecondsOf;
using testing_support::inGameMode;
using testing_support::kNameQuestion;
using testing_support::kSizeNotice;
using testing_support::kTitleMenuLast;
using testing_support::processesInSession;
using testing_support::PtySession;
using testing_support::Script;
using testing_support::Shell;
using testing_support::sizeNotice;
using testing_support::stateOf;
using testing_support::toTitleMenu;
using testing_support::VtermMirror;
using testing_support::waitUntil;
using testing_support::welcome;

const std::string kTitleWelcome = welcome("Testi");

// Types the name once the question is in memory, and waits until the intro draws (it is on
// the other screen).
void reachIntro(PtySession& session) {
    session.send("Testi\r");
    ASSERT_TRUE(session.waitFor([](const VtermMirror& m) { return m.alternateScreen(); }, 8))
        << session.mirror().text();
}

TEST(AroundTheIntro, AResizeWhileItRunsIsSeenWhenTheGameTakesTheTerminalBack) {
    struct Case {
        int rows, columns;        // the window when the game starts
        int newRows, newColumns;  // and after the resize during the intro
        std::string shown;        // what the game shows after the intro
        std::string notShown;
    };
    const Case cases[] = {
        {25, 80, 22, 70, sizeNotice(70, 22), kTitleWelcome},
        {22, 70, 25, 80, kTitleWelcome, kSizeNotice},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        PtySession game(STREETFOX_BINARY, {"COMSPEC="}, c.rows, c.columns);
        ASSERT_TRUE(game.waitFor([](const VtermMirror& m) { return !m.text().empty(); }, 5));
        game.waitQuiet();
        reachIntro(game);
        game.resize(c.newRows, c.newColumns);
        game.send("x");  // ends the intro
        ASSERT_TRUE(game.waitForText(c.shown, 8)) << what << "\n" << game.mirror().text();
        game.waitQuiet();
        EXPECT_FALSE(testing_support::screenContains(game.mirror(), c.notShown))
            << what << "\n"
            << game.mirror().text();
    }
}

TEST(AroundTheIntro, AStopAndAContinueWhileItRunsStopAndContinueItWithTheGame) {
    Shell shell("bash", {"COMSPEC="});
    const pid_t game = shell.start();
    ASSERT_GT(game, 0);
    ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << shell.session.mirror().text();
    reachIntro(shell.session);
    const std::vector<pid_t> job = childrenOf(game);
    ASSERT_FALSE(job.empty());
    kill(game, SIGTSTP);
    ASSERT_TRUE(waitUntil(5, [&] { return stateOf(game) == 'T'; }));
    // The intro draws nothing over the shell's prompt meanwhile: it is stopped too.
    for (pid_t p : job) EXPECT_TRUE(waitUntil(5, [&] { return stateOf(p) == 'T'; })) << p;
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << shell.session.mirror().text();
    shell.session.send("fg\r");
    // The intro goes on (a key ends it), and then the title follows in the game's mode.
    ASSERT_TRUE(waitUntil(5, [&] { return stateOf(job.front()) != 'T'; }));
    shell.session.send("x");
    ASSERT_TRUE(shell.session.waitForText(kTitleWelcome, 10)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_TRUE(inGameMode(shell.session));
    shell.session.send("3\r");
    EXPECT_TRUE(waitUntil(5, [&] { return kill(game, 0) != 0 || stateOf(game) == 'Z'; }));
}

TEST(AroundTheIntro, AStopGivesTheShellTheNormalScreenAndFgDrawsTheIntroWhole) {
    Shell shell("bash", {"COMSPEC="});
    const pid_t game = shell.start();
    ASSERT_GT(game, 0);
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5)) << shell.session.mirror().text();
    reachIntro(shell.session);
    // The picture is drawn: the rows of its lower half have colours of their own.
    const auto pictureDrawn = [](const VtermMirror& m) {
        return m.alternateScreen() && m.cell(20, 40).background >= 0;
    };
    ASSERT_TRUE(shell.session.waitFor(pictureDrawn, 5)) << shell.session.mirror().text();
    kill(game, SIGTSTP);
    ASSERT_TRUE(waitUntil(5, [&] { return stateOf(game) == 'T'; }));
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << shell.session.mirror().text();
    shell.session.send("echo typed");
    ASSERT_TRUE(shell.session.waitForText("PROMPT> echo typed", 5))
        << shell.session.mirror().text();
    shell.session.waitQuiet();
    const VtermMirror& stopped = shell.session.mirror();
    EXPECT_FALSE(stopped.alternateScreen()) << "the shell writes on the intro's picture";
    EXPECT_EQ(stopped.penDifferences(), "") << "the shell writes in the intro's colours";
    EXPECT_TRUE(stopped.cursorVisible());
    EXPECT_TRUE(testing_support::screenContains(stopped, "Kiitos...")) << stopped.text();
    // Erased again, the typed line is not run; fg brings the intro back, drawn whole.
    shell.session.send(std::string(10, '\x7f') + "fg\r");
    ASSERT_TRUE(shell.session.waitFor(
        [](const VtermMirror& m) {
            if (!m.alternateScreen()) return false;
            for (int row = 1; row <= 25; ++row)
                for (int column = 1; column <= 80; ++column)
                    if (m.cell(row, column).background < 0) return false;
            return !m.cursorVisible();
        },
        5))
        << shell.session.mirror().text();
    shell.session.send("x");  // ends the intro
    ASSERT_TRUE(shell.session.waitForText(kTitleWelcome, 10)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_TRUE(inGameMode(shell.session));
    shell.session.send("3\r");
    EXPECT_TRUE(waitUntil(5, [&] { return kill(game, 0) != 0 || stateOf(game) == 'Z'; }));
}

TEST(JobControl, UnderAWrapperAShellsStopPopsTheKeyboardFlags) {
    constexpr std::string_view kPush = "\x1b[>29u";
    constexpr std::string_view kPop = "\x1b[<u";
    Shell shell("bash");
    shell.session.answerKeyboardQuery();
    // As `make play` runs it: the game's parent, a shell, is in the game's process group.
    shell.session.send(std::string("sh -c '") + STREETFOX_BINARY + "; true'\r");
    ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    const std::vector<pid_t> wrappers = childrenOf(shell.session.pid());
    ASSERT_EQ(wrappers.size(), 1u);
    const pid_t game = testing_support::gameUnder(wrappers.front());
    ASSERT_GT(game, 0);
    ASSERT_EQ(getpgid(game), getpgid(wrappers.front()));
    kill(-getpgid(game), SIGTSTP);  // the shell's stop of the whole job
    ASSERT_TRUE(waitUntil(5, [&] { return stateOf(game) == 'T'; }));
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    const std::string& out = shell.session.output();
    EXPECT_GT(out.rfind(kPop), out.rfind(kPush)) << "the shell gets plain keys";
    const std::size_t stopped = out.size();
    shell.session.send("fg\r");
    ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_NE(shell.session.output().find(kPush, stopped), std::string::npos);
    EXPECT_TRUE(inGameMode(shell.session));
}

TEST(JobControl, InABackgroundNoShellCanEndItEndsWithOneLine) {
    // Its process group is orphaned: no shell can bring it to the foreground. The game starts
    // once the launcher, the last process of the group with a parent in the shell's group,
    // has ended.
    Script launcher(std::string("( (while kill -0 $$ 2>/dev/null; do sleep 0.05; done; exec ") +
                    STREETFOX_BINARY + " </dev/tty >/dev/tty 2>\"$1\") & ) ; exit 0");
    const std::string errors = launcher.dir / "errors";
    PtySession shell("/bin/sh", {"PS1=PROMPT> ", "ENV="});
    ASSERT_TRUE(shell.waitForText("PROMPT>", 5));
    shell.send(launcher.path + " " + errors + "\r");
    std::string line;
    ASSERT_TRUE(waitUntil(5, [&] {
        std::ifstream in(errors);
        return static_cast<bool>(std::getline(in, line));
    })) << "no line on standard error";
    EXPECT_EQ(line,
              "streetfox: the game runs in the background, and no shell can bring it to the "
              "foreground");
    EXPECT_TRUE(waitUntil(5, [&] {
        for (pid_t p : processesInSession(shell.pid())) {
            std::string name;
            std::ifstream("/proc/" + std::to_string(p) + "/comm") >> name;
            if (name == "streetfox") return false;
        }
        return true;
    })) << "the game is still there";
}

TEST(JobControl, WithTheStopSignalHeldOffTheBackgroundIsWaitedOutWithoutSpinning) {
    Shell shell("bash");
    // A launcher that blocks SIGTTIN for the game, which then starts in the background.
    shell.session.send(std::string("perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, "
                                   "POSIX::SigSet->new(SIGTTIN)); exec @ARGV' ") +
                       STREETFOX_BINARY + " &\r");
    const pid_t game = testing_support::gameUnder(shell.session.pid());
    ASSERT_GT(game, 0);
    const double before = cpuSecondsOf(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_LT(cpuSecondsOf(game) - before, 0.2) << "it spun";
    EXPECT_FALSE(testing_support::screenContains(shell.session.mirror(), kNameQuestion));
    shell.session.send("fg\r");
    ASSERT_TRUE(shell.session.waitForText(kNameQuestion, 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_TRUE(inGameMode(shell.session));
}

TEST(JobControl, WithTheStopSignalHeldOffTheWaitForTheForegroundNeverWakesUp) {
    Shell shell("bash");
    shell.session.send(std::string("perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, "
                                   "POSIX::SigSet->new(SIGTTIN)); exec @ARGV' ") +
                       STREETFOX_BINARY + " &\r");
    const pid_t game = testing_support::gameUnder(shell.session.pid());
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its wait has begun
    const long switches = testing_support::contextSwitchesOf(game);
    const double cpu = cpuSecondsOf(game);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_LE(testing_support::contextSwitchesOf(game) - switches, 2) << "it looked again";
    EXPECT_LT(cpuSecondsOf(game) - cpu, 0.01);
    shell.session.send("fg\r");
    ASSERT_TRUE(shell.session.waitForText("Kerropas nimesi", 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    EXPECT_TRUE(inGameMode(shell.session));
}

TEST(JobControl, AStopWhileTheOutputIsBlockedResumesInTheGamesMode) {
    Shell shell("bash");
    const pid_t game = shell.start();
    ASSERT_GT(game, 0);
    ASSERT_NO_FATAL_FAILURE(shell.toTitleMenu());
    // The echo of a key goes to a terminal that has stopped reading, and the game is stopped
    // there, in the middle of the write, its last before it waits for the next key.
    shell.session.stopOutput(true);
    shell.session.send("1");
    ASSERT_TRUE(waitUntil(5, [&] { return testing_support::blockedInWrite(game); }));
    kill(game, SIGTSTP);
    shell.session.stopOutput(false);
    ASSERT_TRUE(waitUntil(5, [&] { return stateOf(game) == 'T'; }));
    ASSERT_TRUE(shell.session.waitForText("PROMPT>", 5)) << shell.session.mirror().text();
    shell.session.waitQuiet();
    shell.session.send("fg\r");
    // The game takes the terminal back at once and draws its screen whole.
    ASSERT_TRUE(shell.session.waitFor(
        [](const VtermMirror& m) {
            return !testing_support::screenContains(m, "PROMPT>") &&
                   testing_support::screenContains(m, kTitleMenuLast);
        },
        5))
        << shell.session.mirror().text();
    EXPECT_TRUE(inGameMode(shell.session));
    shell.session.send("\r");  // the first Enter counts: the answer 1 starts the game
    EXPECT_TRUE(shell.session.waitFor(
        [](const VtermMirror& m) { return !testing_support::screenContains(m, kTitleMenuLast); },
        5))
        << shell.session.mirror().text();
}

TEST(HandOver, EveryProcessTheInterpreterLeftIsEndedInWhateverGroup) {
    Script interpreter("set -m\nsleep 30 &\n(sleep 31 &)\nexit 0");
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + interpreter.path});
    ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
    EXPECT_TRUE(waitUntil(3, [&] { return processesInSession(game.pid()).size() == 1; }))
        << processesInSession(game.pid()).size() << " processes in the game's session";
}

// A process's name in /proc/<pid>/stat stands in parentheses and may hold ") " itself: the
// game reads past it to find the parent, and ends the one left behind all the same.
TEST(HandOver, AProcessWhoseNameHoldsAParenthesisAndABlankIsEndedToo) {
    Script interpreter(
        "ln -s /bin/sleep \"$(dirname \"$0\")/a) b\"\n"
        "set -m\n"
        "\"$(dirname \"$0\")/a) b\" 30 &\n"
        "exit 0");
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + interpreter.path});
    ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
    EXPECT_TRUE(waitUntil(3, [&] { return processesInSession(game.pid()).size() == 1; }))
        << processesInSession(game.pid()).size() << " processes in the game's session";
}

TEST(OthersLeftovers, LineDrawingLeftByAProgramBeforeTheGameIsUndoneAtItsStart) {
    PtySession shell("/bin/sh", {"PS1=PROMPT> ", "ENV=", "COMSPEC=/bin/true"});
    ASSERT_TRUE(shell.waitForText("PROMPT>", 5));
    shell.send(std::string("printf '\\033(0'; ") + STREETFOX_BINARY + "\r");
    ASSERT_TRUE(shell.waitForText(kNameQuestion, 5)) << shell.mirror().text();
}

TEST(OthersLeftovers, DescriptorFlagsAndKeyboardFlagsTheInterpreterLeftAreUndone) {
    Script interpreter(
        "perl -MFcntl -e 'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK)'\n"
        "printf '\\033[>1u'");
    PtySession game(STREETFOX_BINARY, {"COMSPEC=" + interpreter.path});
    game.modelKeyboardStack();
    const int flags = game.descriptorFlags();
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5));
    EXPECT_EQ(game.keyboardStackDepth(), 1);  // the game's own flags
    ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
    EXPECT_EQ(game.keyboardStackDepth(), 1) << "the interpreter's push is popped";
    game.send("3\r");
    ASSERT_TRUE(game.waitExit(5).has_value());
    EXPECT_EQ(game.keyboardStackDepth(), 0);
    EXPECT_EQ(game.descriptorFlags() & O_NONBLOCK, flags & O_NONBLOCK);
}

}  // namespace
