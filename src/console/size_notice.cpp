#include "console/size_notice.h"

#include <array>
#include <string_view>

#include "console/utf8.h"
#include "terminal/modes.h"
#include "terminal/sequences.h"

namespace console {

namespace {

// The lines of the legend's hint, and the notice proper in both languages; '@' stands for the
// window's size and '#' for the size needed.
constexpr std::string_view kLegendFinnish =
    "Ctrl+T piilottaa näppäinrivin, jolloin 24 riviä riittää.";
constexpr std::string_view kLegendEnglish = "Ctrl+T hides the key legend; then 24 rows will do.";
constexpr std::string_view kFinnish = "Ikkuna on liian pieni (@): Streetfox tarvitsee #.";
constexpr std::string_view kEnglish = "The window is too small (@): Streetfox needs #.";

// The notice's forms, from the whole notice to the size needed alone. The first, with the
// legend's hint, is shown only while the legend is on.
constexpr std::array<std::array<std::string_view, 4>, 5> kForms = {{
    {kFinnish, kEnglish, kLegendFinnish, kLegendEnglish},
    {kFinnish, kEnglish},
    {"Streetfox tarvitsee # (nyt @).", "Streetfox needs # (now @)."},
    {"Streetfox: #"},
    {"#"},
}};

// Lines of at most `columns` characters, wrapped on blanks; a word longer than a line is
// broken where the line ends.
class Wrapper {
  public:
    explicit Wrapper(std::size_t columns) : columns_(columns) {}

    // Sets one paragraph, its sizes put in, from the start of a line.
    void paragraph(std::string_view text, const std::string& has, const std::string& wants) {
        std::string expanded;
        for (char c : text) {
            if (c == '@' || c == '#') {
                expanded += c == '@' ? has : wants;
            } else {
                expanded += c;
            }
        }
        std::string_view rest = expanded;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            word(rest.substr(0, blank));
            rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
        }
        endLine();
    }
    const std::string& text() const { return text_; }
    std::size_t lines() const { return lines_; }

  private:
    void word(std::string_view word) {
        std::size_t width = 0;
        for (std::size_t i = 0; i < word.size(); ++width) i += unitLength(word.substr(i));
        if (width == 0) return;
        if (width_ > 0 && width_ + 1 + width > columns_) endLine();
        if (width_ > 0) {
            text_ += ' ';
            ++width_;
        }
        for (std::size_t i = 0; i < word.size();) {
            if (width_ == columns_) endLine();
            const std::size_t length = unitLength(word.substr(i));
            text_.append(word.substr(i, length));
            i += length;
            ++width_;
        }
    }
    void endLine() {
        if (width_ == 0) return;
        text_ += '\n';
        ++lines_;
        width_ = 0;
    }
    static std::size_t unitLength(std::string_view text) {
        const std::size_t length = decodeUtf8(text).length;
        return length > 0 ? length : 1;
    }

    std::size_t columns_;
    std::string text_;
    std::size_t lines_ = 0;
    std::size_t width_ = 0;  // of the line being set
};

std::string sizeText(WindowSize s) {
    return std::to_string(s.columns) + "×" + std::to_string(s.rows);
}

}  // namespace

std::string sizeNoticeLines(WindowSize window, WindowSize needed, bool legend,
                            std::span<const std::string> hint) {
    if (window.rows < 1 || window.columns < 1) return {};
    const std::string has = sizeText(window), wants = sizeText(needed);
    const auto fits = [&window](const Wrapper& wrapper) {
        return wrapper.lines() <= static_cast<std::size_t>(window.rows);
    };
    std::string last;
    for (std::size_t f = legend ? 0 : 1; f < kForms.size(); ++f) {
        Wrapper wrapper(static_cast<std::size_t>(window.columns));
        for (std::string_view paragraph : kForms[f]) wrapper.paragraph(paragraph, has, wants);
        if (!hint.empty() && f <= 1) {
            Wrapper hinted = wrapper;
            for (const std::string& paragraph : hint) hinted.paragraph(paragraph, has, wants);
            if (fits(hinted)) return hinted.text();
        }
        if (fits(wrapper)) return wrapper.text();
        last = wrapper.text();
    }
    // Below everything: what fits of the last.
    std::size_t end = 0;
    for (int row = 0; row < window.rows; ++row) end = last.find('\n', end) + 1;
    return last.substr(0, end);
}

std::string sizeNoticeBytes(std::string_view lines) {
    std::string out = std::string(modes::kColoursReset) + std::string(modes::kCursorHidden) +
                      std::string(sequences::kCursorHome) + std::string(sequences::kEraseScreen);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != '\n') {
            out += lines[i];
        } else if (i + 1 < lines.size()) {
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace console
