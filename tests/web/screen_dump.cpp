// The screens that the browser tests expect, from the same game on the scripted console: for
// each prefix of the key bursts given, the whole screen (text, colours as the web terminal's
// palette indices, the cursor) once the game waits for a key with no deadline. Each burst
// arrives only then, as the browser tests send them. One JSON object a line.
//
//   web_screen_dump [--language LANG] [--time HH:MM:SS] BURST...
//                                                the screen after 0, 1, ... all bursts
//   web_screen_dump --winning                    the bursts of a whole winning game, as JSON
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "adventure/game_state.h"
#include "adventure/scene_loop.h"
#include "console/console.h"
#include "i18n/language.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"
#include "support/winning_game.h"

namespace {

// Later than any timed pause: a burst reaches the game when it waits with no deadline.
constexpr console::Nanos kWhenIdle = 1000'000'000'000;

std::string json(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

template <typename T, typename F>
std::string list(const std::vector<T>& items, F each) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + each(items[i]);
    return out + "]";
}

// The web terminal's palette index of each console colour (its SGR 30-37 and 90-97 order).
int paletteIndex(int colour) {
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[colour & 7] + (colour & 8);
}

std::string dump(const std::vector<std::string>& bursts, console::TimeOfDay time) {
    console::ScriptedPlatform platform;
    platform.setTimeOfDay(time);
    for (const std::string& burst : bursts) platform.type(burst, kWhenIdle);
    console::Console con(platform);
    adventure::GameState state;
    bool ended = false;
    int status = -1;
    try {
        adventure::runGame(con, state);
    } catch (const console::ProgramEnded& end) {
        ended = true;
        status = end.status;
    } catch (const console::ScriptExhausted&) {
    }
    const console::Screen& screen = con.screen();
    static constexpr char kHex[] = "0123456789abcdef";
    std::vector<std::string> fg, bg, blink;
    for (int r = 1; r <= console::kRows; ++r) {
        std::string f, b, k;
        for (int c = 1; c <= console::kColumns; ++c) {
            const console::Cell cell = screen.cell(r, c);
            const bool blank = console::isBlank(cell.code);
            f += blank ? ' ' : kHex[paletteIndex(cell.attr.foreground())];
            b += kHex[paletteIndex(cell.attr.background())];
            k += !blank && cell.attr.blinks() ? '*' : ' ';
        }
        fg.push_back(f);
        bg.push_back(b);
        blink.push_back(k);
    }
    const auto quoted = [](const std::string& s) { return json(s); };
    return "{\"ended\":" + std::string(ended ? "true" : "false") +
           ",\"status\":" + std::to_string(status) +
           ",\"cursor\":{\"visible\":" + (screen.cursorVisible() ? "true" : "false") +
           ",\"row\":" + std::to_string(screen.cursorRow()) +
           ",\"column\":" + std::to_string(screen.cursorColumn()) +
           "},\"rows\":" + list(testing_support::textRows(screen), quoted) +
           ",\"fg\":" + list(fg, quoted) + ",\"bg\":" + list(bg, quoted) +
           ",\"blink\":" + list(blink, quoted) + "}";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--winning") {
        std::vector<std::string> bursts;
        for (const testing_support::Visit& visit : testing_support::winningGame())
            for (const auto& burst : visit.keys) bursts.push_back(burst.first);
        bursts.push_back(testing_support::kWinningAnswer);
        std::puts(list(bursts, json).c_str());
        return 0;
    }
    if (args.size() >= 2 && args[0] == "--language") {
        if (!i18n::setLanguage(args[1])) return 2;
        args.erase(args.begin(), args.begin() + 2);
    }
    console::TimeOfDay time{12, 0, 0, 0};
    if (args.size() >= 2 && args[0] == "--time") {
        if (std::sscanf(args[1].c_str(), "%d:%d:%d", &time.hours, &time.minutes, &time.seconds) !=
            3)
            return 2;
        args.erase(args.begin(), args.begin() + 2);
    }
    for (std::size_t n = 0; n <= args.size(); ++n)
        std::puts(
            dump(std::vector<std::string>(args.begin(), args.begin() + static_cast<long>(n)), time)
                .c_str());
    return 0;
}
