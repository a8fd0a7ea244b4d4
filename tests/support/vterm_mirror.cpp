/*
 * Keeps a copy of what a libvterm terminal shows and compares it with the game's screen model.
 * Bytes given to `feed` run through the emulator, whose callbacks flag the rows they touch, shift
 * the copied cells when it scrolls and record cursor properties. `rowCells` rereads a flagged row
 * when somebody asks for it, so unchanged rows cost nothing. `mirrorShows` does the comparison,
 * and `MirrorCheck` narrows it to the rows that either side changed. Rows and columns are 1-based
 * in the reading methods, as in the model, and 0-based in the callbacks.
 */
#include "support/vterm_mirror.h"

#include <vterm.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "console/cp437.h"

namespace testing_support {

namespace {

// The console colour number of an ANSI palette index (SGR 30-37 are 0-7, 90-97 are 8-15).
int consoleColour(int ansi) {
    // ANSI numbers have red in bit 0 and blue in bit 2, the console the other way round, so the
    // table swaps them; bit 3, brightness, is carried over. ANSI 9, bright red, gives 4 + 8 = 12.
    static constexpr int kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kFromAnsi[ansi & 7] + (ansi & 8);
}

// Gives -1 for the terminal's default and -2 for a direct RGB colour; neither can be mistaken for
// a console colour, as those start at 0. The default is tested separately for foreground and
// background because libvterm marks them with different flags.
int colourOf(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return -1;
    if (!VTERM_COLOR_IS_INDEXED(&colour)) return -2;
    return consoleColour(colour.indexed.idx);
}

// `user` is the mirror's `replies_` string, where the emulator's answers pile up until
// `takeReplies` empties it.
void onOutput(const char* s, size_t len, void* user) {
    static_cast<std::string*>(user)->append(s, len);
}

// Crosses from libvterm's types to the plain ones of the header, which does without vterm.h; being
// a static member, the thunk can set the private fields.
int settermprop(VTermProp prop, VTermValue* value, void* user) {
    return VtermMirror::onTermPropThunk(static_cast<int>(prop), value, user);
}

int damage(VTermRect rect, void* user) {
    static_cast<VtermMirror*>(user)->markRows(rect.start_row, rect.end_row);
    return 1;
}

// Returning 1 tells libvterm that the move is dealt with; otherwise it would report the
// destination as damaged and the rows would be read again.
int moverect(VTermRect dest, VTermRect src, void* user) {
    static_cast<VtermMirror*>(user)->moveCells(dest.start_row, dest.start_col, src.start_row,
                                               src.start_col, src.end_row - src.start_row,
                                               src.end_col - src.start_col);
    return 1;
}

}  // namespace

// `value` is a union: the property decides whether `boolean` or `number` may be read. Properties
// not listed here are accepted and ignored.
int VtermMirror::onTermPropThunk(int prop, void* value, void* user) {
    auto* self = static_cast<VtermMirror*>(user);
    auto* v = static_cast<VTermValue*>(value);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = v->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = v->number;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlink_ = v->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) self->alternateScreen_ = v->boolean != 0;
    return 1;
}

// Two flags, because they have different consumers: `rowCells` clears the stale one when it
// rereads the row, `takeChangedRows` the changed one when a comparison begins. Neither may clear
// the other's.
void VtermMirror::markRows(int first, int end) {
    for (int r = std::max(first, 0); r < end && r < rows_; ++r) {
        staleRows_[static_cast<std::size_t>(r)] = 1;
        changedRows_[static_cast<std::size_t>(r)] = true;
    }
}

void VtermMirror::moveCells(int toRow, int toColumn, int fromRow, int fromColumn, int rows,
                            int columns) {
    // What was read of the rows moves with them; a row moved from one not read yet is not
    // read yet either.
    std::vector<MirrorCell> moved;
    // The source is copied out before anything is written, since the two rectangles overlap when
    // scrolling: moving rows 1-24 up to 0-23 would otherwise be at the mercy of the loop's
    // direction.
    std::vector<char> stale;
    for (int r = 0; r < rows; ++r) {
        const auto from = static_cast<std::size_t>(fromRow + r);
        stale.push_back(staleRows_[from]);
        for (int c = 0; c < columns; ++c)
            moved.push_back(cells_[from * static_cast<std::size_t>(columns_) +
                                   static_cast<std::size_t>(fromColumn + c)]);
    }
    for (int r = 0; r < rows; ++r) {
        const auto to = static_cast<std::size_t>(toRow + r);
        for (int c = 0; c < columns; ++c)
            cells_[to * static_cast<std::size_t>(columns_) +
                   static_cast<std::size_t>(toColumn + c)] =
                moved[static_cast<std::size_t>(r * columns + c)];
        // The stale flag is raised here but not lowered: the rectangle may be narrower than the
        // row, and cells beside it may still be unread.
        if (stale[static_cast<std::size_t>(r)]) staleRows_[to] = 1;
        changedRows_[to] = true;
    }
}

