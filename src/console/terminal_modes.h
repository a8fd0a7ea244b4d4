// Every escape sequence that sets or resets a mode of the terminal, with its name. The renderer,
// the console and the platform sides build their output from these, so that what the game turns
// on and what its ends turn off cannot drift apart.
#pragma once

#include <string_view>

namespace console::modes {

// Colours and blink back to the terminal's own.
inline constexpr std::string_view kColoursReset = "\x1b[0m";

// The cursor: hidden, shown, and its shapes (DECSCUSR).
inline constexpr std::string_view kCursorHidden = "\x1b[?25l";
inline constexpr std::string_view kCursorShown = "\x1b[?25h";
inline constexpr std::string_view kCursorUnderline = "\x1b[3 q";
inline constexpr std::string_view kCursorBlock = "\x1b[1 q";
inline constexpr std::string_view kCursorDefaultShape = "\x1b[0 q";

// The scrolling region: rows 1 to 24 while the text area scrolls, else the whole window. Both
// home the cursor.
inline constexpr std::string_view kScrollTextArea = "\x1b[1;24r";
inline constexpr std::string_view kScrollWholeWindow = "\x1b[r";

// Asks the terminal where its cursor is; it answers `ESC [ row ; column R`.
inline constexpr std::string_view kCursorPositionRequest = "\x1b[6n";

// The progressive keyboard protocol: the query (answered `ESC [ ? flags u` by a terminal that
// speaks it), and the game's flags pushed and popped. The game's flags: disambiguate the keys
// (1), report alternate keys (4), report every key as an escape code, a modifier alone
// included (8), and the text a key types (16).
inline constexpr std::string_view kKeyboardProtocolQuery = "\x1b[?u";
inline constexpr std::string_view kKeyboardProtocolPush = "\x1b[>29u";
inline constexpr std::string_view kKeyboardProtocolPop = "\x1b[<u";
// The primary device-attributes request, which every terminal answers `ESC [ ? ... c`.
inline constexpr std::string_view kDeviceAttributesRequest = "\x1b[c";

// Leaves the other screen that another program may have left on, with the cursor kept where
// it is. It is the form such programs enter it with (1049), which every terminal that has
// another screen knows and none clears the normal screen for; some (xterm, rxvt-unicode, st,
// tmux, screen) move the cursor to a saved place on it even when the other screen is not on,
// so the cursor is saved and restored around it. The clearing form (1047) is not used:
// rxvt-unicode erases the normal screen on it when the other screen is not on.
inline constexpr std::string_view kLeaveOtherScreen =
    "\x1b"
    "7"
    "\x1b[?1049l"
    "\x1b"
    "8";

// The modes the game's drawing relies on, as another program may have left them: the main
// screen (left as kLeaveOtherScreen does), origin mode off (the cursor homes), insert mode off,
// autowrap on, the whole window as the scrolling region (the cursor homes). The cursor's position
// is lost.
inline constexpr std::string_view kDrawingModesReset =
    "\x1b"
    "7"
    "\x1b[?1049l"
    "\x1b"
    "8"
    "\x1b[?6l"
    "\x1b[4l"
    "\x1b[?7h"
    "\x1b[r";

// What every end of the run writes: the drawing modes reset with the cursor kept where it is
// (saved and restored around the resets that home it), then the terminal's own colours, cursor
// shape and visibility. The restore of the saved cursor brings back the rendition saved with
// it, so the colours are reset after it. The other screen is not left here: only another
// program can have put it on, and the game leaves it once that program has ended.
inline constexpr std::string_view kEndOfRunRestore =
    "\x1b"
    "7"
    "\x1b[?6l"
    "\x1b[r"
    "\x1b"
    "8"
    "\x1b[4l"
    "\x1b[?7h"
    "\x1b[0m"
    "\x1b[0 q"
    "\x1b[?25h";

}  // namespace console::modes
