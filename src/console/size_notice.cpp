#include "console/size_notice.h"

#include <algorithm>

#include "console/terminal_modes.h"
#include "console/utf8.h"

namespace console {

namespace {

// The first `columns` characters of a UTF-8 text.
std::string cutToWidth(const std::string& text, int columns) {
    std::size_t i = 0;
    for (int width = 0; i < text.size() && width < columns; ++width)
        i += std::max<std::size_t>(decodeUtf8(std::string_view(text).substr(i)).length, 1);
    return text.substr(0, i);
}

}  // namespace

std::vector<std::string> sizeNoticeLines(WindowSize window, WindowSize needed, bool legend) {
    auto size = [](WindowSize s) {
        return std::to_string(s.columns) + "×" + std::to_string(s.rows);
    };
    std::vector<std::string> lines = {
        "Ikkuna on liian pieni (" + size(window) + "): Streetfox tarvitsee " + size(needed) + ".",
        "The window is too small (" + size(window) + "): Streetfox needs " + size(needed) + "."};
    if (legend) {
        lines.push_back("Ctrl+T piilottaa näppäinrivin, jolloin 24 riviä riittää.");
        lines.push_back("Ctrl+T hides the key legend; then 24 rows will do.");
    }
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < window.rows; ++i)
        shown.push_back(cutToWidth(lines[i], window.columns));
    return shown;
}

std::string sizeNoticeBytes(const std::vector<std::string>& lines) {
    std::string out =
        std::string(modes::kColoursReset) + std::string(modes::kCursorHidden) + "\x1b[H\x1b[2J";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

}  // namespace console