std::vector<bool> VtermMirror::takeChangedRows() {
    std::vector<bool> out(static_cast<std::size_t>(rows_), false);
    out.swap(changedRows_);
    return out;
}

// All rows start stale and changed, so the first read goes to the emulator and the first
// comparison covers the whole screen.
VtermMirror::VtermMirror(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows * columns)),
      staleRows_(static_cast<std::size_t>(rows), 1),
      changedRows_(static_cast<std::size_t>(rows), true) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, onOutput, &replies_);
    screen_ = vterm_obtain_screen(vt_);
    // Programs that switch to the other screen (the intro) switch back as on a real terminal.
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm keeps the pointer, not a copy, so the table must outlive the constructor. All
    // mirrors can share it because `this` goes along as the user data.
    static VTermScreenCallbacks callbacks{};
    callbacks.settermprop = settermprop;
    callbacks.damage = damage;
    callbacks.moverect = moverect;
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // The reset comes after the callbacks are set, so that the properties it announces reach this
    // object.
    vterm_screen_reset(screen_, 1);
    // The terminal's own cursor, as a reset to the default shape gives it.
    feed("\x1b[0 q");
}

// This frees the screen layer too: `screen_` belongs to `vt_` and must not be freed by itself.
VtermMirror::~VtermMirror() {
    vterm_free(vt_);
}

void VtermMirror::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
}

// The sizes and vectors change first because `vterm_set_size` calls back into `markRows` and
// `moveCells`, which index with them. The old copy is dropped and every row is read anew.
void VtermMirror::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<std::size_t>(rows * columns), MirrorCell{});
    staleRows_.assign(static_cast<std::size_t>(rows), 1);
    changedRows_.assign(static_cast<std::size_t>(rows), true);
    vterm_set_size(vt_, rows, columns);
}

std::string VtermMirror::takeReplies() {
    std::string out;
    out.swap(replies_);
    return out;
}

// Outside the screen the answer is a blank cell in default colours, whereas `rowCells` checks
// nothing and needs a row from 1 to `rows()`.
MirrorCell VtermMirror::cell(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return MirrorCell{};
    return cached(row, column);
}

const MirrorCell& VtermMirror::cached(int row, int column) const {
    return rowCells(row)[column - 1];
}

// Const for callers, though it may refresh the mutable copy. The pointer is good until the next
// `resize`, but the cells behind it are brought up to date only by another call. With 80 columns,
// row 3 starts at index 160.
const MirrorCell* VtermMirror::rowCells(int row) const {
    const auto r = static_cast<std::size_t>(row - 1);
    MirrorCell* cells = &cells_[r * static_cast<std::size_t>(columns_)];
    if (staleRows_[r]) {
        for (int c = 0; c < columns_; ++c) {
            VTermScreenCell v{};
            vterm_screen_get_cell(screen_, VTermPos{row - 1, c}, &v);
            MirrorCell& out = cells[c];
            // A cell never written, or erased, holds 0 and counts as a space. Combining marks,
            // which follow in `chars`, are not kept.
            out.glyph = v.chars[0] == 0 ? U' ' : static_cast<char32_t>(v.chars[0]);
            out.foreground = colourOf(v.fg, true);
            out.background = colourOf(v.bg, false);
            out.blink = v.attrs.blink != 0;
        }
        staleRows_[r] = 0;
    }
    return cells;
}

int VtermMirror::cursorRow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

int VtermMirror::cursorColumn() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

// Each difference adds its name and a space, so bold blinking text gives "bold blink ".
std::string VtermMirror::penDifferences() const {
    const VTermState* state = vterm_obtain_state(vt_);
    std::string out;
    VTermValue v{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
    if (!VTERM_COLOR_IS_DEFAULT_FG(&v.color)) out += "foreground ";
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
    if (!VTERM_COLOR_IS_DEFAULT_BG(&v.color)) out += "background ";
    const std::pair<VTermAttr, const char*> flags[] = {{VTERM_ATTR_BOLD, "bold "},
                                                       {VTERM_ATTR_BLINK, "blink "},
                                                       {VTERM_ATTR_REVERSE, "reverse "},
                                                       {VTERM_ATTR_ITALIC, "italic "}};
    for (const auto& [attr, name] : flags) {
        vterm_state_get_penattr(state, attr, &v);
        if (v.boolean) out += name;
    }
    // Underline is a number, not a flag, as it has several styles; 0 means none.
    vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v);
    if (v.number != 0) out += "underline ";
    return out;
}

