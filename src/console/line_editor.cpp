/*
 * Edits one line of typed text key by key and turns the finished line into an answer. Each key
 * goes through `applyKey`, which changes the caller's `AnswerLine` in place and returns an
 * `EditOutcome` telling the caller what to do next. Nothing is kept here between calls, so text,
 * position and insert flag live in that line alone. `parseAnswer` is separate: it takes the text
 * of a line and either returns the answer or refuses it.
 */
#include "console/line_editor.h"

namespace console {

namespace {

// Words for Ctrl+Left and Ctrl+Right are runs of ASCII letters and digits.
bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Types one character at the edit position; false when the line would grow past its limit.
bool typeCharacter(AnswerLine& line, char c) {
    // At the end of the text there is nothing to overwrite, so the character is appended even with
    // insert off. Only this branch grows the line, so a line of 255 characters can still be
    // overwritten in the middle.
    if (line.insert || line.position == line.text.size()) {
        if (line.text.size() >= kMaxAnswerLength) return false;
        line.text.insert(line.position, 1, c);
    } else {
        line.text[line.position] = c;
    }
    ++line.position;
    return true;
}

// Whether the key switches insert mode off before it acts.
bool endsInsertMode(KeyKind kind) {
    // Typing, Backspace, Delete and Tab are not listed, so insert mode lasts through them.
    switch (kind) {
        case KeyKind::Enter:
        case KeyKind::Left:
        case KeyKind::Right:
        case KeyKind::Home:
        case KeyKind::End:
        case KeyKind::WordLeft:
        case KeyKind::WordRight:
        case KeyKind::EraseToEnd:
        case KeyKind::EraseAll:
        case KeyKind::Break:
        case KeyKind::LineFeed:
            return true;
        default:
            return false;
    }
}

}  // namespace

EditOutcome applyKey(AnswerLine& line, const Key& key) {
    if (endsInsertMode(key.kind)) line.insert = false;
    std::string& text = line.text;
    std::size_t& pos = line.position;
    switch (key.kind) {
        case KeyKind::Character:
            return typeCharacter(line, static_cast<char>(key.code)) ? EditOutcome::Edited
                                                                    : EditOutcome::Beep;
        case KeyKind::Enter:
            return EditOutcome::Finished;
        case KeyKind::Backspace:
            if (text.empty()) return EditOutcome::Edited;
            // At the start of the line Backspace removes the character under the position, as
            // Delete would.
            if (pos == 0) {
                text.erase(0, 1);
            } else {
                text.erase(--pos, 1);
            }
            return EditOutcome::Edited;
        case KeyKind::Delete:
            if (pos < text.size()) text.erase(pos, 1);
            return EditOutcome::Edited;
        case KeyKind::Left:
            if (pos > 0) --pos;
            return EditOutcome::Edited;
        case KeyKind::Right:
            if (pos < text.size()) {
                ++pos;
                return EditOutcome::Edited;
            }
            // At the end of the text Right types a blank, so it can lengthen the line and meet its
            // limit.
            return typeCharacter(line, ' ') ? EditOutcome::Edited : EditOutcome::Beep;
        case KeyKind::Home:
            pos = 0;
            return EditOutcome::Edited;
        case KeyKind::End:
            pos = text.size();
            return EditOutcome::Edited;
        // Separators go first, then the word: in "ab, cd", position 4 moves to 2 and then to 0.
        case KeyKind::WordLeft:
            while (pos > 0 && !isWordCharacter(text[pos - 1])) --pos;
            while (pos > 0 && isWordCharacter(text[pos - 1])) --pos;
            return EditOutcome::Edited;
        // The mirrored order lands on the start of the next word: in "ab, cd", position 0 moves to
        // 2 and then to 4.
        case KeyKind::WordRight:
            while (pos < text.size() && isWordCharacter(text[pos])) ++pos;
            while (pos < text.size() && !isWordCharacter(text[pos])) ++pos;
            return EditOutcome::Edited;
        case KeyKind::EraseToEnd:
            text.resize(pos);
            return EditOutcome::Edited;
        case KeyKind::EraseAll:
            text.clear();
            pos = 0;
            return EditOutcome::Edited;
        case KeyKind::Insert:
            line.insert = !line.insert;
            return EditOutcome::Edited;
        case KeyKind::Tab: {
            // Between 1 and 8 blanks reach the next multiple of 8: position 3 gives 5, position 8
            // gives 8. With insert off they overwrite the text they pass.
            const std::size_t blanks = 8 - pos % 8;
            for (std::size_t i = 0; i < blanks; ++i)
                if (!typeCharacter(line, ' ')) return EditOutcome::Beep;
            return EditOutcome::Edited;
        }
        case KeyKind::Legend:
            return EditOutcome::ToggleLegend;
        case KeyKind::Break:
            return EditOutcome::Break;
        case KeyKind::LineFeed:
        case KeyKind::FunctionKey:
        case KeyKind::Modifier:
            return EditOutcome::Edited;
        case KeyKind::Refused:
            return EditOutcome::Beep;
    }
    return EditOutcome::Beep;
}

std::optional<Text> parseAnswer(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    Text answer;
    std::size_t rest = line.size();
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        // Without a closing quote, everything after the opening one is the answer, commas and
        // trailing blanks included.
        if (close == std::string_view::npos) return Text(line.substr(i + 1));
        answer = Text(line.substr(i + 1, close - i - 1));
        rest = close + 1;
    } else {
        const std::size_t comma = line.find(',', i);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        answer = Text(line.substr(i, end - i));
        while (!answer.empty() && answer.back() == ' ') answer.pop_back();
        // `rest` stays on the comma, so the check below refuses "5,6", while "  50  " gives "50"
        // and an empty line gives an empty answer.
        rest = end;
    }
    // Only blanks may follow the answer, so `"a" b` is refused.
    for (std::size_t k = rest; k < line.size(); ++k)
        if (line[k] != ' ') return std::nullopt;
    return answer;
}

}  // namespace console
