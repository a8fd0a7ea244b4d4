#include <optional>
#include <string>

#include "console/screen.h"
#include "intro/display.h"
#include "intro/scene.h"
#include "intro/screen.h"
#include "terminal/modes.h"
#include "terminal/sequences.h"
#include "terminal/window_margin.h"

namespace intro {

namespace {

// Blanks in the current (black) background over the cells of the window outside the picture's
// 80 x 25, for terminals that erase with their own background rather than the current one; as
// the game's own margin, painted only as far as a screen of some size reaches.
static_assert(kWidth == console::kColumns && kHeight / 2 == console::kRows);
std::string blackMargin(Size window) {
    std::string out;
    console::appendMarginBlanks(out, window.rows, window.columns, 1, window.rows);
    return out;
}

}  // namespace

void play(Display& display) {
    constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / kFramesPerSecond);
    std::optional<Grid> shown;  // what the terminal shows now, if known
    Size size{};
    Size window{};
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < kFrameCount; ++frame) {
        std::string bytes;
        const Size current = display.drawingSize();
        const Size whole = display.windowSize();
        // The first frame, a resized window or a lost screen: start from black, all of the
        // window.
        if (current != size || whole != window || display.takeLostScreen()) {
            bytes = console::sequences::rendition("0;40") +
                    std::string(console::sequences::kEraseScreen) + blackMargin(whole);
            shown.reset();
            size = current;
            window = whole;
        }
        const Grid grid = renderFrame(frame);
        bytes += encodeFrame(grid, shown ? &*shown : nullptr, size.columns, size.rows);
        if (!display.write(bytes)) return;
        shown = grid;
        if (display.keyBefore(start + (frame + 1) * kFramePeriod)) return;
    }
}

}  // namespace intro
