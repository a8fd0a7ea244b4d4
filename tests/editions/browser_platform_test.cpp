/*
 * Runs web::BrowserPlatform against a fake page, in one thread and without real time. The platform
 * calls the page to show output, read the clock and sleep; the fake's sleep moves the clock and
 * hands the next due input back through receive, so a blocking readInput comes to its end inside
 * the call. Tests queue arrivals or call receive and press directly, then judge by what was read,
 * the output gathered in shown and the timeouts recorded in sleeps.
 */
#include "web/browser_platform.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/screen_text.h"

namespace {

using console::Nanos;
using web::BrowserPlatform;

// Thrown by FakePage::ended, which must not return, so that a test gets control back from
// platform.exit along with the status.
struct Ended {
    int status;
};

// The page on a virtual clock: input arrives at given times while the game sleeps.
class FakePage : public web::Host {
  public:
    // atMs is on the page's clock, which stands at 1000 when the game starts: 61'000 is one minute
    // into the game.
    struct Arrival {
        double atMs;
        std::string bytes;
    };
    BrowserPlatform* platform = nullptr;
    // Only the front is looked at, so arrivals must be pushed in the order of their times.
    std::deque<Arrival> arrivals;
    double clockMs = 1000;  // the page has been open a while when the game starts
    std::string shown;
    std::vector<std::optional<double>> sleeps;
    // Added at each reading of the clock, before the value is returned; at 0 only sleep moves the
    // time.
    double msPerClockRead = 0;  // work the game does between two looks at the clock

