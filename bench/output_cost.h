// What the console's output costs in terminal bytes: the renderer's writes at every console
// operation of a game, beside a lower bound computed from the screen model and a naive renderer
// that repaints every cell.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/game_state.h"
#include "console/console.h"
#include "support/scripted_platform.h"

namespace bench {

// The scripted platform, recording the screen model at every write of the console.
class RecordingPlatform : public console::ScriptedPlatform {
  public:
    // One write of the renderer and the screen the console meant it to show.
    struct Operation {
        std::string bytes;
        console::Screen screen;
        // The model when a child program took the terminal since the last write.
        std::optional<console::Screen> childStarted;
    };

    // The console whose screen each write shows (set once the console exists).
    void watch(const console::Console& con) { console_ = &con; }
    // Every write but the cursor-position request and the final restore.
    const std::vector<Operation>& operations() const { return operations_; }

    void write(std::string_view bytes) override;
    console::ChildStart runInterpreter(std::string_view command) override;

  private:
    const console::Console* console_ = nullptr;
    std::vector<Operation> operations_;
    std::optional<console::Screen> childStarted_;
};

// Plays the winning game of the tests on a scripted console to its end; false when a scene
// led elsewhere than the script expects.
bool playWinningGame(console::ScriptedPlatform& platform, console::Console& con,
                     adventure::GameState& state);

// The bytes of a sequence of console operations, three ways.
struct OutputCost {
    std::size_t operations = 0;
    std::size_t renderer = 0;    // what the renderer wrote
    std::size_t lowerBound = 0;  // the least the changes of the screen model need
    std::size_t naive = 0;       // a repaint of all 2000 cells after every operation
    // Operations after which the bound so far came out above the renderer's bytes so far (a
    // fault of the bound).
    std::size_t boundAboveRenderer = 0;
    std::string firstBoundFault;
    // Operations after which libvterm, fed the bytes, did not show the model.
    std::size_t rendererMismatches = 0;
    std::size_t naiveMismatches = 0;
};

OutputCost measureOutput(const std::vector<RecordingPlatform::Operation>& operations);

// The lower bound of one operation, with the state of the terminal that the bound assumes
// carried from operation to operation (see output_cost.cpp).
class LowerBound {
  public:
    LowerBound();
    // The least bytes that bring the terminal to `screen`.
    std::size_t next(const console::Screen& screen);
    // A child program had the terminal: nothing is known about it any more, and it keeps the
    // child's output until the model differs from `screen`.
    void childRan(const console::Screen& screen);

    struct Position {
        int row = 0;
        int column = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };
    // The fields of the rendition, each fixed by a drawn cell or free for the next one to fix.
    struct Rendition {
        std::array<int, 3> value{-1, -1, -1};  // foreground, background, blink; -1 unknown
        std::array<bool, 3> fixed{true, true, true};
    };

  private:
    using Shown = std::array<std::optional<console::Cell>, console::kRows * console::kColumns>;
    struct Outcome {
        std::size_t bytes = 0;
        std::vector<Position> cursor;
        Rendition rendition;
        std::array<int, 3> last{};
        std::size_t segments = 0;
    };
    // The cheapest drawing of `screen` over what the terminal shows (`from`), after a clear or
    // a scroll that filled with background `fill` (-1: none).
    Outcome draw(const Shown& from, const console::Screen& screen, int fill = -1) const;
    // Accounts for a drawn cell that needs these foreground, background and blink values (or
    // only the background).
    static void require(Outcome& o, std::array<int, 3> need, bool backgroundOnly);

    Shown shown_{};
    std::optional<std::array<console::Cell, console::kRows * console::kColumns>> leftAlone_;
    std::vector<Position> cursor_;  // where the cursor may stand; empty: unknown
    Rendition rendition_;
    std::array<int, 3> last_{-1, -1, -1};  // each field's last required value
    std::optional<bool> visible_;
    std::optional<bool> block_;
};

// The naive renderer: homes the cursor and writes all 2000 cells, then places the cursor.
class NaiveRenderer {
  public:
    void render(const console::Screen& screen, std::string& out);
    void forget();

  private:
    std::optional<console::Attribute> rendition_;
    std::optional<bool> visible_;
    std::optional<bool> block_;
};

}  // namespace bench
