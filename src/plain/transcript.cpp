// The transcript of the screen: lines in reading order, from the screen model at each wait.
#include "plain/transcript.h"

#include <algorithm>

#include "console/cp437.h"

namespace console {

namespace {

bool isBlankOrDecoration(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code == ' ' || isDecoration(code);
}

std::string withoutTrailingSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string withoutDecoration(const std::string& cp437) {
    const auto first = std::find_if_not(cp437.begin(), cp437.end(), isBlankOrDecoration);
    if (first == cp437.end()) return {};
    // The search above found a character to keep, so this one ends at or after it and the range is
    // never empty.
    const auto last = std::find_if_not(cp437.rbegin(), cp437.rend(), isBlankOrDecoration).base();
    return std::string(first, last);
}

void Transcript::observe(const std::vector<ScreenEvent>& events) {
    for (const ScreenEvent& event : events) {
        if (event.kind == ScreenEvent::Kind::Clear) {
            written_.fill({});
            cleared_ = true;
            answerRow_ = 0;
        } else {
            // A scroll moves each record up with its row: the top row's is dropped, and the bottom
            // row starts with nothing written.
            std::move(written_.begin() + 1, written_.end(), written_.begin());
            written_.back().clear();
            // The open answer moves up with its prompt. At 0 the prompt has left the screen, and
            // `answered` returns an empty string.
            if (answerRow_ > 0) --answerRow_;
        }
    }
}

std::string Transcript::rowText(const Screen& screen, int row, int lastColumn) {
    std::string text;
    for (int column = 1; column <= lastColumn; ++column)
        text += static_cast<char>(screen.cell(row, column).code);
    return withoutTrailingSpaces(std::move(text));
}

std::string Transcript::gained(const std::string& text, int row) {
    std::string& written = written_[static_cast<std::size_t>(row - 1)];
    if (text == written) return {};
    // With "AB" written, "ABC" gains "C" but "AX" gains all of "AX". A row that became empty gains
    // nothing, yet its record is emptied below.
    std::string added =
        !written.empty() && text.starts_with(written) ? text.substr(written.size()) : text;
    written = text;
    return added;
}

void Transcript::emit(std::vector<std::string>& lines, const std::string& cp437) {
    const std::string text = withoutDecoration(cp437);
    if (text.empty()) return;
    lines.push_back(toUtf8(text));
    anyLine_ = true;
    lastEmpty_ = false;
}

TranscriptStep Transcript::atWait(const Screen& screen, bool answer) {
    TranscriptStep step;
    // Several clears between two waits give one empty line, and a clear before any text gives
    // none.
    if (cleared_ && anyLine_ && !lastEmpty_) {
        step.lines.emplace_back();
        lastEmpty_ = true;
    }
    cleared_ = false;
    // Rows count from 1, so 0 excludes none of them from the loop below.
    const int promptRow = answer ? std::min(screen.cursorRow(), kTextAreaRows) : 0;
    for (int row = 1; row <= kTextAreaRows; ++row)
        if (row != promptRow) emit(step.lines, gained(rowText(screen, row), row));
    if (promptRow > 0) {
        // The prompt keeps its spaces at the end: the answer follows them as on the screen.
        const int column = std::min(screen.cursorColumn(), kColumns);
        std::string before;
        for (int c = 1; c < column; ++c)
            before += static_cast<char>(screen.cell(promptRow, c).code);
        // Records hold no trailing spaces, so the prompt is compared without them. For "Name? "
        // the record is "Name?", and the space is added back to the prompt from `before`.
        const std::string text = withoutTrailingSpaces(before);
        const std::string added = gained(text, promptRow);
        const auto start = std::find_if_not(added.begin(), added.end(), isBlankOrDecoration);
        if (start != added.end()) {
            step.prompt = toUtf8(std::string(start, added.end()) + before.substr(text.size()));
            anyLine_ = true;
            lastEmpty_ = false;
        }
        // Set even when the prompt has nothing new to show, since `answered` needs the position to
        // find the answer.
        answerRow_ = promptRow;
        answerColumn_ = column;
    }
    return step;
}

std::string Transcript::answered(const Screen& screen) {
    if (answerRow_ < 1) return {};
    // After a prompt on row 24 scrolls to 23 with the cursor on 24, only row 23 is read.
    const int lastRow = std::max(answerRow_, screen.cursorRow() - 1);
    std::string answer;
    for (int row = answerRow_; row <= std::min(lastRow, kTextAreaRows); ++row) {
        const std::string text = rowText(screen, row);
        // With "Name? " the cursor was in column 7, so the first 6 characters are skipped; later
        // rows count whole.
        const std::size_t from =
            row == answerRow_ ? static_cast<std::size_t>(answerColumn_ - 1) : 0;
        if (text.size() > from) answer += text.substr(from);
        // The whole row is recorded, prompt and answer, so the next wait does not write it again.
        written_[static_cast<std::size_t>(row - 1)] = text;
    }
    answerRow_ = 0;
    if (!answer.empty()) {
        anyLine_ = true;
        lastEmpty_ = false;
    }
    return toUtf8(withoutTrailingSpaces(answer));
}

}  // namespace console