    void show(std::string_view bytes) override { shown.append(bytes); }
    double nowMs() override { return clockMs += msPerClockRead; }
    console::TimeOfDay timeOfDay() override { return {13, 14, 15, 16}; }
    // Ends at the first arrival or at the timeout, whichever is earlier, and delivers one arrival
    // at most. An arrival already overdue comes at once, and max keeps the clock from going back.
    // A wait with neither timeout nor arrival throws, since the test would otherwise have nothing
    // to wake it.
    void sleep(std::optional<double> timeoutMs) override {
        sleeps.push_back(timeoutMs);
        const double until = timeoutMs ? clockMs + *timeoutMs : 1e300;
        if (!arrivals.empty() && arrivals.front().atMs <= until) {
            clockMs = std::max(clockMs, arrivals.front().atMs);
            platform->receive(arrivals.front().bytes);
            arrivals.pop_front();
            return;
        }
        if (!timeoutMs) throw std::runtime_error("the game waits for input that never comes");
        clockMs = until;
    }
    [[noreturn]] void ended(int status) override { throw Ended{status}; }
};

struct BrowserPlatformTest : testing::Test {
    FakePage page;
    // Declared after page, because it is built with a reference to it; the pointer back can only
    // be set once both exist, in SetUp.
    BrowserPlatform platform{page};
    void SetUp() override { page.platform = &platform; }
};

// The plain view's keys come to the console as keys, before any bytes that wait beside them,
// and a wait for input ends when they are pressed.
TEST_F(BrowserPlatformTest, PressedKeysComeBeforeBytesAndEndAWait) {
    const console::Key shift{console::KeyKind::Modifier, 0};
    platform.receive("ab");
    platform.press({&shift, 1});
    console::Input input = platform.readInput(std::nullopt);
    EXPECT_EQ(input.keys, std::vector<console::Key>{shift});
    // Has no deadline, yet must not sleep: the bytes left by the first read are enough to return.
    input = platform.readInput(std::nullopt);
    EXPECT_EQ(input.keys, std::vector<console::Key>{});
    EXPECT_EQ(input.bytes, "ab");
    platform.press({&shift, 1});
    input = platform.readInput(Nanos{5'000'000'000});
    EXPECT_EQ(input.keys, std::vector<console::Key>{shift});
    EXPECT_EQ(input.bytes, "");
    EXPECT_TRUE(page.sleeps.empty()) << "pressed keys are taken without a wait";
}

TEST_F(BrowserPlatformTest, AWaitWithoutDeadlineSetsNoTimerAndEndsWithTheInput) {
    page.arrivals.push_back({61'000, "k"});
    EXPECT_EQ(platform.readInput(std::nullopt).bytes, "k");
    EXPECT_EQ(page.sleeps, (std::vector<std::optional<double>>{std::nullopt}));
    EXPECT_EQ(platform.now(), Nanos{60'000'000'000}) << "the clock counts from the start";
}

TEST_F(BrowserPlatformTest, ADeadlineEndsTheWaitNotBeforeItIsDue) {
    // One nanosecond over 50 ms: a sleep cut to 50 would wake too early and need a second one, so
    // the single sleep must be 51.
    EXPECT_EQ(platform.readInput(Nanos{50'000'000} + 1).bytes, "");
    EXPECT_GE(platform.now(), Nanos{50'000'000} + 1);
    ASSERT_EQ(page.sleeps.size(), 1u);
    EXPECT_EQ(page.sleeps[0], 51.0) << "rounded up to whole milliseconds";

    page.sleeps.clear();
    EXPECT_EQ(platform.readInput(Nanos{0}).bytes, "");
    EXPECT_TRUE(page.sleeps.empty()) << "a deadline that has passed only looks at the input";
    platform.receive("ab");
    EXPECT_EQ(platform.readInput(Nanos{0}).bytes, "ab");
}

TEST_F(BrowserPlatformTest, OutputReachesTheTerminalBeforeEveryWaitAndAtTheEnd) {
    platform.write("one");
    platform.write("two");
    EXPECT_EQ(page.shown, "") << "written at once, when the game waits";
    platform.readInput(Nanos{0});
    EXPECT_EQ(page.shown, "onetwo");
    platform.write("last");
    try {
        // exit must flush "last" before it calls ended, for nothing can be written after that
        // throw.
        platform.exit(0);
    } catch (const Ended& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(page.shown, "onetwolast");
}

TEST_F(BrowserPlatformTest, ALongPasteComesInChunksAndLetsThePageRun) {
    std::string paste;
    for (int i = 0; i < 100'000; ++i) paste += static_cast<char>('a' + i % 26);
    platform.receive(paste);
    // Without this the clock would stand still between reads, and no time would seem to pass
    // during the paste.
    page.msPerClockRead = 1;  // each chunk takes the game a while
    std::string got;
    int chunks = 0;
    for (std::string bytes; !(bytes = platform.readInput(Nanos{0}).bytes).empty(); ++chunks) {
        EXPECT_LE(bytes.size(), BrowserPlatform::kInputChunk);
        got += bytes;
    }
    EXPECT_EQ(got, paste);
    EXPECT_GE(chunks, 100'000 / static_cast<int>(BrowserPlatform::kInputChunk));
    int yields = 0;
    // A yield is a sleep with a timeout of zero; an empty optional, a wait without end, does not
    // equal 0.0 and is not counted.
    for (const auto& s : page.sleeps) yields += s == 0.0;
    EXPECT_GT(yields, 0) << "the page got turns during the paste";
}

TEST_F(BrowserPlatformTest, InputBeyondTheLimitIsDropped) {
    const std::string big(BrowserPlatform::kInputLimit - 1, 'x');
    // Leaves room for one byte, so "yz" is cut rather than refused whole: 'y' is kept and 'z' is
    // lost.
    platform.receive(big);
    platform.receive("yz");
    std::size_t total = 0;
    std::string last;
    for (std::string bytes; !(bytes = platform.readInput(Nanos{0}).bytes).empty();) {
        total += bytes.size();
        last = bytes;
    }
    EXPECT_EQ(total, BrowserPlatform::kInputLimit);
    EXPECT_EQ(last.back(), 'y');
    platform.receive("after");
    EXPECT_EQ(platform.readInput(Nanos{0}).bytes, "after") << "room again once read";

    // Input that keeps coming while the game reads it in chunks stays within the limit too.
    for (int i = 0; i < 2000; ++i) {
        // Each turn brings one byte more than a chunk and reads a chunk at most, so the backlog
        // grows.
        platform.receive(std::string(BrowserPlatform::kInputChunk, 'p'));
        platform.receive("q");
        platform.readInput(Nanos{0});
        ASSERT_LE(platform.heldInput(), BrowserPlatform::kInputLimit) << i;
    }
}

TEST_F(BrowserPlatformTest, TheIntroRunsInThePageAndAKeyEndsItAndIsSwallowed) {
    platform.write("before");
    EXPECT_EQ(platform.runInterpreter("PIXEL.EXE"), console::ChildStart::Ran);
    EXPECT_EQ(page.shown.rfind("before\x1b[?1049h\x1b[?25l", 0), 0u);
    EXPECT_NE(page.shown.find("\xe2\x96\x80"), std::string::npos) << "frames drawn";
    EXPECT_TRUE(page.shown.ends_with("\x1b[0m\x1b[?25h\x1b[?1049l"));

    page.shown.clear();
    page.sleeps.clear();
    // Counted from the present clock, since the first run has moved it on. Both bytes must go with
    // the intro: the read below gets "z" alone.
    page.arrivals.push_back({page.clockMs + 200, "xy"});
    platform.runInterpreter("pixel.exe");
    EXPECT_LE(page.sleeps.size(), 5u) << "ended by the key, not played to its end";
    page.arrivals.push_back({page.clockMs + 10, "z"});
    EXPECT_EQ(platform.readInput(std::nullopt).bytes, "z") << "the intro read its keys";

    page.shown.clear();
    // Another program's name is also reported as run, but draws nothing.
    EXPECT_EQ(platform.runInterpreter("other.exe"), console::ChildStart::Ran);
    EXPECT_EQ(page.shown, "");
}

TEST_F(BrowserPlatformTest, TheConsoleAsksAndPausesOnThePage) {
    console::Console con(platform);
    page.arrivals.push_back({2000, "\x1b[57441u"});  // Shift alone
    page.arrivals.push_back({3000, "ok\r"});
    con.pause(0);
    // The whole "ok" must come back: Shift's bytes leave nothing in the line, and the pause before
    // it takes none of the letters.
    EXPECT_EQ(con.askLine("?"), "ok");
    EXPECT_EQ(testing_support::textRows(con.screen())[0].substr(0, 3), "?ok");
    platform.readInput(Nanos{0});  // the next wait shows it
    EXPECT_NE(page.shown.find("ok"), std::string::npos);
}

}  // namespace
