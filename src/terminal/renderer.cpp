/*
 * Compares the screen model with a cell-by-cell belief of what the terminal shows, and appends the
 * bytes that bring the two together. A render replays clears and scrolls on the terminal and on
 * the belief alike, then writes the cells that still differ, and places the cursor last. The
 * belief also covers the rendition and the cursor, where an empty value or row 0 means unknown and
 * leads to a full setting. Code that writes to the terminal here must update that state in the
 * same step, or later differences are taken from the wrong start.
 */
#include "terminal/renderer.h"

#include <algorithm>

#include "console/cp437.h"
#include "terminal/modes.h"
#include "terminal/sequences.h"
#include "terminal/window_margin.h"

namespace console {

namespace {

// Indexed by the attribute's foreground, 0 to 15, whose order swaps red and blue against the
// terminal's: 1 gives 34 (blue) and 4 gives 31 (red). From 8 on come the bright codes.
constexpr std::array<int, 16> kForegroundCodes = {30, 34, 32, 36, 31, 35, 33, 37,
                                                  90, 94, 92, 96, 91, 95, 93, 97};
// Eight entries, so a background must lie in 0 to 7.
constexpr std::array<int, 8> kBackgroundCodes = {40, 44, 42, 46, 41, 45, 43, 47};

}  // namespace

bool sameLook(const Cell& a, const Cell& b) {
    if (isBlank(a.code) && isBlank(b.code)) return a.attr.background() == b.attr.background();
    return a == b;
}

// The caller must record `to` as the new rendition itself. From 7 on 0 to 7 on 1, the background
// alone differs and the parameters are just "44".
void appendRendition(std::string& out, std::optional<Attribute> from, Attribute to) {
    if (from && *from == to) return;
    std::string params;
    auto add = [&params](int code) {
        if (!params.empty()) params += ';';
        params += std::to_string(code);
    };
    // The leading 0 clears whatever was set before, so blink needs a code only when it is wanted.
    if (!from) {
        add(0);
        add(kForegroundCodes[static_cast<std::size_t>(to.foreground())]);
        add(kBackgroundCodes[static_cast<std::size_t>(to.background())]);
        if (to.blinks()) add(5);
    } else {
        if (from->foreground() != to.foreground())
            add(kForegroundCodes[static_cast<std::size_t>(to.foreground())]);
        if (from->background() != to.background())
            add(kBackgroundCodes[static_cast<std::size_t>(to.background())]);
        if (from->blinks() != to.blinks()) add(to.blinks() ? 5 : 25);
    }
    out += sequences::rendition(params);
}

void Renderer::render(const Screen& screen, const std::vector<ScreenEvent>& events,
                      std::string& out) {
    // Hidden before anything is drawn, so the cursor is not seen jumping about. An unknown state
    // also differs from false, so it sends the sequence too.
    if (!screen.cursorVisible() && cursorShown_ != false) {
        out += modes::kCursorHidden;
        cursorShown_ = false;
    }
    bool draw = true;
    if (untouched_) {
        if (onlyScrolledSinceForgotten(screen, events)) {
            // The terminal scrolls what the other program left there along with the model's
            // rows, and it stays unpainted.
            for (const ScreenEvent& e : events) applyScrolls(out, 1, e.attr);
            // The snapshot moves on to the present model, because the next call brings only the
            // events that come after this one.
            for (int r = 1; r <= kRows; ++r)
                for (int c = 1; c <= kColumns; ++c)
                    (*untouched_)[cellIndex(r, c)] = screen.cell(r, c);
            draw = false;
        } else {
            // The cells not known since the forgetting are still empty in the belief, so drawCells
            // writes them out.
            untouched_.reset();
        }
    }
    if (draw) {
        for (std::size_t i = 0; i < events.size();) {
            const ScreenEvent& e = events[i];
            if (e.kind == ScreenEvent::Kind::Clear) {
                // The erase fills with the current background, so the rendition has to be set
                // first.
                appendRendition(out, rendition_, e.attr);
                rendition_ = e.attr;
                out += sequences::kEraseScreen;
                if (erasesWithBackground_) {
                    believed_.fill(Cell{' ', e.attr});
                } else {
                    // What the erased cells look like is unknown here, so drawCells writes each
                    // shown one, blanks included.
                    believed_.fill(std::nullopt);
                    appendMarginBlanks(out, windowRows_, windowColumns_, 1, windowRows_);
                    cursorRow_ = 0;
                }
                ++i;
                continue;
            }
            // Neighbouring scrolls of one attribute become a single scroll: three of one attribute
            // and then one of another give counts of 3 and 1.
            std::size_t j = i;
            while (j < events.size() && events[j].kind == ScreenEvent::Kind::Scroll &&
                   events[j].attr == e.attr)
                ++j;
            applyScrolls(out, static_cast<int>(j - i), e.attr);
            i = j;
        }
        drawCells(screen, out);
    }
    drawCursor(screen, out);
}

// The shown rows, the window's size and the way of erasing are settings, not beliefs, and stay.
void Renderer::forgetAll() {
    believed_.fill(std::nullopt);
    rendition_.reset();
    cursorRow_ = 0;
    cursorColumn_ = 0;
    cursorShown_.reset();
    blockCursor_.reset();
    untouched_.reset();
}

void Renderer::forget(const Screen& screen) {
    // Has to come before the snapshot is stored, since it clears untouched_.
    forgetAll();
    std::array<Cell, kRows * kColumns> snapshot{};
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) snapshot[cellIndex(r, c)] = screen.cell(r, c);
    untouched_ = snapshot;
}

