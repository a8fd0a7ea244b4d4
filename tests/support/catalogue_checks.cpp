/*
 * Finds layout faults in translations in two independent ways. The first half compares one Finnish
 * text with its translation as strings, after turning both into the code page 437 bytes that a row
 * would hold. The second half plays fixed key scripts twice, once in Finnish and once in the other
 * language, while a recording platform notes the screen at each wait, and then compares the two
 * recordings wait by wait. Playing a script sets the language through i18n and puts the original
 * one back at its end, so the playing code relies on no language set beforehand. Faults come back
 * as sentences, and an empty result means that none was found.
 */
#include "support/catalogue_checks.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "adventure/scene_loop.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/screen.h"
#include "i18n/language.h"
#include "support/scripted_platform.h"

namespace catalogue_checks {

namespace {

using adventure::SceneId;

constexpr std::size_t kRowWidth = 80;
constexpr char kButton = '\xFE';  // ■ in code page 437

// A text of the catalogues in code page 437 with each placeholder as the widest text it stands
// for: the amount's number text brings its own blanks, so " {mk} " becomes " 99999 ".
std::string asShown(std::string_view utf8) {
    // The placeholders are filled in while the text is still UTF-8. The conversion comes last and
    // leaves one byte for each character, so that size() and the positions found in the result can
    // be read as screen columns.
    std::string text(utf8);
    // Searches from the start again after each replacement, which ends only because no replacement
    // text contains the placeholder it stands for.
    const auto replace = [&text](std::string_view from, std::string_view to) {
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
    };
    // The form with blanks has to go first. Were "{mk}" replaced first, " {mk} " would become "
    // 99999  " with two blanks on each side, which is two columns too wide and looks like the
    // start of a second column.
    replace(" {mk} ", " 99999 ");
    replace("{mk}", " 99999 ");
    // The same name that play() gives the player, so both kinds of check measure a name of the
    // same width.
    replace("{name}", "Pekka");
    replace("{line}", "");
    return console::fromUtf8(text);
}

// The columns (from 1) at which a text after a run of two or more blanks starts: a menu's second
// column.
std::vector<std::size_t> columnStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    // Starts at 2 because two earlier characters are looked at. In "1 = A  B" the B has index 7
    // and gives column 8. An indent of two or more blanks counts as well: "  Moi" gives column 3.
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (text[i] != ' ' && text[i - 1] == ' ' && text[i - 2] == ' ') starts.push_back(i + 1);
    }
    return starts;
}

std::size_t leading(std::string_view text) {
    // For a text of blanks only the search gives npos, and the minimum turns that into the full
    // length. An empty text gives 0.
    return std::min(text.find_first_not_of(' '), text.size());
}

std::size_t trailing(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    // A text of blanks only counts as blank over its full length, as in leading(), so such a text
    // is measured the same from both ends.
    return last == std::string_view::npos ? text.size() : text.size() - 1 - last;
}

std::string listed(const std::vector<std::size_t>& columns) {
    if (columns.empty()) return "none";
    std::string out;
    for (const std::size_t c : columns) out += (out.empty() ? "" : ", ") + std::to_string(c);
    return out;
}

std::string blanks(std::size_t n) {
    return n == 1 ? "1 blank" : std::to_string(n) + " blanks";
}

bool isMenuLine(std::string_view text) {
    // More than four characters are required, so a bare "1 = " with no label does not count as a
    // menu line. The size test also comes first to keep the index and substr within the text.
    return text.size() > 4 && text[0] >= '1' && text[0] <= '9' && text.substr(1, 3) == " = ";
}

}  // namespace

