#include "console/size_notice.h"

#include <algorithm>

#include "console/terminal_modes.h"
#include "console/utf8.h"

namespace console {

namespace {

// The bytes of the character at the front of a UTF-8 text (not empty).
std::size_t unitLength(std::string_view text) {
    return std::max<std::size_t>(decodeUtf8(text).length, 1);
}

// The number of characters of a UTF-8 text.
std::size_t widthOf(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++width) i += unitLength(text.substr(i));
    return width;
}

// The bytes of the first `columns` characters of a UTF-8 text.
std::size_t bytesOfWidth(std::string_view text, std::size_t columns) {
    std::size_t i = 0;
    for (std::size_t width = 0; i < text.size() && width < columns; ++width)
        i += unitLength(text.substr(i));
    return i;
}

// Wraps a paragraph on its blanks into lines of at most `columns` characters; a word longer
// than a line is broken where the line ends.
void wrap(std::string_view paragraph, std::size_t columns, std::vector<std::string>& lines) {
    std::string line;
    std::size_t width = 0;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        std::size_t wordWidth = widthOf(word);
        if (width > 0 && width + 1 + wordWidth > columns) {
            lines.push_back(std::move(line));
            line.clear();
            width = 0;
        }
        while (wordWidth > columns) {  // here the line is empty
            const std::size_t cut = bytesOfWidth(word, columns);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
            wordWidth -= columns;
        }
        if (width > 0) {
            line += ' ';
            ++width;
        }
        line += word;
        width += wordWidth;
    }
    if (width > 0) lines.push_back(std::move(line));
}

std::string sizeText(WindowSize s) {
    return std::to_string(s.columns) + "×" + std::to_string(s.rows);
}

}  // namespace

std::vector<std::string> sizeNoticeLines(WindowSize window, WindowSize needed, bool legend) {
    const std::string has = sizeText(window), wants = sizeText(needed);
    const std::string finnish =
        "Ikkuna on liian pieni (" + has + "): Streetfox tarvitsee " + wants + ".";
    const std::string english =
        "The window is too small (" + has + "): Streetfox needs " + wants + ".";
    const std::string legendFinnish = "Ctrl+T piilottaa näppäinrivin, jolloin 24 riviä riittää.";
    const std::string legendEnglish = "Ctrl+T hides the key legend; then 24 rows will do.";
    // From the whole notice to the size needed alone: the first that fits the window whole.
    const std::vector<std::vector<std::string>> forms = {
        {finnish, english, legendFinnish, legendEnglish},
        {finnish, english},
        {"Streetfox tarvitsee " + wants + " (nyt " + has + ").",
         "Streetfox needs " + wants + " (now " + has + ")."},
        {"Streetfox: " + wants},
        {wants},
    };
    if (window.rows < 1 || window.columns < 1) return {};
    const auto columns = static_cast<std::size_t>(window.columns);
    const auto rows = static_cast<std::size_t>(window.rows);
    std::vector<std::string> lines;
    for (std::size_t f = legend ? 0 : 1; f < forms.size(); ++f) {
        lines.clear();
        for (const std::string& paragraph : forms[f]) wrap(paragraph, columns, lines);
        if (lines.size() <= rows) return lines;
    }
    lines.resize(rows);  // below everything: what fits of the last
    return lines;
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