// Needs untouched_ to be set. With no events it tests whether the model is unchanged, which also
// leaves the terminal alone.
bool Renderer::onlyScrolledSinceForgotten(const Screen& screen,
                                          const std::vector<ScreenEvent>& events) const {
    const auto scrolls = static_cast<int>(events.size());
    if (scrolls >= kTextAreaRows) return false;
    for (const ScreenEvent& e : events)
        if (e.kind != ScreenEvent::Kind::Scroll) return false;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            // What this cell held before, carried through the scrolls. With 2 scrolls of a 24-row
            // text area, row 5 is compared with old row 7, while rows 23 and 24 take the
            // attributes of events 0 and 1.
            Cell before;
            if (r > kTextAreaRows) {
                before = (*untouched_)[cellIndex(r, c)];
            } else if (r + scrolls <= kTextAreaRows) {
                before = (*untouched_)[cellIndex(r + scrolls, c)];
            } else {
                // A row that a scroll brought in, blank in that scroll's colours.
                before = Cell{
                    ' ', events[static_cast<std::size_t>(r + scrolls - kTextAreaRows - 1)].attr};
            }
            if (!(before == screen.cell(r, c))) return false;
        }
    }
    return true;
}

// Builds the absolute move and, when the position is known, several relative ones, and keeps the
// shortest; a tie keeps the earlier. From the end of row 5 to column 1 of row 6, "\r\n" does it in
// two bytes.
void Renderer::moveTo(std::string& out, int row, int column) {
    if (cursorRow_ == row && cursorColumn_ == column) return;
    std::string best = sequences::shortestCursorTo(row, column);
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (cursorRow_ != 0) {
        const int down = row - cursorRow_;
        std::string vertical;
        // The line feed must keep the column, because the candidates below count from
        // cursorColumn_.
        if (down > 0) vertical = down == 1 ? "\n" : sequences::cursorDown(down);
        if (down < 0) vertical = sequences::cursorUp(-down);
        if (column == 1) consider("\r" + vertical);
        if (column > cursorColumn_)
            consider(vertical + sequences::cursorRight(column - cursorColumn_));
        if (column < cursorColumn_)
            consider(vertical + sequences::cursorLeft(cursorColumn_ - column));
        if (column == cursorColumn_) consider(vertical);
        if (column > 1) consider("\r" + vertical + sequences::cursorRight(column - 1));
    }
    out += best;
    cursorRow_ = row;
    cursorColumn_ = column;
}

