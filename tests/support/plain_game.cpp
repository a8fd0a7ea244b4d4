// The plain-text edition on a scripted line device.
#include "support/plain_game.h"

#include "adventure/game_state.h"
#include "adventure/plain_texts.h"
#include "adventure/scene_loop.h"
#include "console/console.h"
#include "support/golden.h"

namespace testing_support {

console::LineRead ScriptedLines::readLine(std::optional<console::Nanos> deadline,
                                          std::string& line) {
    // The device does not wait for time, so a pause with a deadline never reads.
    if (deadline) return console::LineRead::TimeUp;
    // The read is counted and the output's size noted before the outcome is chosen, so a break or
    // the end of the script leaves its entry too. With breakAt 0 the very first read is
    // interrupted and no line is used up.
    const std::size_t read = reads.size();
    reads.push_back(output.size());
    if (breakAt && *breakAt == read) return console::LineRead::Interrupted;
    if (lines.empty()) return console::LineRead::Ended;
    line = lines.front();
    lines.pop_front();
    // The size was noted before this, so its entry points at where the echoed line starts.
    if (echoes) output += line + "\n";
    return console::LineRead::Line;
}

PlainRun playPlain(const std::vector<std::string>& lines, bool echoes,
                   std::optional<std::size_t> breakAt) {
    ScriptedLines device;
    device.lines.assign(lines.begin(), lines.end());
    device.echoes = echoes;
    device.breakAt = breakAt;
    console::PlainPresentation plain(device, adventure::plainTexts());
    console::Console con(plain);
    con.follow(&plain);
    adventure::GameState state;
    PlainRun run;
    // The device's exit and inputEnded leave the game by throwing ProgramEnded, the latter with
    // status 1. If runGame returns by itself, the status stays -1.
    try {
        adventure::runGame(con, state);
    } catch (const console::ProgramEnded& end) {
        run.status = end.status;
    }
    run.output = device.output;
    run.reads = device.reads;
    return run;
}

std::vector<std::string> winningLines() {
    std::vector<std::string> lines;
    // Pekka with its Enter becomes the line Pekka; keys without an Enter become an empty line. The
    // delays are dropped.
    for (const Visit& visit : winningGame())
        for (const auto& [bytes, delay] : visit.keys)
            lines.push_back(bytes.ends_with("\r") ? bytes.substr(0, bytes.size() - 1) : "");
    lines.emplace_back(std::string(kWinningAnswer).substr(0, 1));
    return lines;
}

std::vector<std::string> deathLines() {
    // To town, the toilet left unwashed, then the kiosk's woman.
    return {"Pekka", "1", "3", "2", "", "2", "2", ""};
}

std::string expectedTranscript(const std::string& name) {
    return goldenFile(name);
}

}  // namespace testing_support
