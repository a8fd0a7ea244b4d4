// The notice shown instead of the game while the window is smaller than the game needs.
#pragma once

#include <string>
#include <vector>

#include "console/platform.h"

namespace console {

// The notice's lines (UTF-8), in Finnish and in English, as a window of `window` shows them:
// the size it has and the size `needed`, and with the legend on, that Ctrl+T hides it.
std::vector<std::string> sizeNoticeLines(WindowSize window, WindowSize needed, bool legend);

// The bytes that show the notice's lines on a cleared window in the terminal's own colours,
// with the cursor hidden.
std::string sizeNoticeBytes(const std::vector<std::string>& lines);

}  // namespace console