std::vector<std::string> layoutProblems(std::string_view finnish, std::string_view translation) {
    std::vector<std::string> problems;
    // A newline is reported only when the Finnish text has none. Where the Finnish text has one,
    // the translation may have one too.
    if (translation.find('\n') != std::string_view::npos &&
        finnish.find('\n') == std::string_view::npos) {
        problems.push_back(
            "has a newline where the Finnish text has none: each entry is one row of the "
            "screen, so keep it one line");
    }
    std::string outside;
    for (std::size_t i = 0; i < translation.size();) {
        const auto byte = static_cast<unsigned char>(translation[i]);
        // The first byte of a UTF-8 character tells its length: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, otherwise four. The minimum on the next line keeps a sequence cut
        // off at the end of the text from reaching past it.
        std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        length = std::min(length, translation.size() - i);
        const std::string_view character = translation.substr(i, length);
        // A character belongs to the code page if it survives the way there and back unchanged.
        // The newline is left out because it has its own rule above, and a character already
        // listed is not listed again.
        if (character != "\n" && console::toUtf8(console::fromUtf8(character)) != character &&
            outside.find(character) == std::string::npos)
            outside += std::string(outside.empty() ? "" : " ") + std::string(character);
        i += length;
    }
    if (!outside.empty()) {
        problems.push_back("has characters that code page 437 lacks, which the game shows as ?: " +
                           outside);
    }
    const std::string fi = asShown(finnish);
    const std::string other = asShown(translation);
    // The limit depends on the Finnish width with placeholders filled in: a Finnish text of 60
    // columns allows 79, one of 80 allows 80.
    const std::size_t widest = fi.size() < kRowWidth ? kRowWidth - 1 : kRowWidth;
    if (other.size() > widest) {
        problems.push_back("is " + std::to_string(other.size()) + " columns wide, " +
                           std::to_string(widest) + " at most: " +
                           (widest < kRowWidth
                                ? "the Finnish text ends within its row, so this one must end by "
                                  "column 79 (80 only where the Finnish text fills its row)"
                                : "a row has 80 columns"));
    }
    // Compares both the number of columns and their positions. Since columnStarts() also counts an
    // indent of two or more blanks, a changed indent can be reported here and again by the rule
    // for leading blanks.
    if (columnStarts(other) != columnStarts(fi)) {
        problems.push_back("has its second columns at " + listed(columnStarts(other)) +
                           ", the Finnish text at " + listed(columnStarts(fi)) +
                           ": pad with blanks so that each starts in the same column");
    }
    if (leading(other) != leading(fi)) {
        problems.push_back("begins with " + blanks(leading(other)) + ", the Finnish text with " +
                           blanks(leading(fi)));
    }
    if (trailing(other) != trailing(fi)) {
        problems.push_back("ends with " + blanks(trailing(other)) + ", the Finnish text with " +
                           blanks(trailing(fi)) + " (what the game prints next follows directly)");
    }
    // Only the Finnish text decides whether this is a menu line. A translation shorter than four
    // characters is no problem, as substr from 0 just returns what there is, and the comparison
    // then fails.
    if (isMenuLine(fi) && other.substr(0, 4) != fi.substr(0, 4)) {
        problems.push_back("does not begin with \"" + fi.substr(0, 4) +
                           "\", the number of its menu choice as the Finnish text has it");
    }
    // Only the first button of each text is compared. When neither text has one, both searches
    // give npos and the rule is met.
    const std::size_t button = other.find(kButton);
    const std::size_t finnishButton = fi.find(kButton);
    if (button != finnishButton) {
        const auto column = [](std::size_t at) {
            return at == std::string::npos ? std::string("nowhere") : std::to_string(at + 1);
        };
        problems.push_back("has the button ■ in column " + column(button) +
                           ", the Finnish text in column " + column(finnishButton));
    }
    return problems;
}

