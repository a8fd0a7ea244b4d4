#include <optional>
#include <string>

#include "console/terminal_modes.h"
#include "console/terminal_sequences.h"
#include "display.h"
#include "scene.h"
#include "screen.h"

namespace intro {

void play(Display& display) {
    constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / kFramesPerSecond);
    std::optional<Grid> shown;  // what the terminal shows now, if known
    Size size{};
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < kFrameCount; ++frame) {
        std::string bytes;
        const Size current = display.drawingSize();
        // The first frame, a resized window or a lost screen: start from blank.
        if (current != size || display.takeLostScreen()) {
            bytes = std::string(console::modes::kColoursReset) +
                    std::string(console::sequences::kEraseScreen);
            shown.reset();
            size = current;
        }
        const Grid grid = renderFrame(frame);
        bytes += encodeFrame(grid, shown ? &*shown : nullptr, size.columns, size.rows);
        if (!display.write(bytes)) return;
        shown = grid;
        if (display.keyBefore(start + (frame + 1) * kFramePeriod)) return;
    }
}

}  // namespace intro
