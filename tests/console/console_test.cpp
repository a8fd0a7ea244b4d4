/*
 * Drives a console against a scripted platform whose clock is virtual, so that waits of seconds
 * cost no time and bounds can be checked to the nanosecond. Each test queues keys with the delay
 * before them, runs console calls that consume them, and then looks at the screen model, the bytes
 * written or the clock. Keys must be queued before the call that reads them. When the script runs
 * out, the wait ends in an exception, and some tests use that to stop in the middle of an answer.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/screen_text.h"
#include "support/scripted_platform.h"
#include "support/timeline.h"

namespace {

using console::Console;
using console::Nanos;
using console::ProgramEnded;
using console::ScriptedPlatform;
using console::tickStart;

// The final key of a break or an error report counts only after a short delay.
constexpr Nanos kAfterReportDelay = 500'000'000;

// The platform is declared before the console because members are built in that order and the
// console is built from it.
struct ConsoleTest : testing::Test {
    ScriptedPlatform platform;
    Console con{platform};

    void SetUp() override { con.clearScreen(); }

    // Runs `body` until the program ends; returns the exit status.
    template <typename Body>
    int untilEnd(Body body) {
        // Only the program's end is caught. A script that runs dry throws something else, which
        // passes through and fails the test, and -1 matches no status expected here.
        try {
            body();
        } catch (const ProgramEnded& end) {
            return end.status;
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }
};

TEST_F(ConsoleTest, AMenuAnswerStandsRightAfterThePromptAndOutputGoesOnBelow) {
    platform.type("1\r");
    EXPECT_EQ(con.askLine("?"), "1");
    con.printLine("next");
    EXPECT_SCREEN(con.screen(), R"(
?1
next)");
    EXPECT_FALSE(con.screen().cursorVisible());
}

TEST_F(ConsoleTest, ARefusedLineShowsRedoFromStartAndAsksAgain) {
    platform.type("1,2\r");
    // The quotes stay on the screen as typed but are not part of the answer.
    platform.type("\"1\"\r");
    EXPECT_EQ(con.askLine("?"), "1");
    EXPECT_SCREEN(con.screen(), R"(
?1,2

Redo from start
?"1")");
}

TEST_F(ConsoleTest, TypingPastColumn80ContinuesOnTheNextRow) {
    con.printText(std::string(70, '.'));
    platform.type(std::string(15, 'a') + "\r");
    EXPECT_EQ(con.askLine("?"), std::string(15, 'a'));
    con.printLine("after");
    // The prompt stands in column 71, so nine letters fill columns 72 to 80 and the other six go
    // on the next row.
    EXPECT_SCREEN(con.screen(), std::string(70, '.') + "?" + std::string(9, 'a') + "\n" +
                                    std::string(6, 'a') + "\nafter");
}

TEST_F(ConsoleTest, AnAnswerEndingInColumn80LeavesOneEmptyRow) {
    platform.type(std::string(79, 'a') + "\r");
    con.askLine("?");
    con.printLine("after");
    // The prompt and 79 letters fill the row, which moves the cursor to row 2; Enter then moves it
    // to row 3.
    EXPECT_SCREEN(con.screen(), "?" + std::string(79, 'a') + "\n\nafter");
}

TEST_F(ConsoleTest, APromptEndingInColumn80StartsTheAnswerOnTheNextRow) {
    platform.type("x\r");
    con.askLine(std::string(80, '>'));
    EXPECT_SCREEN(con.screen(), std::string(80, '>') + "\nx");
}

TEST_F(ConsoleTest, TypingOnRow24ScrollsTheTextArea) {
    con.locate(24, 1);
    platform.type(std::string(85, 'b') + "\r");
    con.askLine("?");
    // The answer's second row scrolls it up once, and Enter on row 24 once more.
    EXPECT_EQ(testing_support::textRows(con.screen())[21], "?" + std::string(79, 'b'));
    // Of the 85 letters, 79 fit beside the prompt and 6 wrap. After two scrolls the rows typed as
    // 24 and its continuation stand on 22 and 23, which are indexes 21 and 22.
    EXPECT_EQ(testing_support::textRows(con.screen())[22], std::string(6, 'b'));
    EXPECT_EQ(testing_support::textRows(con.screen())[23], "");
    EXPECT_EQ(con.screen().cursorRow(), 24);
}

// An insert that pushes an answer on row 24 past column 80 scrolls the text area as typing at
// its end does: the answer's last character goes to row 24 again, never to row 25 (the key
// legend's). The terminal emulator shows the model at every wait.
TEST(AnswerOnRow24, AnInsertPastColumn80ScrollsTheTextAreaAndLeavesRow25Alone) {
    const std::string legend =
        "1       2       3       4       5       6       7       8       9       10";
    struct Case {
        const char* name;
        std::string keys;  // typed after "?" on row 24
        std::string row23, row24, row25;
        int cursorRow, cursorColumn;
    };
    const std::string a77(77, 'a'), a78(78, 'a');
    // The prompt and 78 letters take 79 columns. X makes the row full at 80, and Y pushes the last
    // letter over, so 77 remain beside ?XY and one goes to the next row.
    const Case cases[] = {
        // Filled to column 79, with the cursor still on row 24, then two characters inserted at
        // the start: the second one pushes the answer past column 80.
        {"without the legend", a78 + "\x1b[H\x1b[2~XY", "?XY" + a77, "a", "", 23, 4},
        {"with the legend", "\x14" + a78 + "\x1b[H\x1b[2~XY", "?XY" + a77, "a", legend, 23, 4},
    };
    for (const Case& c : cases) {
        testing_support::RecordingPlatform platform;
        Console con{platform};
        // The platform has to watch the screen from before the first output, so that its emulator
        // and the model start out alike.
        platform.watch(con.screen());
        con.clearScreen();
        con.printLine("top");
        con.printLine("second");
        con.locate(24, 1);
        platform.type(c.keys);
        // The keys have no Enter, so the script runs out while the answer is still being edited.
        // That leaves the cursor after the inserted characters, at column 4, where it can be
        // checked.
        EXPECT_THROW(con.askLine("?"), console::ScriptExhausted) << c.name;
        const std::vector<std::string> rows = testing_support::textRows(con.screen());
        EXPECT_EQ(rows[0], "second") << c.name << ": the text area scrolled once";
        EXPECT_EQ(rows[22], c.row23) << c.name;
        EXPECT_EQ(rows[23], c.row24) << c.name;
        EXPECT_EQ(rows[24], c.row25) << c.name;
        EXPECT_EQ(con.screen().cursorRow(), c.cursorRow) << c.name;
        EXPECT_EQ(con.screen().cursorColumn(), c.cursorColumn) << c.name;
    }
}

TEST_F(ConsoleTest, ErasingKeysWriteBlanksInTheCurrentColours) {
    con.setColour(14, 1);
    // Two moves left put the cursor on the c, and the control key erases from there to the end of
    // the answer.
    platform.type("abcd\x1b[D\x1b[D\x05\r");
    EXPECT_EQ(con.askLine("?"), "ab");
    EXPECT_EQ(con.screen().cell(1, 4).code, ' ');
    // Background 1 times 16 plus foreground 14 is 0x1E. Column 4 held the c, after the prompt, a
    // and b.
    EXPECT_EQ(con.screen().cell(1, 4).attr, 0x1E);
}

TEST_F(ConsoleTest, TheLegendKeyDrawsRow25AndLeavesTheCursorAlone) {
    platform.type("ab\x14");
    platform.type("c\r");
    EXPECT_EQ(con.askLine("?"), "abc");
    EXPECT_EQ(testing_support::textRows(con.screen())[24],
              "1       2       3       4       5       6       7       8       9       10");
    // Row 2 is where Enter puts the cursor after an answer on row 1, so drawing the legend on row
    // 25 did not move it.
    EXPECT_EQ(con.screen().cursorRow(), 2);
}

TEST_F(ConsoleTest, RefusedKeysBeep) {
    platform.type("\x1b[Ax\r");
    con.askLine("?");
    EXPECT_NE(platform.output().find('\a'), std::string::npos);
}

TEST(RefusedKeys, AKeyHeldDownRingsOnceAndAGapOfAQuarterSecondRingsAgain) {
    struct Case {
        int keys;  // refused keys (Up), each `gap` after the wait before it
        Nanos gap;
        int bells;
    };
    // The gap runs from the previous refused key, not from the last bell: a key held for three
    // seconds would otherwise ring again every quarter of a second. At exactly 250 ms the bell
    // rings again.
    const Case cases[] = {
        {20, 30'000'000, 1},   // a key held down: repeats 30 ms apart
        {100, 30'000'000, 1},  // held for three seconds
        {2, 249'000'000, 1},  {2, 250'000'000, 2}, {3, 400'000'000, 3},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        Console con{platform};
        for (int i = 0; i < c.keys; ++i) platform.type("\x1b[A", c.gap);
        platform.type("\r");
        EXPECT_EQ(con.askLine("?"), "");
        const std::string& out = platform.output();
        EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), c.bells)
            << c.keys << " keys " << c.gap << " ns apart";
    }
}

TEST_F(ConsoleTest, PauseWaitsItsTickCountOnTheVirtualClock) {
    struct Case {
        int seconds;
        std::int64_t ticks;
    };
    // The counts fit the PC timer's rate of about 18.2 ticks a second, rounded to the nearest
    // tick: three seconds are 54.6 ticks and wait 55, two are 36.4 and wait 36.
    for (const Case c : {Case{1, 18}, Case{2, 36}, Case{3, 55}}) {
        // Start each pause exactly on a tick: the count starts with the next tick.
        const std::int64_t startTick = console::tickAt(platform.now()) + 1;
        platform.typeAt(tickStart(startTick), "k");
        con.pause(0);  // ended by the key above, right on the tick boundary
        ASSERT_EQ(platform.now(), tickStart(startTick));
        con.pause(c.seconds);
        EXPECT_EQ(platform.now(), tickStart(startTick + c.ticks)) << c.seconds;
    }
}

TEST_F(ConsoleTest, PauseStartedWithinATickEndsOnATickBoundary) {
    // The first pause ends 20 ms into tick 10. The next one counts 18 tick boundaries from there
    // and ends as tick 28 starts, so it is shorter than 18 whole ticks.
    platform.typeAt(tickStart(10) + 20'000'000, "k");
    con.pause(0);
    con.pause(1);
    EXPECT_EQ(platform.now(), tickStart(10 + 18));
}

TEST_F(ConsoleTest, PauseZeroWaitsForAKeyAndLeavesItForTheNextAnswer) {
    platform.type("2", 5'000'000'000);
    con.pause(0);
    EXPECT_EQ(platform.now(), 5'000'000'000);
    platform.type("\r");
    // The 2 that ended the pause was not used up by it, so Enter alone completes the answer.
    EXPECT_EQ(con.askLine("?"), "2");
}

TEST_F(ConsoleTest, KeysThatEndTwoPausesMakeTheNextAnswer) {
    platform.type("2");
    platform.type("\r");
    con.pause(0);
    // The Enter ends this timed pause early, just as any other key would.
    con.pause(1);
    EXPECT_EQ(con.askLine("?"), "2");
    // One wait for each pause is all there is, as the answer finds both keys already read.
    EXPECT_EQ(platform.waits(), 2) << "the answer needed no further key";
}

TEST_F(ConsoleTest, AnEscThatEndsAPauseIsAKeyOfItsOwn) {
    // Held back as the possible start of a sequence, the Esc must not swallow the key that
    // ends the next pause a second later.
    platform.type("\x1b", 1'000'000'000);
    platform.type("2", 1'000'000'000);
    platform.type("\r", 1'000'000'000);
    con.pause(0);
    con.pause(0);
    con.pause(0);
    // The answer gets all three keys: the Esc clears a line that is still empty, and then come the
    // 2 and Enter.
    EXPECT_EQ(con.askLine("?"), "2");
    EXPECT_EQ(platform.output().find('\a'), std::string::npos) << "no key was refused";
}

TEST_F(ConsoleTest, KeysTypedBeforeAPauseDoNotEndIt) {
    platform.typeAt(0, "x");
    platform.typeAt(tickStart(100), "y");
    con.pause(0);  // "x" is already there when the pause begins; "y" ends it
    EXPECT_EQ(platform.now(), tickStart(100));
    platform.type("\r");
    // Both keys are still in the answer: the early one was passed over by the pause, not thrown
    // away.
    EXPECT_EQ(con.askLine("?"), "xy");
}

TEST_F(ConsoleTest, AModifierAloneEndsAPauseAndTypesNothing) {
    platform.type("\x1b[57441u", 2'000'000'000);
    con.pause(0);
    EXPECT_EQ(platform.now(), 2'000'000'000);
    // The second modifier comes in the middle of an answer, where it must neither add a character
    // nor count as a refused key.
    platform.type("x\x1b[57442u\r");
    EXPECT_EQ(con.askLine("?"), "x");
    EXPECT_EQ(platform.output().find('\a'), std::string::npos) << "nothing beeped";
}

TEST_F(ConsoleTest, AKeysReleaseDoesNotEndAPause) {
    // The 3 after the colon marks a release in the keyboard protocol. Neither the modifier's
    // release nor that of the letter a ends the pause, so only the k does, after three waits of a
    // second.
    platform.type("\x1b[57441;1:3u", 1'000'000'000);
    platform.type("\x1b[97;1:3u", 1'000'000'000);
    platform.type("k", 1'000'000'000);
    con.pause(0);
    EXPECT_EQ(platform.now(), 3'000'000'000);
}

TEST_F(ConsoleTest, ATerminalsLateReplyNeitherEndsAPauseNorIsTyped) {
    platform.type("\x1b[?0u", 1'000'000'000);      // the keyboard protocol's answer
    platform.type("\x1b[?62;22c", 1'000'000'000);  // the device attributes
    platform.type("k", 1'000'000'000);
    con.pause(0);
    EXPECT_EQ(platform.now(), 3'000'000'000);
    // A reply that arrives while an answer is being typed is dropped as well, so the answer is
    // just the k left from the pause.
    platform.type("\x1b[?1u\r");
    EXPECT_EQ(con.askLine("?"), "k");
    EXPECT_EQ(platform.output().find('\a'), std::string::npos) << "nothing beeped";
}

TEST_F(ConsoleTest, PauseKeepsTheCursorHidden) {
    platform.type("k", kAfterReportDelay);
    con.pause(0);
    EXPECT_FALSE(con.screen().cursorVisible());
}

TEST_F(ConsoleTest, BreakAtAnAnswerReportsAndEndsAfterAKey) {
    con.printLine("menu");
    platform.type("12\x03");
    // The delay is longer than the 250 ms during which a report ignores keys; a key sent at once
    // would not end the program.
    platform.type("z", kAfterReportDelay);
    EXPECT_EQ(untilEnd([&] { con.askLine("?"); }), 0);
    EXPECT_SCREEN(con.screen(), R"(
menu
?12*Break*
Hit any key to return to system)");
    // The last line of the report is on row 3 and the cursor goes to the start of the row below
    // it.
    EXPECT_EQ(con.screen().cursorRow(), 4);
    EXPECT_EQ(con.screen().cursorColumn(), 1);
}

TEST_F(ConsoleTest, BreakTypedDuringAPauseTakesEffectAtTheNextAnswer) {
    platform.type("5\x03");
    // Like any key the break only ends the pause. It stays in the queue behind the 5, so the next
    // answer shows the 5 first and breaks after it.
    con.pause(0);
    platform.type("q", kAfterReportDelay);
    EXPECT_EQ(untilEnd([&] { con.askLine("?"); }), 0);
    EXPECT_EQ(testing_support::textRows(con.screen())[0], "?5*Break*");
}

TEST_F(ConsoleTest, AChildThatCannotStartGivesTheErrorReport) {
    con.printLine("Kiitos...");
    platform.setChild({console::ChildStart::CannotStart, "", std::nullopt, 0});
    platform.type("k", kAfterReportDelay);
    EXPECT_EQ(untilEnd([&] { con.runChildProgram("pixel.exe"); }), 0);
    EXPECT_SCREEN(con.screen(), R"(
Kiitos...

Illegal function call in module STREETFX at address 1A2F:01C4

Hit any key to return to system)");
}

TEST_F(ConsoleTest, AChildWithoutMemoryGivesOutOfMemory) {
    platform.setChild({console::ChildStart::OutOfMemory, "", std::nullopt, 0});
    platform.type("k", kAfterReportDelay);
    EXPECT_EQ(untilEnd([&] { con.runChildProgram("pixel.exe"); }), 0);
    // A search that may match only at position 0 makes this a test of how the row starts. The
    // report is on row 2 because a blank row goes before it.
    EXPECT_EQ(
        testing_support::textRows(con.screen())[1].rfind("Out of memory in module STREETFX", 0),
        0u);
}

TEST_F(ConsoleTest, ATooLongCommandIsAnIllegalFunctionCall) {
    platform.type("k", kAfterReportDelay);
    EXPECT_EQ(untilEnd([&] { con.runChildProgram(std::string(125, 'x')); }), 0);
    // The length is checked before the platform is asked, so no command was ever handed over.
    EXPECT_TRUE(platform.commands().empty());
}

TEST_F(ConsoleTest, TheCursorComesBackWhereTheChildLeftIt) {
    // The pair is the row and column where the child leaves the cursor, which the console has to
    // ask the terminal for.
    platform.setChild({console::ChildStart::Ran, "hello", std::pair{7, 12}, 0});
    con.runChildProgram("pixel.exe");
    EXPECT_EQ(platform.commands(), std::vector<std::string>{"pixel.exe"});
    EXPECT_EQ(con.screen().cursorRow(), 7);
    EXPECT_EQ(con.screen().cursorColumn(), 12);
    EXPECT_FALSE(con.screen().cursorVisible());
}

TEST_F(ConsoleTest, AChildLeavingTheCursorOnRow25ScrollsOnce) {
    con.printLine("top");
    platform.setChild({console::ChildStart::Ran, "", std::pair{25, 30}, 0});
    con.runChildProgram("pixel.exe");
    // Row 25 is outside the text area, so the cursor comes back to the start of row 24 and the
    // text moves up one row to make room.
    EXPECT_EQ(con.screen().cursorRow(), 24);
    EXPECT_EQ(con.screen().cursorColumn(), 1);
    EXPECT_EQ(testing_support::textRows(con.screen())[0], "") << "the text area scrolled once";
}

TEST_F(ConsoleTest, KeysTheChildLeftUnreadReachTheNextAnswer) {
    platform.setChild({console::ChildStart::Ran, "", std::nullopt, 0});
    platform.type("7\r");
    con.runChildProgram("pixel.exe");
    // The keys were queued before the child ran, so they have to get past the wait for the
    // cursor's position unharmed.
    EXPECT_EQ(con.askLine("?"), "7");
}

TEST_F(ConsoleTest, EndProgramShowsTheCursorAndBlanksTheLegend) {
    // The legend has to be on first, or the blank row 25 below would prove nothing.
    platform.type("\x14\r");
    con.askLine("?");
    EXPECT_EQ(untilEnd([&] { con.endProgram(); }), 0);
    EXPECT_EQ(testing_support::textRows(con.screen())[24], "");
    EXPECT_EQ(con.screen().cell(25, 1).attr, 7);
    EXPECT_TRUE(con.screen().cursorVisible());
    const std::string& out = platform.output();
    // The order is colours reset, default cursor shape, cursor shown, then the character set put
    // back to ASCII, so that the shell gets a terminal in its usual state.
    EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[0 q\x1b[?25h\x0f\x1b(B"));
}

// A screen reader reads a terminal by its changes: the text a change adds, up to the cursor.
// The clear reaches the terminal as a change of its own, and so does the last screen, before
// the cursor goes below it.
TEST_F(ConsoleTest, TheTerminalTakesAClearBeforeTheNewScreensText) {
    con.printLine("Vanha ruutu");
    platform.type("1\r");
    con.askLine("?");
    // Dropping the earlier output makes the clear found below the one made next, and not one from
    // the start of the test.
    platform.clearOutput();
    con.clearScreen();
    con.printLine("Uusi ruutu");
    platform.type("2\r");
    con.askLine("?");
    const std::string& out = platform.output();
    ASSERT_FALSE(platform.awaited().empty());
    // The awaited values are positions in the output, so this is everything the terminal had been
    // given when the console last waited for it to catch up.
    const std::string taken = out.substr(0, platform.awaited().back());
    EXPECT_NE(taken.find("\x1b[2J"), std::string::npos) << taken;
    EXPECT_EQ(taken.find("Uusi"), std::string::npos) << taken;
    // The search starts where that part ends, which shows that the new text was sent after the
    // clear had been taken.
    EXPECT_NE(out.find("Uusi", taken.size()), std::string::npos) << out;
}

TEST_F(ConsoleTest, TheLastScreenIsTakenWithTheCursorAtItsEndBeforeItGoesBelow) {
    con.printLine("Viimeinen rivi");
    const std::size_t before = platform.awaited().size();
    EXPECT_EQ(untilEnd([&] { con.endProgram(); }), 0);
    const std::string& out = platform.output();
    // Ending the program waits for the terminal exactly once, so the last position belongs to the
    // final screen.
    ASSERT_EQ(platform.awaited().size(), before + 1);
    const std::string taken = out.substr(0, platform.awaited().back());
    EXPECT_TRUE(taken.ends_with("Viimeinen rivi")) << taken;
    EXPECT_NE(out.find("\x1b[?25h", taken.size()), std::string::npos) << out;
}

TEST(ErrorReports, EachFailingOperationHasItsErrorAndCodeAddress) {
    using Operation = void (*)(Console&, ScriptedPlatform&);
    struct Case {
        const char* what;
        Operation operation;
        const char* report;
    };
    // The address depends on the operation and not on the bad value: all colour errors share one,
    // both cursor moves another, and all child program errors a third, whichever message goes with
    // it.
    const Case cases[] = {
        {"colour 32", [](Console& c, ScriptedPlatform&) { c.setColour(32); },
         "Illegal function call in module STREETFX at address 1A2F:0042"},
        {"colour -1", [](Console& c, ScriptedPlatform&) { c.setColour(-1); },
         "Illegal function call in module STREETFX at address 1A2F:0042"},
        {"background 16", [](Console& c, ScriptedPlatform&) { c.setColour(7, 16); },
         "Illegal function call in module STREETFX at address 1A2F:0042"},
        {"row 26", [](Console& c, ScriptedPlatform&) { c.locate(26, 1); },
         "Illegal function call in module STREETFX at address 1A2F:0097"},
        {"column 0", [](Console& c, ScriptedPlatform&) { c.locate(1, 0); },
         "Illegal function call in module STREETFX at address 1A2F:0097"},
        {"a command of 125 characters",
         [](Console& c, ScriptedPlatform&) { c.runChildProgram(std::string(125, 'x')); },
         "Illegal function call in module STREETFX at address 1A2F:01C4"},
        {"an interpreter that cannot start",
         [](Console& c, ScriptedPlatform& p) {
             p.setChild({console::ChildStart::CannotStart, "", std::nullopt, 0});
             c.runChildProgram("pixel.exe");
         },
         "Illegal function call in module STREETFX at address 1A2F:01C4"},
        {"no memory for the interpreter",
         [](Console& c, ScriptedPlatform& p) {
             p.setChild({console::ChildStart::OutOfMemory, "", std::nullopt, 0});
             c.runChildProgram("pixel.exe");
         },
         "Out of memory in module STREETFX at address 1A2F:01C4"},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        Console con(platform);
        con.clearScreen();
        platform.type("k", kAfterReportDelay);
        try {
            c.operation(con, platform);
            ADD_FAILURE() << c.what << ": the program did not end";
        } catch (const ProgramEnded& end) {
            // Even an error report ends the program with status 0.
            EXPECT_EQ(end.status, 0) << c.what;
        }
        EXPECT_SCREEN(con.screen(),
                      std::string("\n\n") + c.report + "\n\nHit any key to return to system")
            << c.what;
    }
}

// The timing constants, each pinned on the virtual clock on both sides of its bound.

TEST_F(ConsoleTest, TheRestOfAnEscapeSequenceMustComeWithinFiftyMilliseconds) {
    struct Case {
        Nanos gap;
        const char* answer;  // Left joined to the Esc, or a lone Esc erasing "ab" and "[D" typed
    };
    // The bound is exclusive. One nanosecond under 50 ms the bytes join into a Left key and "ab"
    // stays; at exactly 50 ms the Esc stands alone and clears the line, and "[D" is typed as text.
    for (const Case c : {Case{49'999'999, "ab"}, Case{50'000'000, "[D"}, Case{50'000'001, "[D"},
                         Case{80'000'000, "[D"}}) {
        ScriptedPlatform platform;
        Console con(platform);
        platform.type("ab\x1b");
        platform.type("[D\r", c.gap);
        EXPECT_EQ(con.askLine("?"), c.answer) << c.gap;
    }
}

TEST_F(ConsoleTest, TheCursorReportIsAwaitedFor200Milliseconds) {
    for (const Nanos gap : {Nanos{0}, Nanos{199'999'999}, Nanos{200'000'000}, Nanos{200'000'001}}) {
        ScriptedPlatform platform;
        Console con(platform);
        con.clearScreen();
        platform.setChild({console::ChildStart::Ran, "", std::nullopt, 0});
        platform.type("\x1b[7;12R", gap);
        const Nanos before = platform.now();
        con.runChildProgram("pixel.exe");
        // This bound is inclusive: a reply at exactly 200 ms still moves the cursor to row 7. A
        // later one leaves it on row 1, and the wait has then lasted 200 ms and no longer.
        const bool inTime = gap <= 200'000'000;
        EXPECT_EQ(con.screen().cursorRow(), inTime ? 7 : 1) << gap;
        EXPECT_EQ(platform.now() - before, inTime ? gap : 200'000'000) << gap;
    }
}

TEST_F(ConsoleTest, TheKeyThatEndsAReportCountsOnlyAfter250Milliseconds) {
    for (const Nanos gap : {Nanos{1'000'000}, Nanos{250'000'000}, Nanos{250'000'001}}) {
        ScriptedPlatform platform;
        Console con(platform);
        con.clearScreen();
        platform.type("k", gap);
        bool ended = false;
        // A key that comes too early is ignored, and the report goes on waiting until the script
        // runs out. That exception leaves the flag false, while a key that counts ends the program
        // and sets it.
        try {
            con.setColour(32);
        } catch (const ProgramEnded&) {
            ended = true;
        } catch (const console::ScriptExhausted&) {
        }
        // The delay must be exceeded, not just reached: a key at exactly 250 ms is still ignored
        // and one a nanosecond later ends the program.
        EXPECT_EQ(ended, gap > 250'000'000) << gap;
    }
}

}  // namespace
