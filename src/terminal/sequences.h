// Builds every escape sequence with parameters that the game, its intro and the test doubles
// write or answer: cursor moves, renditions, erases, scrolling, and the terminal's reports.
// The fixed sequences that set or reset a mode are named beside it, in terminal_modes.h.
#pragma once

#include <string>
#include <string_view>

namespace console::sequences {

// The control sequence introducer, ESC [.
inline constexpr std::string_view kCsi = "\x1b[";

// Clears the whole screen with the current background; the cursor stays.
inline constexpr std::string_view kEraseScreen = "\x1b[2J";
// Erase from the cursor to the end of its row, and to the end of the screen.
inline constexpr std::string_view kEraseRowRight = "\x1b[K";
inline constexpr std::string_view kEraseBelow = "\x1b[J";
// The cursor to row 1, column 1.
inline constexpr std::string_view kCursorHome = "\x1b[H";

// `CSI parameters final`.
inline std::string control(std::string_view parameters, char final) {
    std::string s(kCsi);
    s += parameters;
    s += final;
    return s;
}

// `CSI n final`, with n left out when it is 1, as the terminal takes it then.
inline std::string counted(int n, char final) {
    return control(n == 1 ? std::string() : std::to_string(n), final);
}

// The cursor `n` rows up or down, `n` columns right or left; the text area scrolled up `n`
// rows.
inline std::string cursorUp(int n) {
    return counted(n, 'A');
}
inline std::string cursorDown(int n) {
    return counted(n, 'B');
}
inline std::string cursorRight(int n) {
    return counted(n, 'C');
}
inline std::string cursorLeft(int n) {
    return counted(n, 'D');
}
inline std::string scrollUp(int n) {
    return counted(n, 'S');
}

// The cursor to `row`, `column` (from 1), written in full.
inline std::string cursorTo(int row, int column) {
    return control(std::to_string(row) + ";" + std::to_string(column), 'H');
}
// The cursor to column 1 of `row`.
inline std::string cursorToRow(int row) {
    return control(std::to_string(row), 'H');
}
// The cursor to `row`, `column`, as short as it can be written (a 1 is left out).
inline std::string shortestCursorTo(int row, int column) {
    if (column != 1) return cursorTo(row, column);
    if (row != 1) return cursorToRow(row);
    return std::string(kCursorHome);
}

// Sets the cursor's colour (OSC 12) to `colour`, as the terminal names colours.
inline std::string cursorColour(std::string_view colour) {
    return "\x1b]12;" + std::string(colour) + "\x07";
}

// Select graphic rendition: the parameters are SGR codes separated by ';'.
inline std::string rendition(std::string_view parameters) {
    return control(parameters, 'm');
}

// What a terminal answers: its cursor's position (to the cursor-position request), and its
// flags of the progressive keyboard protocol (to that protocol's query).
inline std::string cursorPositionReport(int row, int column) {
    return control(std::to_string(row) + ";" + std::to_string(column), 'R');
}
inline std::string keyboardFlagsReport(int flags) {
    return control("?" + std::to_string(flags), 'u');
}

}  // namespace console::sequences
