// The notice shown instead of the game while the window is smaller than the game needs.
#pragma once

#include <span>
#include <string>

#include "console/platform.h"

namespace console {

// The notice's lines (UTF-8, each ended by '\n'), in Finnish and in English, as a window of
// `window` shows them: the size it has and the size `needed`, and with the legend on, that
// Ctrl+T hides it, and the paragraphs of `hint` (UTF-8) after the notice proper. They are
// wrapped on words to the window's width; where they do not fit its height, a shorter form is
// taken (without the hint first), and below every form what fits of the size needed.
std::string sizeNoticeLines(WindowSize window, WindowSize needed, bool legend,
                            std::span<const std::string> hint = {});

// The bytes that show the notice's lines on a cleared window in the terminal's own colours,
// with the cursor hidden.
std::string sizeNoticeBytes(std::string_view lines);

}  // namespace console