// Cutting bytes off the end cannot split a character, since no multi-byte UTF-8 sequence contains
// the byte of a space. A trailing no-break space stays.
std::string VtermMirror::rowText(int row) const {
    std::string out;
    for (int c = 1; c <= columns_; ++c) console::appendUtf8(out, cell(row, c).glyph);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string VtermMirror::text() const {
    std::string out;
    for (int r = 1; r <= rows_; ++r) out += rowText(r) + "\n";
    return out;
}

// The loops run over the model's size, so the mirror must have at least `kRows` rows and
// `kColumns` columns.
testing::AssertionResult mirrorShows(const VtermMirror& mirror, const console::Screen& screen,
                                     const std::vector<bool>& rows, bool ended) {
    std::ostringstream problems;
    int count = 0;
    for (int r = 1; r <= console::kRows; ++r) {
        if (!rows.empty() && !rows[static_cast<std::size_t>(r - 1)]) continue;
        const MirrorCell* shown = mirror.rowCells(r);
        for (int c = 1; c <= console::kColumns; ++c) {
            const console::Cell& want = screen.cell(r, c);
            const MirrorCell& got = shown[c - 1];
            const bool blank = console::isBlank(want.code);
            const char32_t glyph = blank ? U' ' : console::kCp437Glyphs[want.code];
            // A space and a no-break space look alike, so either will do for a blank code.
            const bool gotBlank = got.glyph == U' ' || got.glyph == U'\u00A0';
            bool ok = blank ? gotBlank : got.glyph == glyph;
            // The background fills a blank cell too and is compared for each cell; foreground and
            // blinking need a visible glyph.
            ok = ok && got.background == want.attr.background();
            if (!blank)
                ok = ok && got.foreground == want.attr.foreground() &&
                     got.blink == want.attr.blinks();
            // Every difference is counted but ten cells at most are described: with 25 wrong cells
            // the message says 25 and lists the first ten.
            if (!ok && count++ < 10) {
                problems << "cell " << r << "," << c << ": want code " << int(want.code) << " attr "
                         << int(want.attr.packed()) << ", terminal shows U+" << std::hex
                         << static_cast<unsigned>(got.glyph) << std::dec << " fg " << got.foreground
                         << " bg " << got.background << " blink " << got.blink << "\n";
            }
        }
    }
    if (screen.cursorVisible() != mirror.cursorVisible()) {
        problems << "cursor visible: want " << screen.cursorVisible() << "\n";
        ++count;
    }
    if (screen.cursorVisible()) {
        // After a character in the last column a terminal holds its cursor there until the next
        // one wraps, so a model column of `kColumns` + 1 is expected at `kColumns`.
        const int column = std::min(screen.cursorColumn(), console::kColumns);
        if (mirror.cursorRow() != screen.cursorRow() || mirror.cursorColumn() != column) {
            problems << "cursor at " << mirror.cursorRow() << "," << mirror.cursorColumn()
                     << ", want " << screen.cursorRow() << "," << column << "\n";
            ++count;
        }
        // Insert mode shows a block, typing over an underline; the terminal's own cursor is
        // back at the end.
        const int shape = screen.insertCursor() || ended ? VTERM_PROP_CURSORSHAPE_BLOCK
                                                         : VTERM_PROP_CURSORSHAPE_UNDERLINE;
        if (mirror.cursorShape() != shape) {
            problems << "cursor shape " << mirror.cursorShape() << ", want " << shape << "\n";
            ++count;
        }
    }
    if (ended && !mirror.penDifferences().empty()) {
        problems << "the rendition at the end: " << mirror.penDifferences() << "\n";
        ++count;
    }
    if (count == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << count << " differences:\n"
                                       << problems.str() << "terminal shows:\n"
                                       << mirror.text();
}

// Taking the changed rows clears their flags, so after a failure they alone would not bring the
// faulty rows back; emptying `before_` does, by making the next call a first one.
testing::AssertionResult MirrorCheck::operator()(const console::Screen& screen, bool ended) {
    std::vector<bool> rows = mirror_.takeChangedRows();
    const bool first = before_.empty();
    if (first) before_.resize(static_cast<std::size_t>(console::kRows * console::kColumns));
    for (int r = 1; r <= console::kRows; ++r) {
        // A row's cells lie side by side in the model.
        const console::Cell* now = &screen.cell(r, 1);
        console::Cell* was = &before_[static_cast<std::size_t>((r - 1) * console::kColumns)];
        // On a first call `before_` holds default cells, which could happen to equal the model's,
        // so `first` forces the row in regardless.
        if (first || !std::equal(now, now + console::kColumns, was)) {
            rows[static_cast<std::size_t>(r - 1)] = true;
            std::copy(now, now + console::kColumns, was);
        }
    }
    testing::AssertionResult result = mirrorShows(mirror_, screen, rows, ended);
    if (!result) before_.clear();  // compared whole again next time
    return result;
}

}  // namespace testing_support
