// The owner of the game's requests to the terminal: which answers and reports it takes out of
// the input, what it leaves as keys, what it holds, and when it gives up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "terminal/replies.h"

namespace {

using console::CursorPosition;
using console::Nanos;
using console::Request;
using console::TerminalReplies;

constexpr Nanos kLimit = TerminalReplies::kLimit;

TEST(TerminalReplies, AnswersAndReportsAreTakenOutAndKeysAroundThemStay) {
    struct Case {
        const char* bytes;
        bool cursorAsked;
        const char* keys;
        std::optional<int> flags;
        std::optional<CursorPosition> cursor;
    };
    const Case cases[] = {
        {"\x1b[?0u\x1b[?62;22c", false, "", 0, std::nullopt},
        {"\x1b[?1;2c", false, "", std::nullopt, std::nullopt},  // knows no keyboard protocol
        {"a\x1b[?31u\rb\x1b[?6c", false, "a\rb", 31, std::nullopt},
        {"\x1b[>1;10;0c\x1b[D", false, "\x1b[D", std::nullopt, std::nullopt},  // secondary
        {"\x1b[97u\x1b[57441;2u", false, "\x1b[97u\x1b[57441;2u", std::nullopt, std::nullopt},
        // The form of a cursor report is the report only while one is outstanding; else it is
        // a key (Ctrl+F3).
        {"x\x1b[12;34Ry", true, "xy", std::nullopt, CursorPosition{12, 34}},
        {"x\x1b[1;5Ry", false, "x\x1b[1;5Ry", std::nullopt, std::nullopt},
        {"\x1b[0;5R", true, "\x1b[0;5R", std::nullopt, std::nullopt},  // no position
        // Reports of modes another program left on do nothing: focus, mouse, paste markers.
        {"a\x1b[Ib\x1b[Oc", false, "abc", std::nullopt, std::nullopt},
        {"\x1b[M !!x", false, "x", std::nullopt, std::nullopt},
        {"\x1b[<0;10;5M\x1b[<0;10;5mz", false, "z", std::nullopt, std::nullopt},
        {"\x1b[200~hello\r\x1b[201~", false, "hello\r", std::nullopt, std::nullopt},
        {"\x1b[20~\x1b[2~", false, "\x1b[20~\x1b[2~", std::nullopt, std::nullopt},  // F9, Ins
    };
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(std::string(c.bytes));
        TerminalReplies replies;
        if (c.cursorAsked) replies.asked(Request::CursorPosition, 0);
        EXPECT_EQ(replies.take(c.bytes, 1'000'000), c.keys) << what;
        EXPECT_EQ(replies.keyboardFlags(), c.flags) << what;
        EXPECT_EQ(replies.takeCursorPosition(), c.cursor) << what;
    }
}

TEST(TerminalReplies, AnAnswerThatStartedIsAnAnswerUntilItEnds) {
    // Every split of the answers, the pieces far apart and after the limit: no byte is a key.
    const std::string answers = "\x1b[?1u\x1b[?62;22c";
    for (std::size_t cut = 1; cut < answers.size(); ++cut) {
        TerminalReplies replies;
        replies.asked(Request::KeyboardFlags, 0);
        replies.asked(Request::DeviceAttributes, 0);
        std::string keys = replies.take(answers.substr(0, cut), kLimit - 50'000'000);
        keys += replies.expire(kLimit + 1);
        keys += replies.take(answers.substr(cut), kLimit + 50'000'000);
        keys += replies.expire(kLimit + 60'000'000);
        EXPECT_EQ(keys, "") << cut;
        EXPECT_EQ(replies.keyboardFlags(), 1) << cut;
        EXPECT_FALSE(replies.awaiting(kLimit + 60'000'000)) << cut;
    }
}

TEST(TerminalReplies, WhatIsHeldForAnAnswerThatNeverEndsIsKeysOrDroppedAtTheLimit) {
    struct Case {
        const char* bytes;
        const char* keys;  // what the held bytes give at the limit
    };
    for (const Case c : {Case{"\x1b[2;5", "\x1b[2;5"}, Case{"\x1b", "\x1b"}, Case{"\x1b[", "\x1b["},
                         Case{"\x1b[?62;", ""}, Case{"\x1b[M a", ""}}) {
        const std::string what = testing::PrintToString(std::string(c.bytes));
        TerminalReplies replies;
        replies.asked(Request::CursorPosition, 0);
        EXPECT_EQ(replies.take(c.bytes, 10), "") << what;
        EXPECT_EQ(replies.expire(kLimit + 1), "") << what;  // held: the limit runs from 10
        EXPECT_FALSE(replies.outstanding(Request::CursorPosition, kLimit + 1)) << what;
        EXPECT_EQ(replies.nextLimit(kLimit + 1), 10 + kLimit + 1) << what;
        EXPECT_EQ(replies.expire(10 + kLimit + 1), c.keys) << what;
        EXPECT_EQ(replies.nextLimit(10 + kLimit + 1), std::nullopt) << what;
        // With nothing outstanding, the start of a key is left to the key decoder.
        EXPECT_EQ(replies.take("\x1b", 10 + kLimit + 2), "\x1b") << what;
    }
}

TEST(TerminalReplies, TheDeviceAttributesEndWhatWasAskedBeforeThem) {
    TerminalReplies replies;
    replies.asked(Request::KeyboardFlags, 0);
    replies.asked(Request::DeviceAttributes, 0);
    replies.asked(Request::CursorPosition, 5);
    EXPECT_EQ(replies.take("\x1b[?62c", 10), "");
    EXPECT_FALSE(replies.outstanding(Request::KeyboardFlags, 10));
    EXPECT_EQ(replies.keyboardFlags(), std::nullopt);  // a terminal without the protocol
    EXPECT_TRUE(replies.outstanding(Request::CursorPosition, 10));
    EXPECT_EQ(replies.take("\x1b[3;4R", 20), "");
    EXPECT_EQ(replies.takeCursorPosition(), (CursorPosition{3, 4}));
    EXPECT_FALSE(replies.awaiting(20));
}

}  // namespace