// Scrolls the terminal's text area and moves the belief by the same number of rows, so that rows
// which merely moved are not written again.
void Renderer::applyScrolls(std::string& out, int count, Attribute attr) {
    if (count >= kTextAreaRows) {
        // Everything scrolled away: the rows are redrawn from the model instead.
        for (int r = 1; r <= kTextAreaRows; ++r)
            for (int c = 1; c <= kColumns; ++c) believed_[cellIndex(r, c)].reset();
        return;
    }
    appendRendition(out, rendition_, attr);
    rendition_ = attr;
    // Scroll rows 1 to 24 inside a scrolling region, which the terminal fills with the
    // background colour of the current rendition; both region changes home the cursor.
    out += modes::kScrollTextArea;
    out += sequences::scrollUp(count);
    out += modes::kScrollWholeWindow;
    cursorRow_ = 1;
    cursorColumn_ = 1;
    const auto shift = static_cast<std::size_t>(count * kColumns);
    // The target starts before the source, so this overlapping forward move is sound. The row
    // below the text area lies outside the range and keeps its belief.
    std::move(believed_.begin() + static_cast<std::ptrdiff_t>(shift),
              believed_.begin() + kTextAreaRows * kColumns, believed_.begin());
    const std::optional<Cell> erased =
        erasesWithBackground_ ? std::optional<Cell>(Cell{' ', attr}) : std::nullopt;
    std::fill(believed_.begin() + static_cast<std::ptrdiff_t>((kTextAreaRows - count) * kColumns),
              believed_.begin() + kTextAreaRows * kColumns, erased);
    if (!erasesWithBackground_) {
        appendMarginBlanks(out, windowRows_, windowColumns_, kTextAreaRows - count + 1,
                           kTextAreaRows);
        // Row 0 matches no row being drawn, so the column left in cursorColumn_ is not used and
        // the next move is absolute.
        cursorRow_ = 0;
    }
}

void Renderer::drawCells(const Screen& screen, std::string& out) {
    for (int r = 1; r <= shownRows_; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& want = screen.cell(r, c);
            std::optional<Cell>& have = believed_[cellIndex(r, c)];
            // The belief may hold a blank with another foreground than the model's, so equal looks
            // are enough to skip a cell.
            if (have && (*have == want || sameLook(*have, want))) continue;
            // With the cursor at column 10 and the next change at 12, two ASCII characters cost
            // two bytes and beat a four-byte move. Two line-drawing glyphs of three bytes each
            // would lose to it.
            if (cursorRow_ == r && cursorColumn_ < c && cursorColumn_ >= 1 && rendition_) {
                // A short run of unchanged cells that the current rendition draws as they are
                // is cheaper to write again than to jump over.
                std::string fill;
                bool fits = true;
                for (int g = cursorColumn_; g < c && fits; ++g) {
                    const Cell& m = screen.cell(r, g);
                    // The cells jumped over already look right, so rewriting them is harmless
                    // provided the current rendition gives them the same look.
                    fits = sameLook(m, Cell{m.code, *rendition_});
                    fill += glyphUtf8(m.code);
                }
                if (fits && fill.size() < sequences::cursorRight(c - cursorColumn_).size()) {
                    out += fill;
                    cursorColumn_ = c;
                }
            }
            moveTo(out, r, c);
            Attribute attr = want.attr;
            // Keeping the current foreground and blink saves codes: under 7 on 0, a blank wanted
            // as 4 on 1 sends 44 alone.
            if (isBlank(want.code) && rendition_)  // a blank needs only its background
                attr = rendition_->withBackground(want.attr.background());
            appendRendition(out, rendition_, attr);
            rendition_ = attr;
            out += glyphUtf8(want.code);
            // Stores the attribute really sent, which for a blank can differ from the model's.
            have = Cell{want.code, attr};
            if (++cursorColumn_ > kColumns) {
                // After the last column terminals differ in where the cursor stands.
                cursorRow_ = 0;
                cursorColumn_ = 0;
            }
        }
    }
}

void Renderer::drawCursor(const Screen& screen, std::string& out) {
    if (!screen.cursorVisible()) return;
    // With 24 rows shown, a cursor on row 25 is put on row 24. The move and the shape come before
    // the cursor is shown, so it appears in place.
    moveTo(out, std::min(screen.cursorRow(), shownRows_),
           std::min(screen.cursorColumn(), kColumns));
    const bool block = screen.insertCursor();
    // An unknown shape equals neither value, so the first drawing after a forgetting sends it.
    if (blockCursor_ != block) {
        out += block ? modes::kCursorBlock : modes::kCursorUnderline;
        blockCursor_ = block;
    }
    if (cursorShown_ != true) {
        out += modes::kCursorShown;
        cursorShown_ = true;
    }
}

}  // namespace console
