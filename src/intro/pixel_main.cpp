// pixel.exe: the intro the game runs once after the player has typed a name. A fox trots down
// a street at night and uncovers the title; any key ends it early. When stdout is not a
// terminal it does nothing. It always exits with status 0.
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "scene.h"
#include "screen.h"
#include "terminal.h"

namespace {

// Plays the frames at a steady rate until the last one or the first key.
void play() {
    constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / intro::kFramesPerSecond);
    std::optional<intro::Grid> shown;  // what the terminal shows now, if known
    intro::Size size{};
    const intro::Clock::time_point start = intro::Clock::now();
    for (int frame = 0; frame < intro::kFrameCount; ++frame) {
        std::string bytes;
        const intro::Size current = intro::drawingSize();
        if (current != size) {  // first frame, or the window was resized: start from blank
            bytes = "\x1b[0m\x1b[2J";
            shown.reset();
            size = current;
        }
        const intro::Grid grid = intro::renderFrame(frame);
        bytes += intro::encodeFrame(grid, shown ? &*shown : nullptr, size.columns, size.rows);
        if (!intro::writeOut(bytes)) return;
        shown = grid;
        if (intro::keyBefore(start + (frame + 1) * kFramePeriod)) return;
    }
}

}  // namespace

// Runs the intro in the terminal, if there is one, and always leaves it as it was.
int main() {
    if (::isatty(STDOUT_FILENO) == 0) return 0;
    intro::enterTerminal();
    try {
        play();
    } catch (...) {
        // Only memory can run out here; the terminal is restored all the same.
    }
    intro::leaveTerminal();
    return 0;
}
