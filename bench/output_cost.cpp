#include "output_cost.h"

#include <algorithm>
#include <limits>

#include "adventure/scene_loop.h"
#include "console/cp437.h"
#include "support/vterm_mirror.h"
#include "support/winning_game.h"
#include "terminal/modes.h"
#include "terminal/renderer.h"
#include "terminal/sequences.h"

// The lower bound of the bytes that the console's operations need.
//
// The terminal may be driven with printing characters (autowrap on), the control bytes CR, LF,
// BS and HT, cursor movement (CSI A/B/C/D/H ...), SGR with the 16 colours and blink, the
// erases (CSI J/K/X) and scrolling; left out are REP (CSI b, which GNU screen lacks), saving
// and restoring the cursor (whose save costs as much as a move) and RIS. For each operation
// the bound takes the terminal in the state that the bound's own choices at the earlier
// operations left it in (cell contents, cursor, rendition, cursor visibility and shape; all
// unknown at the start and after a child program), and adds:
//
// - A whole-screen start, the cheapest of: the terminal as it is (0 bytes), a clear to blanks
//   of one background (>= 3 bytes: CSI J is the shortest erase), or the top 24 or 25 rows
//   scrolled up by k rows with blanks of one background coming in (>= 1 byte: an LF at the
//   bottom); either fills with the background of the rendition, which it then needs (below).
//   The cells that then differ from the model in look are the changed cells; blanks differ
//   only by their background.
// - For every changed cell that is not blank, the UTF-8 bytes of its glyph.
// - For the changed blanks: the model's blanks fall into stretches, runs of blanks of one
//   background in reading order (an erase clears such a range and nothing that must stay). Each
//   stretch with changed cells costs min(changed cells, 3): spaces, or one erase of >= 3 bytes.
// - Runs: changed cells that follow each other in reading order form a run, and so do changed
//   blanks of one stretch with unchanged ones between (one erase can cover them). The cursor
//   must get to the first cell of each run: 0 bytes when it stands there, else the cheaper of
//   the glyph bytes of the cells between (writing them again) and a move: 1 byte where CR, LF,
//   BS or HT gets there, 2 where two of them or ESC D/E/M do, 3 otherwise (from an unknown
//   position, always 3). After a run the cursor stands behind it (after column 80 either on
//   column 80 or on the next row) or, when the run ends in blanks, at their start (an erase).
// - The rendition: the changed cells, in order, each need their background, and those that
//   are not blank their foreground and blink too. Each field that must change costs its
//   parameter and a separator or final byte: 3 for a colour, 2 for blink on, 3 for blink off
//   (2 from an unknown rendition, by a reset). Every SGR sequence costs 2 more (ESC [), and the
//   number of sequences is at least the least number of segments in which every field keeps one
//   value, counted greedily with fields that no cell of the segment has needed yet left free.
// - The cursor: where the model shows it, the move from where the drawing left it (as above),
//   6 bytes to show or hide it (CSI ? 25 h/l) and 5 to change its shape (CSI n SP q).
// - Bells: one byte each.
//
// A rendition field can be set in one operation for the cells of a later one, so the bound
// holds for the running total of the operations so far, not for each operation alone.

