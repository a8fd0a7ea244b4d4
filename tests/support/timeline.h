// The timeline of a game on the scripted console: every time the game waits (for an answer's
// next key, in a pause, for the key that ends a report), what the player sees at that moment,
// how long the wait may last and what ended it. The screen is read from a terminal emulator
// fed with everything the game wrote, so it is the real renderer's output that is compared;
// at each wait the emulator must also show exactly the screen model, cursor included.
//
// A timeline is written as text, one entry per wait:
//
//   e  |Rahavarannot sinulla ovat: 50 mk!     <- each row: its colours, '|', its text
//   4  |▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
//   ef |  █ STREETFOX █
//   ^  |  e f         e                      <- a row of several colours: its runs
//      |
//   cursor 13,2 underline                     <- or "cursor hidden"; "block" in insert mode
//   == pause 18 ticks, ended by time          <- what the game waited for, what ended it
//
// A row's colours are the distinct foreground colours of its non-blank cells as hex digits in
// the order they first appear ('*' before one that blinks), then, when the row has a
// background other than black, '/' and its distinct backgrounds. A row of more than one
// foreground colour is followed by a line "^  |" that writes each run's colour under the
// column where the run starts (the runs go over the non-blank cells, whose colour shows), and
// a row of more than one background by a line "^/ |" with its background runs over every
// cell; so a colour boundary moved within a row changes the timeline. Trailing blank rows are
// left out. A screen the same as at the wait before, cursor included, is written "same screen".
// The wait is "pause N ticks" (a deadline on the tick clock), "wait N ms" (any other deadline)
// or "wait for a key" (none); it ended by "time", by a key ("key "1\r""), by "resize", or by
// "the end of the script"; "== the program ends with status 0" closes a run that ended.
// Lines starting with '#' are comments (the virtual time of each wait, when printed).
//
// Where libvterm is not there (the unit tests built for WebAssembly), the timeline records the
// waits alone and only the "== ..." lines are compared.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "support/scripted_platform.h"
#if STREETFOX_VTERM_MIRROR
#include "support/vterm_mirror.h"
#endif

namespace testing_support {

// One wait of the game, as the timeline records it.
struct TimelineEntry {
    console::Nanos start = 0;
    std::string screen;  // the rows and the cursor line
    std::string wait;    // the "== ..." line
};

// The scripted platform that records the timeline.
class RecordingPlatform : public console::ScriptedPlatform {
  public:
    // The screen model that the emulator must show at each wait.
    void watch(const console::Screen& model) { model_ = &model; }

    void write(std::string_view bytes) override;
    console::Input readInput(std::optional<console::Nanos> deadline) override;
    console::ChildStart runInterpreter(std::string_view command) override;
    [[noreturn]] void exit(int status) override;

    const std::vector<TimelineEntry>& entries() const { return entries_; }
    // The whole timeline as text, with the virtual time of each wait as a comment.
    std::string timeline() const;

  private:
    // Records the screen at the start of a wait, or at the end of the run, and checks the
    // emulator against the model.
    TimelineEntry& begin(bool ended = false);

#if STREETFOX_VTERM_MIRROR
    VtermMirror mirror_;
    MirrorCheck check_{mirror_};
#endif
    const console::Screen* model_ = nullptr;
    bool reportAsked_ = false;  // the cursor-position request is not answered yet
    std::vector<TimelineEntry> entries_;
};

#if STREETFOX_VTERM_MIRROR
// The rows and cursor line of what the emulator shows, as a timeline writes them.
std::string screenEntry(const VtermMirror& mirror);
#endif

// Whether the recorded timeline is `expected`; when not, says where they part and prints the
// whole timeline, ready to paste in as the new expectation.
testing::AssertionResult timelineIs(const RecordingPlatform& platform, std::string_view expected);

// Whether the waits alone (the "== ..." lines) recorded from the wait numbered `from` (0 for
// the first) are `expected`, for a long run whose screens other tests show; printed ready to
// paste when not.
testing::AssertionResult waitsAre(const RecordingPlatform& platform, std::string_view expected,
                                  std::size_t from = 0);

#define EXPECT_TIMELINE(game, expected) \
    EXPECT_TRUE(::testing_support::timelineIs((game).platform, expected))

}  // namespace testing_support
