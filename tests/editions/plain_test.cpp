// The plain-text edition in-process: the transcript's rules on small screens, whole games as
// exact transcripts, answers, the break key and the end of input.
#include <gtest/gtest.h>

#include "adventure/plain_texts.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "plain/plain_presentation.h"
#include "plain/transcript.h"
#include "support/game_harness.h"
#include "support/golden.h"
#include "support/landmarks.h"
#include "support/plain_game.h"
#include "support/screen_text.h"
#include "web/plain_feed.h"

namespace {

using console::operator""_cp;
using testing_support::kNameQuestion;
using testing_support::kReportEnd;
using testing_support::kTitleMenuLast;
using testing_support::kTownMenuLast;
using testing_support::playPlain;
using testing_support::ScriptedLines;

// A console in the plain edition with a scripted device, for screens drawn by hand.
struct PlainConsole {
    ScriptedLines device;
    console::PlainPresentation plain{device, adventure::plainTexts()};
    console::Console con{plain};
    PlainConsole() { con.follow(&plain); }
    // What a key pause writes now, its line read.
    std::string pause() {
        const std::size_t from = device.output.size();
        device.lines.push_back("");
        con.pause(0);
        return device.output.substr(from);
    }
};

TEST(Transcript, TheTitlesBoxAndRulesAreReadAsTheirWords) {
    // The title's rows as the game draws them: a box of blocks around the name, rules of
    // box-drawing lines around the credit line, shades and half blocks as bars.
    PlainConsole p;
    p.con.locate(5, 30);
    p.con.printLine(std::string(13, '\xDB'));
    p.con.locate(6, 30);
    p.con.printLine("\xDB STREETFOX \xDB");
    p.con.printLine(std::string(13, '\xDB'));
    p.con.printLine(std::string(80, '\xC4'));
    p.con.printLine("\xBA (c) Kuikkalabs \xBA");
    p.con.printLine(std::string(80, '\xDF'));
    p.con.printLine("\xB0\xB1\xB2 \xDC\xDD\xDE");
    p.con.printLine("a \xB3 b");
    EXPECT_EQ(p.pause(), "STREETFOX\n(c) Kuikkalabs\na │ b\n(Enter jatkaa)\n");
}

TEST(Transcript, ALayoutIsReadTopToBottomAndEachRowOnce) {
    PlainConsole p;
    p.con.locate(10, 5);
    p.con.printLine("below");
    p.con.locate(3, 40);
    p.con.printText("above");
    EXPECT_EQ(p.pause(), "above\nbelow\n(Enter jatkaa)\n");
    p.con.locate(10, 20);
    p.con.printText("grown");  // only what was added to a row is new
    EXPECT_EQ(p.pause(), "grown\n(Enter jatkaa)\n");
    p.con.locate(3, 1);
    p.con.printText("over");  // a row written over is read whole again
    EXPECT_EQ(p.pause(), "over                                   above\n(Enter jatkaa)\n");
    EXPECT_EQ(p.pause(), "(Enter jatkaa)\n");
}

TEST(Transcript, AScrolledRowIsNeverWrittenTwiceAndAClearIsOneEmptyLine) {
    PlainConsole p;
    std::string expected;
    for (int i = 1; i <= 30; ++i) {
        p.con.printLine("line " + std::to_string(i));
        expected += "line " + std::to_string(i) + "\n";
        if (i % 10 == 0) {
            expected += "(Enter jatkaa)\n";
            EXPECT_EQ(p.device.output.size() + p.pause().size(), expected.size());
        }
    }
    EXPECT_EQ(p.device.output, expected);
    p.con.clearScreen();
    p.con.clearScreen();
    p.con.printLine("after");
    EXPECT_EQ(p.pause(), "\nafter\n(Enter jatkaa)\n");
    p.con.clearScreen();
    EXPECT_EQ(p.pause(), "\n(Enter jatkaa)\n");
    p.con.clearScreen();
    EXPECT_EQ(p.pause(), "(Enter jatkaa)\n") << "no two empty lines in a row";
}

TEST(Transcript, ThePromptStartsItsLineAndTheAnswerFollowsIt) {
    PlainConsole p;
    p.con.printText("Valitse");
    p.device.lines.push_back("  3  ");
    EXPECT_EQ(p.con.askLine(" ? "_cp), "3");
    EXPECT_EQ(p.device.output, "Valitse ?   3\n");
}

// The answer rules of the console hold for whole lines: the comma and the quotes, "Redo from
// start", the 255-character limit; control characters typed are no text.
TEST(PlainAnswers, FollowTheConsolesRules) {
    const std::string long256(256, 'x');
    struct Case {
        std::string line;
        console::Text answer;    // what the game takes ("" with redo: refused first)
        std::string transcript;  // what the player reads after the prompt
    };
    const Case cases[] = {
        {"a,b", "", "a,b\nRedo from start\n"},
        {"\"Pekka, Jr\"", "Pekka, Jr", "\"Pekka, Jr\"\n"},
        {"\"a\"b", "", "\"a\"b\nRedo from start\n"},
        {long256, std::string(255, 'x'), std::string(255, 'x') + "\n"},
        {"t\ta\x1b[Db\x7f", "ta[Db", "ta[Db\n"},
        {"Pässi", "P\x84ssi", "Pässi\n"},
    };
    for (const Case& c : cases) {
        PlainConsole p;
        p.device.lines = {c.line, "ok"};
        const console::Text answer = p.con.askLine(":"_cp);
        EXPECT_EQ(answer, c.answer.empty() ? "ok" : c.answer) << c.line;
        const std::string redo = c.answer.empty() ? ":ok\n" : "";
        EXPECT_EQ(p.device.output, ":" + c.transcript + redo) << c.line;
    }
}

// A line of input reaches the console as keys, never as a terminal's bytes, so that the plain
// editions do not depend on how the key decoder reads any terminal's sequences.
TEST(PlainAnswers, ReachTheConsoleAsKeysNotAsATerminalsBytes) {
    using console::Key;
    using console::KeyKind;
    const Key enter{KeyKind::Enter, 0};
    const struct {
        console::Wait wait;
        std::optional<std::string> line;  // none: the break key
        std::vector<Key> keys;
    } cases[] = {
        {console::Wait::Answer,
         "aé\x1b[D",
         {{KeyKind::Character, 'a'},
          {KeyKind::Character, 0x82},
          {KeyKind::Character, '['},
          {KeyKind::Character, 'D'},
          enter}},
        {console::Wait::Answer, "€", {{KeyKind::Refused, 0}, enter}},
        {console::Wait::Answer, std::nullopt, {{KeyKind::Break, 0}}},
        {console::Wait::KeyPause, "typed at a pause", {{KeyKind::Modifier, 0}}},
        {console::Wait::Report, "", {enter}},
    };
    for (const auto& c : cases) {
        ScriptedLines device;
        if (c.line)
            device.lines.push_back(*c.line);
        else
            device.breakAt = 0;
        console::PlainPresentation plain{device, adventure::plainTexts()};
        console::Screen screen;
        plain.waiting(screen, c.wait);
        const console::Input input = plain.readInput(std::nullopt);
        EXPECT_EQ(input.bytes, "") << c.line.value_or("(break)");
        EXPECT_EQ(input.keys, c.keys) << c.line.value_or("(break)");
    }
    // A line longer than any answer is typed one character past the answer's end.
    const std::vector<console::Key> keys = console::keysOfLine(std::string(1000, 'x'));
    EXPECT_EQ(keys.size(), console::kMaxAnswerLength + 2);
    EXPECT_EQ(keys.back(), enter);
}

TEST(PlainGame, TheWinningGameIsTheExpectedTranscriptWithOrWithoutEcho) {
    for (const bool echoes : {false, true}) {
        const auto run = playPlain(testing_support::winningLines(), echoes);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(testing_support::matchesGolden("winning_game.txt", run.output))
            << "echo " << echoes;
    }
}

TEST(PlainGame, ADeathIsTheExpectedTranscript) {
    const auto run = playPlain(testing_support::deathLines());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(testing_support::matchesGolden("death.txt", run.output));
}

TEST(PlainGame, TheBreakKeyEndsTheGameWithTheBreakReport) {
    const std::string report = std::string("*Break*\n") + kReportEnd + "\n(Enter jatkaa)\n";
    // At the name question: the report, and the line after it ends the run.
    auto run = playPlain({"any"}, false, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, kNameQuestion + ("\n" + report));
    // At a pause, the break key ends it and breaks the answer that comes next, as the key
    // would in the grid, where it stays typed.
    run = playPlain({"Pekka", "1", "3", "2", "any"}, false, 4);
    EXPECT_EQ(run.status, 0);
    const std::string end = "Et pessyt käsiäsi.\n(Enter jatkaa)\n";
    const std::size_t pauseAt = run.output.find(end);
    ASSERT_NE(pauseAt, std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with(kTownMenuLast + ("\n?\n" + report))) << run.output;
}

TEST(PlainGame, TheEndOfInputEndsTheRunWithStatus1) {
    auto run = playPlain({"Pekka"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.ends_with(std::string(kTitleMenuLast) + "\n?\n")) << run.output;
    run = playPlain({"Pekka", "1", "3", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.ends_with("Et pessyt käsiäsi.\n(Enter jatkaa)\n")) << run.output;
}

// The page's plain view is told the same lines beside the grid, which the game goes on drawing.
TEST(PlainFeed, TellsThePageTheLinesOfThePlainEditionBesideTheGrid) {
    std::string told;
    web::PlainFeed feed(
        [&](web::PlainNews news, std::string_view text) {
            if (news == web::PlainNews::Line || news == web::PlainNews::Answer)
                told += std::string(text) + "\n";
            if (news == web::PlainNews::Prompt) told += text;
            if (news == web::PlainNews::KeyPause) told += "[pause]";
        },
        adventure::plainTexts());
    testing_support::Game game;
    game.con.follow(&feed);
    game.platform.setTimeOfDay(testing_support::kWinningTimeOfDay);
    // The title's answer comes after the timed pause and the intro, which it would end early.
    game.type("Pekka\r");
    game.platform.type("2\r", 6'000'000'000);
    game.type("\x1b[D");
    game.run(adventure::SceneId::NameEntry);  // until the title asks again
    const std::string plain = playPlain({"Pekka", "2", ""}).output;
    std::string expected = plain.substr(0, plain.rfind("\n?") + 2);
    expected.replace(expected.find("(Enter jatkaa)\n"), 15, "[pause]");
    EXPECT_EQ(told, expected);
    EXPECT_EQ(testing_support::textRows(game.screen())[5],
              "                             █ STREETFOX █");
}

}  // namespace
