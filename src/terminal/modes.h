// Names every escape sequence that sets or resets a mode of the terminal, and composes from
// those names the resets that the game writes, so that what it turns on and what its ends turn
// off cannot drift apart. Sequences with parameters are built in terminal_sequences.h.
#pragma once

#include <array>
#include <cstddef>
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
// Saves the cursor's position (with the rendition) and restores it (DECSC, DECRC).
inline constexpr std::string_view kCursorSave =
    "\x1b"
    "7";
inline constexpr std::string_view kCursorRestore =
    "\x1b"
    "8";

// The scrolling region: rows 1 to 24 while the text area scrolls, else the whole window. Both
// home the cursor.
inline constexpr std::string_view kScrollTextArea = "\x1b[1;24r";
inline constexpr std::string_view kScrollWholeWindow = "\x1b[r";

// The screens: the other screen with the cursor saved and the screen cleared (as the intro
// uses it), and the main screen again, with the cursor saved with it.
inline constexpr std::string_view kOtherScreen = "\x1b[?1049h";
inline constexpr std::string_view kOtherScreenLeft = "\x1b[?1049l";

// The character sets: ASCII designated as G0 and G0 invoked (shift in), whatever another
// program left selected (DEC line drawing, say).
inline constexpr std::string_view kShiftIn = "\x0f";
inline constexpr std::string_view kAsciiAsG0 = "\x1b(B";

// The modes the drawing relies on, each in the state it needs: origin mode off (the cursor
// homes), insert mode off (replace), autowrap on.
inline constexpr std::string_view kOriginModeOff = "\x1b[?6l";
inline constexpr std::string_view kInsertModeOff = "\x1b[4l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";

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

// The bytes of named sequences one after the other, as one constant.
template <const std::string_view&... parts>
struct Joined {
    static constexpr std::size_t kSize = (parts.size() + ...);
    static constexpr std::array<char, kSize> kBytes = [] {
        std::array<char, kSize> bytes{};
        std::size_t at = 0;
        ((parts.copy(bytes.data() + at, parts.size()), at += parts.size()), ...);
        return bytes;
    }();
    static constexpr std::string_view kView{kBytes.data(), kSize};
};
template <const std::string_view&... parts>
inline constexpr std::string_view kJoined = Joined<parts...>::kView;

// Leaves the other screen that another program may have left on, with the cursor kept where
// it is. It is the form such programs enter it with (1049), which every terminal that has
// another screen knows and none clears the normal screen for; some (xterm, rxvt-unicode, st,
// tmux, screen) move the cursor to a saved place on it even when the other screen is not on,
// so the cursor is saved and restored around it. The clearing form (1047) is not used:
// rxvt-unicode erases the normal screen on it when the other screen is not on.
inline constexpr std::string_view kLeaveOtherScreen =
    kJoined<kCursorSave, kOtherScreenLeft, kCursorRestore>;

// ASCII as the character set in use, whatever another program left selected.
inline constexpr std::string_view kCharacterSetsReset = kJoined<kShiftIn, kAsciiAsG0>;

// The modes the game's drawing relies on, as another program may have left them: the main
// screen, origin mode off (the cursor homes), insert mode off, autowrap on, the whole window
// as the scrolling region (the cursor homes), ASCII. The cursor's position is lost.
inline constexpr std::string_view kDrawingModesReset =
    kJoined<kLeaveOtherScreen, kOriginModeOff, kInsertModeOff, kAutowrapOn, kScrollWholeWindow,
            kCharacterSetsReset>;

// What every end of the run writes: the drawing modes reset with the cursor kept where it is
// (saved and restored around the resets that home it), then the terminal's own colours, cursor
// shape and visibility, and ASCII. The restore of the saved cursor brings back the rendition
// and character sets saved with it, so those are reset after it. The other screen is not left
// here: only another program can have put it on, and the game leaves it once that program has
// ended.
inline constexpr std::string_view kEndOfRunRestore =
    kJoined<kCursorSave, kOriginModeOff, kScrollWholeWindow, kCursorRestore, kInsertModeOff,
            kAutowrapOn, kColoursReset, kCursorDefaultShape, kCursorShown, kCharacterSetsReset>;

// What the intro writes to start, and to end on every way out: the other screen with no
// cursor, and the terminal's own colours, the cursor and the main screen again.
inline constexpr std::string_view kIntroScreenEntered = kJoined<kOtherScreen, kCursorHidden>;
inline constexpr std::string_view kIntroScreenLeft =
    kJoined<kColoursReset, kCursorShown, kOtherScreenLeft>;

}  // namespace console::modes