namespace bench {

namespace {

using console::Cell;
using console::kColumns;
using console::kRows;
constexpr std::size_t kCells = kRows * kColumns;
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;

bool blankLook(const Cell& c) {
    return console::sameLook(c, Cell{' ', c.attr});
}
int backgroundOf(const Cell& c) {
    return c.attr.background();
}
std::size_t indexOf(LowerBound::Position p) {
    return static_cast<std::size_t>((p.row - 1) * kColumns + (p.column - 1));
}
LowerBound::Position positionOf(std::size_t i) {
    return {static_cast<int>(i) / kColumns + 1, static_cast<int>(i) % kColumns + 1};
}
std::size_t glyphBytes(const Cell& c) {
    return console::glyphUtf8(c.code).size();
}

// Where one control byte (CR, LF, BS, HT) takes the cursor.
std::vector<LowerBound::Position> oneByteMoves(LowerBound::Position p) {
    std::vector<LowerBound::Position> out;
    out.push_back({p.row, 1});
    if (p.row < kRows) out.push_back({p.row + 1, p.column});
    if (p.column > 1) out.push_back({p.row, p.column - 1});
    if (p.column < kColumns) out.push_back({p.row, std::min(kColumns, (p.column - 1) / 8 * 8 + 9)});
    return out;
}

// The least bytes of a move from p to a, given the model's cells for writing the ones between.
std::size_t moveBytes(LowerBound::Position p, LowerBound::Position a,
                      const console::Screen& screen) {
    if (p == a) return 0;
    std::size_t best = 3;
    const auto one = oneByteMoves(p);
    if (std::find(one.begin(), one.end(), a) != one.end()) return 1;
    for (const auto& q : one) {
        const auto two = oneByteMoves(q);
        if (std::find(two.begin(), two.end(), a) != two.end()) best = 2;
    }
    if ((a.row == p.row - 1 && a.column == p.column) || (a.row == p.row + 1 && a.column == 1))
        best = 2;  // ESC M, ESC E
    std::size_t gap = 0;
    for (std::size_t i = indexOf(p); i < indexOf(a) && gap < best; ++i)
        gap += glyphBytes(screen.cell(positionOf(i).row, positionOf(i).column));
    if (indexOf(p) < indexOf(a)) best = std::min(best, gap);
    return best;
}

std::size_t moveFrom(const std::vector<LowerBound::Position>& cursor, LowerBound::Position a,
                     const console::Screen& screen) {
    if (cursor.empty()) return 3;
    std::size_t best = kNever;
    for (const auto& p : cursor) best = std::min(best, moveBytes(p, a, screen));
    return best;
}

// The parameter bytes of setting a rendition field (0 foreground, 1 background, 2 blink).
std::size_t parameterBytes(int field, int value, int from) {
    if (field < 2) return 2;
    if (value == 1) return 1;
    return from < 0 ? 1 : 2;
}

// The positions after a run that ends with cell b.
void cursorAfter(std::size_t b, std::vector<LowerBound::Position>& out) {
    const auto p = positionOf(b);
    if (p.column < kColumns) {
        out.push_back({p.row, p.column + 1});
    } else {
        out.push_back(p);
        if (p.row < kRows) out.push_back({p.row + 1, 1});
    }
}

}  // namespace

void RecordingPlatform::write(std::string_view bytes) {
    ScriptedPlatform::write(bytes);
    if (!console_) return;
    // The cursor-position request, the modes reset after the intro and the final restore are
    // no drawing.
    if (bytes == console::modes::kCursorPositionRequest ||
        bytes == console::modes::kDrawingModesReset ||
        bytes.ends_with(console::modes::kEndOfRunRestore))
        return;
    operations_.push_back(Operation{std::string(bytes), console_->screen(), childStarted_});
    childStarted_.reset();
}

console::ChildStart RecordingPlatform::runInterpreter(std::string_view command) {
    if (console_) childStarted_ = console_->screen();
    return ScriptedPlatform::runInterpreter(command);
}

bool playWinningGame(console::ScriptedPlatform& platform, console::Console& con,
                     adventure::GameState& state) {
    state = adventure::GameState{};
    platform.setTimeOfDay(testing_support::kWinningTimeOfDay);
    try {
        for (const testing_support::Visit& visit : testing_support::winningGame()) {
            for (const auto& [bytes, delay] : visit.keys) platform.type(bytes, delay);
            if (adventure::runScene(visit.scene, state, con) != visit.next) return false;
        }
        if (state.money != testing_support::kWinningMoney) return false;
        platform.type(testing_support::kWinningAnswer);
        adventure::runGame(con, state, adventure::SceneId::TownHall);
    } catch (const console::ProgramEnded& end) {
        return end.status == 0;
    } catch (const console::ScriptExhausted&) {
    }
    return false;
}

LowerBound::LowerBound() = default;

void LowerBound::childRan(const console::Screen& screen) {
    shown_.fill(std::nullopt);
    std::array<Cell, kCells> model{};
    for (std::size_t i = 0; i < kCells; ++i)
        model[i] = screen.cell(positionOf(i).row, positionOf(i).column);
    leftAlone_ = model;
    cursor_.clear();
    rendition_ = Rendition{};
    last_ = {-1, -1, -1};
    visible_.reset();
    block_.reset();
}

void LowerBound::require(Outcome& o, std::array<int, 3> need, bool backgroundOnly) {
    bool conflict = false;
    for (std::size_t f = 0; f < 3; ++f) {
        if (backgroundOnly && f != 1) continue;
        if (o.last[f] != need[f]) {
            o.bytes += parameterBytes(static_cast<int>(f), need[f], o.last[f]) + 1;
            o.last[f] = need[f];
        }
        if (o.rendition.fixed[f] && o.rendition.value[f] != need[f]) conflict = true;
    }
    if (conflict) {
        ++o.segments;
        o.rendition.fixed = {false, false, false};
    }
    for (std::size_t f = 0; f < 3; ++f) {
        if (backgroundOnly && f != 1) continue;
        o.rendition.fixed[f] = true;
        o.rendition.value[f] = need[f];
    }
}

LowerBound::Outcome LowerBound::draw(const Shown& from, const console::Screen& screen,
                                     int fill) const {
    Outcome o;
    o.rendition = rendition_;
    o.last = last_;
    std::array<Cell, kCells> want{};
    std::array<bool, kCells> changed{};
    std::array<int, kCells> stretch{};
    int stretches = 0;
    for (std::size_t i = 0; i < kCells; ++i) {
        want[i] = screen.cell(positionOf(i).row, positionOf(i).column);
        changed[i] = !from[i] || !console::sameLook(*from[i], want[i]);
        const bool blank = blankLook(want[i]);
        if (!blank) {
            stretch[i] = -1;
        } else if (i > 0 && stretch[i - 1] >= 0 &&
                   backgroundOf(want[i - 1]) == backgroundOf(want[i])) {
            stretch[i] = stretch[i - 1];
        } else {
            stretch[i] = stretches++;
        }
        if (changed[i] && !blank) o.bytes += glyphBytes(want[i]);
    }
    std::vector<std::size_t> changedBlanks(static_cast<std::size_t>(stretches), 0);
    for (std::size_t i = 0; i < kCells; ++i)
        if (changed[i] && stretch[i] >= 0) ++changedBlanks[static_cast<std::size_t>(stretch[i])];
    for (std::size_t n : changedBlanks) o.bytes += std::min<std::size_t>(n, 3);

    // A clear or a scroll fills with the background of the rendition.
    if (fill >= 0) require(o, {0, fill, 0}, true);

    // The runs, the moves to them and the rendition of their cells.
    std::vector<Position> cursor = cursor_;
    std::size_t i = 0;
    while (i < kCells) {
        if (!changed[i]) {
            ++i;
            continue;
        }
        const std::size_t a = i;
        std::size_t b = i;
        for (std::size_t j = i + 1; j < kCells; ++j) {
            if (!changed[j]) continue;
            const bool next = j == b + 1;
            const bool bridged = stretch[b] >= 0 && stretch[j] == stretch[b];
            if (!next && !bridged) break;
            b = j;
        }
        o.bytes += moveFrom(cursor, positionOf(a), screen);
        for (std::size_t k = a; k <= b; ++k) {
            if (!changed[k]) continue;
            const Cell& c = want[k];
            require(o, {c.attr.foreground(), c.attr.background(), c.attr.blinks() ? 1 : 0},
                    stretch[k] >= 0);
        }
        cursor.clear();
        cursorAfter(b, cursor);
        if (stretch[b] >= 0) {
            std::size_t s = b;
            while (s > a && stretch[s - 1] == stretch[b]) --s;
            cursor.push_back(positionOf(s));
        }
        i = b + 1;
    }
    o.bytes += 2 * o.segments;
    if (screen.cursorVisible()) {
        const Position target{screen.cursorRow(), std::min(screen.cursorColumn(), kColumns)};
        o.bytes += moveFrom(cursor, target, screen);
        cursor.assign(1, target);
    }
    o.cursor = cursor;
    return o;
}

std::size_t LowerBound::next(const console::Screen& screen) {
    std::size_t bytes = 0;
    bool same = leftAlone_.has_value();
    for (std::size_t i = 0; same && i < kCells; ++i)
        same = (*leftAlone_)[i] == screen.cell(positionOf(i).row, positionOf(i).column);
    if (same) {
        // The terminal keeps what the child program left until the model changes.
        if (screen.cursorVisible()) {
            const Position target{screen.cursorRow(), std::min(screen.cursorColumn(), kColumns)};
            bytes += moveFrom(cursor_, target, screen);
            cursor_.assign(1, target);
        }
    } else {
        leftAlone_.reset();
        Outcome best = draw(shown_, screen);
        std::vector<int> backgrounds;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c)
                if (blankLook(screen.cell(r, c)) &&
                    std::find(backgrounds.begin(), backgrounds.end(),
                              backgroundOf(screen.cell(r, c))) == backgrounds.end())
                    backgrounds.push_back(backgroundOf(screen.cell(r, c)));
        const auto consider = [&best, &screen, this](const Shown& start, std::size_t cost,
                                                     int fill) {
            Outcome o = draw(start, screen, fill);
            o.bytes += cost;
            if (o.bytes < best.bytes) best = o;
        };
        for (int bg : backgrounds) {
            const Cell blank{' ', console::Attribute(0, bg, false)};
            Shown cleared;
            cleared.fill(blank);
            consider(cleared, 3, bg);
            for (int bottom : {kRows - 1, kRows}) {
                for (int k = 1; k < bottom; ++k) {
                    Shown scrolled = shown_;
                    const auto top = static_cast<std::size_t>(k * kColumns);
                    const auto end = static_cast<std::size_t>(bottom * kColumns);
                    std::copy(shown_.begin() + static_cast<std::ptrdiff_t>(top),
                              shown_.begin() + static_cast<std::ptrdiff_t>(end), scrolled.begin());
                    std::fill(scrolled.begin() + static_cast<std::ptrdiff_t>(end - top),
                              scrolled.begin() + static_cast<std::ptrdiff_t>(end),
                              std::optional<Cell>(blank));
                    consider(scrolled, 1, bg);
                }
            }
        }
        bytes += best.bytes;
        for (std::size_t i = 0; i < kCells; ++i)
            shown_[i] = screen.cell(positionOf(i).row, positionOf(i).column);
        cursor_ = best.cursor;
        rendition_ = best.rendition;
        last_ = best.last;
    }
    if (visible_ != screen.cursorVisible()) {
        bytes += 6;
        visible_ = screen.cursorVisible();
    }
    if (screen.cursorVisible() && block_ != screen.insertCursor()) {
        bytes += 5;
        block_ = screen.insertCursor();
    }
    return bytes;
}