std::vector<Road> everyScene() {
    constexpr const char* kKey = "\x1b[D";  // ends a pause and types nothing
    const std::string k = kKey;
    // The amount is captured by value because the returned function is stored in the road and
    // called by play() long after this call has ended.
    const auto money = [](float amount) {
        return [amount](adventure::GameState& s) { s.money = amount; };
    };
    // The keys answer the waits in order, so a wait added to or removed from a scene shifts each
    // later key on the roads through it. A road may stop with the game still waiting, since play()
    // accepts the end of the script as an ending.
    std::vector<Road> roads = {
        {"opening", SceneId::NameEntry, {"Pekka\r", "9\r", "2\r", k, "3\r"}},
        {"town and quit", SceneId::TitleMenu, {"1\r", "9\r", "8\r"}},
        {"bank, kiosk, toilet, germs",
         SceneId::TownHub,
         {"4\r", "3\r", "1\r", "2\r", "9\r", "4\r", "2\r", "1\r", k, "1\r", "2\r", k, k,
          "9\r", "3\r", "3\r", "1\r", k,     "3\r", "9\r", "2\r", k, "2\r", "2\r", k}},
        {"library",
         SceneId::TownHub,
         {"1\r", "9\r", "2\r", "9\r", "1\r", k,     "2\r", "2\r", "3\r", "9\r", "1\r", k,
          "3\r", "2\r", "4\r", "9\r", "2\r", k,     "4\r", "3\r", k,     "4\r", "4\r", "Moi\r",
          k,     "1\r", "9\r", "1\r", "9\r", "1\r", k,     "1\r", "2\r", "2\r", "9\r", "2\r",
          "2\r", "1\r", k,     "4\r", k,     "2\r", "1\r", k,     "2\r", "1\r", k,     "4\r",
          k,     k,     "4\r", k,     "3\r", k,     "1\r", "4\r", "1\r", k}},
        {"Kuopio broke",
         SceneId::Kuopio,
         {"9\r", "1\r", "9\r", k, "2\r", "1\r", k, "2\r", "2\r", k, "3\r", "3\r", "2\r", "3\r",
          "1\r"},
         money(30)},
        {"Kuopio beaten to death",
         SceneId::Kuopio,
         {"1\r", "1\r", k, "1\r", "1\r", k, "1\r", "1\r", k, k},
         money(30)},
        {"Kuopio rich",
         SceneId::Kuopio,
         {"1\r", "1\r", "1\r", k, "2\r", "3\r", k, "2\r", "3\r", k, "2\r", "3\r", k, "2\r", "3\r",
          k},
         money(5000)},
        {"no women", SceneId::Kuopio, {"2\r", "4\r", k}},
        {"arriving broke in Kuopio", SceneId::Kuopio, {"1\r"}, money(0)},
        {"Varkaus",
         SceneId::Varkaus,
         {"9\r", "1\r", "9\r", "2\r", "1\r", "1\r", k, "1\r", k, "2\r", k, k, "3\r", "8\r"},
         [](adventure::GameState& s) {
             s.money = 1000;
             s.drugHeld = 1;
         }},
        {"arriving broke in Varkaus", SceneId::Varkaus, {"8\r"}, money(0)},
        {"stranded in Varkaus", SceneId::Varkaus, {"3\r", "9\r", "2\r", "3\r", "1\r"}, money(10)},
        {"the hippie's death",
         SceneId::Varkaus,
         {"1\r", k},
         [](adventure::GameState& s) { s.handsUnwashed = 1; }},
        {"the loot", SceneId::RobberyLoot, {k, "8\r"}},
        {"the knockout", SceneId::KnockoutDeath, {k}},
        {"the arrest",
         SceneId::BankRobbery,
         {k},
         [](adventure::GameState& s) { s.bankRobbed = 1; }},
        {"town hall", SceneId::TownHub, {"7\r", "9\r", "1\r", k, "7\r", "2\r", k}},
        {"victory", SceneId::TownHall, {"1\r"}, money(10000)},
        // Every money line with the widest amount the game reaches, five digits.
        {"the widest amounts",
         SceneId::TownHub,
         {"2\r", "3\r", "4\r", "4\r", "5\r", "3\r", "6\r", "3\r", "8\r"},
         money(99999)},
    };
    // The rolled lines: the librarians' answers and the web mail's addresses, at several times.
    for (int second = 0; second < 12; ++second) {
        // These twelve roads share a name and differ only in time: the seconds run from 0 to 11
        // and the last field from 0 to 77 in steps of 7. The messages tell them apart by the time
        // that sceneLayoutProblems() adds.
        roads.push_back({"rolled lines",
                         SceneId::Library,
                         {"4\r", "4\r", "Moi\r", k, "1\r", "4\r", k, "5\r", "5\r", "8\r"},
                         {},
                         console::TimeOfDay{10, 7, second, second * 7}});
    }
    return roads;
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The scripted platform that notes the screen model at every wait and how the wait ended.
class WaitRecorder : public console::ScriptedPlatform {
  public:
    // Keeps only a pointer, so the screen must live as long as the recorder is read from. Until
    // this is called, a wait is noted with no rows.
    void watch(const console::Screen& screen) { screen_ = &screen; }
    std::vector<Wait>& waits() { return waits_; }

    console::Input readInput(std::optional<console::Nanos> deadline) override {
        // A deadline already reached means that the game does not really pause, so the call is
        // passed on without being recorded as a wait.
        if (deadline && *deadline <= now()) return ScriptedPlatform::readInput(deadline);
        // The screen is copied before the input is fetched and stored before the call that may
        // throw, so the last wait of a script that runs out is kept too.
        Wait wait = snapshot();
        wait.wait =
            deadline ? "wait " + std::to_string(*deadline - now()) + " ns" : "wait for a key";
        waits_.push_back(wait);
        console::Input input;
        try {
            input = ScriptedPlatform::readInput(deadline);
        } catch (const console::ScriptExhausted&) {
            // The exception is passed on after the note, because it is what ends the endless loop
            // in play().
            waits_.back().wait += ", ended by the end of the script";
            throw;
        }
        // Empty input means that the deadline passed. The note does not say which key came, only
        // that one did.
        waits_.back().wait += input.empty() ? ", ended by time" : ", ended by a key";
        return input;
    }

    [[noreturn]] void exit(int status) override {
        // The final screen is recorded like a wait, so text printed after the last key is compared
        // as well. This must come before the base call, which does not return.
        Wait end = snapshot();
        end.wait = "the program ends with status " + std::to_string(status);
        waits_.push_back(end);
        ScriptedPlatform::exit(status);
    }

  private:
    Wait snapshot() const {
        Wait wait;
        if (!screen_) return wait;
        for (int r = 1; r <= console::kRows; ++r) {
            std::string text;
            std::string foregrounds;
            std::string backgrounds;
            bool otherBackground = false;
            for (int c = 1; c <= console::kColumns; ++c) {
                const console::Cell& cell = screen_->cell(r, c);
                text += console::glyphUtf8(cell.code);
                // Backgrounds are gathered before blank cells are skipped below, because a
                // coloured background shows on a blank cell while a foreground does not.
                const char back = kHex[cell.attr.background()];
                if (backgrounds.find(back) == std::string::npos) backgrounds += back;
                otherBackground = otherBackground || cell.attr.background() != 0;
                // Blank cells, 0xFF being the blank-looking one of code page 437, add no
                // foreground colour, so a text of another length does not change the colours of
                // its row.
                if (cell.code == ' ' || cell.code == 0xFF) continue;
                const std::string colour =
                    std::string(cell.attr.blinks() ? "*" : "") + kHex[cell.attr.foreground()];
                if (foregrounds.find(colour) == std::string::npos) foregrounds += colour;
            }
            // Colours stand in the order they first appear. Text in colour 7 and then blinking in
            // colour e gives "7*e|" before the text, and "/" with the backgrounds is added only if
            // some cell has one other than 0.
            wait.rows.push_back((otherBackground ? foregrounds + "/" + backgrounds : foregrounds) +
                                "|" + text);
        }
        // Rows below the last one in use are left out.
        while (!wait.rows.empty() && wait.rows.back().find_first_not_of(
                                         ' ', wait.rows.back().find('|') + 1) == std::string::npos)
            wait.rows.pop_back();
        wait.cursorRow = screen_->cursorRow();
        return wait;
    }

    const console::Screen* screen_ = nullptr;
    std::vector<Wait> waits_;
};

// The first '|' is the separator even if the text has one itself, since the colour part holds only
// hex digits, '*' and '/'.
std::string textOf(const std::string& row) {
    return row.substr(row.find('|') + 1);
}

std::string coloursOf(const std::string& row) {
    return row.substr(0, row.find('|'));
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Where text starts after two or more blanks (a menu's second column), and where the bars,
// boxes and frames are: the cells that are neither letters nor blanks nor punctuation.
std::vector<std::size_t> fixedColumns(const std::string& text) {
    std::vector<std::size_t> columns;
    std::size_t column = 0;
    std::size_t blanks = 0;
    // i counts bytes and column counts characters from 0, so a letter of two bytes, such as ä,
    // does not move the columns after it.
    for (std::size_t i = 0; i < text.size(); ++column) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        if (text[i] == ' ') {
            ++blanks;
        } else {
            // When column equals blanks, nothing but blanks came before, so the row's indent is
            // left out and centred text may start elsewhere. In "1 = A   ■" the box is noted
            // twice, as 8 and 8: once for following blanks and once as a box character.
            if (blanks >= 2 && column > blanks) columns.push_back(column);
            if (length == 3) columns.push_back(column);  // the block and box characters
            blanks = 0;
        }
        i += length;
    }
    return columns;
}

std::string screenText(const Wait& wait) {
    std::string out;
    for (const std::string& row : wait.rows) {
        std::string text = textOf(row);
        // On a row of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole
        // text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        out += "  |" + text + "\n";
    }
    return out;
}

}  // namespace

Played play(const Road& road, std::string_view language) {
    Played played;
    i18n::setLanguage(language);
    WaitRecorder platform;
    console::Console con{platform};
    // Can only follow the console's construction, since the screen belongs to the console. The
    // recorder is declared first and so outlives the console that uses it.
    platform.watch(con.screen());
    adventure::GameState state;
    state.money = 50;
    state.bankBalance = 200;
    state.playerName = "Pekka";
    platform.setTimeOfDay(road.time);
    // Runs after the defaults above, so a road changes just the fields it cares about and keeps
    // the rest.
    if (road.prepare) road.prepare(state);
    for (const std::string& keys : road.keys) platform.type(keys);
    SceneId scene = road.first;
    try {
        // Has no exit of its own: the loop ends when the program exits or the script runs out,
        // both by exception. A scene is entered as visited before it runs, so the one that ends
        // the game is included.
        for (;;) {
            played.visited.insert(scene);
            scene = adventure::runScene(scene, state, con);
        }
    } catch (const console::ProgramEnded&) {
    } catch (const console::ScriptExhausted&) {
    }
    // Reached after either ending because both exceptions are caught above, so the language does
    // not stay changed for the next caller.
    i18n::setLanguage(i18n::kOriginalLanguage);
    played.waits = std::move(platform.waits());
    return played;
}

std::string layoutDifference(const Played& finnish, const Played& other) {
    const auto& a = finnish.waits;
    const auto& b = other.waits;
    // Only the waits that both runs have are compared here. A difference in their number is
    // reported after the loop, so the first differing screen is shown in preference to a bare
    // count.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const auto differs = [&](const std::string& what) {
            return "at wait " + std::to_string(i + 1) + ", " + what + "\nFinnish:\n" +
                   screenText(a[i]) + "translated:\n" + screenText(b[i]);
        };
        if (a[i].wait != b[i].wait) return differs("the game waits otherwise");
        for (std::size_t r = 0; r < std::max(a[i].rows.size(), b[i].rows.size()); ++r) {
            const std::string row = "row " + std::to_string(r + 1) + ": ";
            // Must come before the rows are indexed, as r runs to the longer of the two lists.
            if (r >= a[i].rows.size() || r >= b[i].rows.size())
                return differs(row + "in use in one language only (a line wrapped?)");
            const std::string& fi = a[i].rows[r];
            const std::string& tr = b[i].rows[r];
            if (blank(textOf(fi)) != blank(textOf(tr)))
                return differs(row + "blank in one language only (a line wrapped?)");
            // Compares the order of the colours as well as the set, so a translation that moves a
            // coloured word ahead of another colour is reported.
            if (coloursOf(fi) != coloursOf(tr)) return differs(row + "other colours");
            if (fixedColumns(textOf(fi)) != fixedColumns(textOf(tr)))
                return differs(row + "columns, bars or boxes moved");
        }
        if (a[i].cursorRow != b[i].cursorRow) return differs("the cursor on another row");
    }
    if (a.size() != b.size()) {
        return std::to_string(a.size()) + " waits in Finnish, " + std::to_string(b.size()) +
               " translated";
    }
    return {};
}

std::vector<std::string> sceneLayoutProblems(std::string_view language) {
    std::vector<std::string> problems;
    for (const Road& road : everyScene()) {
        // The two calls may be evaluated in either order. That does no harm, as each sets its own
        // language and builds its own platform, console and game state.
        const std::string difference = layoutDifference(play(road, "fi"), play(road, language));
        if (!difference.empty()) {
            std::string time;
            // The time is added only when its seconds are not 0, so the rolled road of second 5 is
            // named "rolled lines at 10:07:05" and the one of second 0 just "rolled lines".
            if (road.time.seconds != 0) {
                char at[32];
                std::snprintf(at, sizeof at, " at %02d:%02d:%02d", road.time.hours,
                              road.time.minutes, road.time.seconds);
                time = at;
            }
            problems.push_back(std::string(road.name) + time + ": " + difference);
        }
    }
    return problems;
}

}  // namespace catalogue_checks