void NaiveRenderer::forget() {
    rendition_.reset();
    visible_.reset();
    block_.reset();
}

void NaiveRenderer::render(const console::Screen& screen, std::string& out) {
    if (!screen.cursorVisible() && visible_ != false) {
        out += console::modes::kCursorHidden;
        visible_ = false;
    }
    out += console::sequences::kCursorHome;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const Cell& cell = screen.cell(r, c);
            console::appendRendition(out, rendition_, cell.attr);
            rendition_ = cell.attr;
            out += console::glyphUtf8(cell.code);
        }
    }
    if (!screen.cursorVisible()) return;
    out +=
        console::sequences::cursorTo(screen.cursorRow(), std::min(screen.cursorColumn(), kColumns));
    if (block_ != screen.insertCursor()) {
        out +=
            screen.insertCursor() ? console::modes::kCursorBlock : console::modes::kCursorUnderline;
        block_ = screen.insertCursor();
    }
    if (visible_ != true) {
        out += console::modes::kCursorShown;
        visible_ = true;
    }
}

OutputCost measureOutput(const std::vector<RecordingPlatform::Operation>& operations) {
    OutputCost cost;
    LowerBound bound;
    NaiveRenderer naive;
    testing_support::VtermMirror rendererMirror;
    testing_support::VtermMirror naiveMirror;
    for (const RecordingPlatform::Operation& op : operations) {
        ++cost.operations;
        if (op.childStarted) {
            naive.forget();
            bound.childRan(*op.childStarted);
        }
        const std::size_t bells =
            static_cast<std::size_t>(std::count(op.bytes.begin(), op.bytes.end(), '\a'));
        const std::size_t least = bound.next(op.screen) + bells;
        cost.renderer += op.bytes.size();
        cost.lowerBound += least;
        // A field of the rendition may be set for a later operation's cells, so the bound of
        // the operations so far, not of each one, is what the renderer can never go below.
        if (cost.lowerBound > cost.renderer && cost.boundAboveRenderer++ == 0) {
            cost.firstBoundFault = "after operation " + std::to_string(cost.operations) +
                                   ": bound " + std::to_string(cost.lowerBound) + " > renderer " +
                                   std::to_string(cost.renderer);
        }
        std::string repaint;
        naive.render(op.screen, repaint);
        repaint.append(bells, '\a');
        cost.naive += repaint.size();
        rendererMirror.feed(op.bytes);
        naiveMirror.feed(repaint);
        if (!testing_support::mirrorShows(rendererMirror, op.screen)) ++cost.rendererMismatches;
        if (!testing_support::mirrorShows(naiveMirror, op.screen)) ++cost.naiveMismatches;
    }
    return cost;
}

}  // namespace bench
