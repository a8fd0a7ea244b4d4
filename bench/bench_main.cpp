// The benchmarks of the game: the pure parts with Google Benchmark, the bytes a whole game
// writes, and the real program on pseudo-terminals (start, echo, idle, pauses, memory). Every
// comparison is made within this one run; it ends with one table of the results.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "output_cost.h"
#include "support/landmarks.h"
#include "terminal_probe.h"

namespace {

// One line of the final table.
struct Row {
    std::string what;
    std::string measured;
    std::string goal;
    // Stays false unless a measurement meets its goal; a single false row turns the exit status of
    // main() into 1.
    bool met = false;
};

// The three numbers are passed to snprintf as doubles whatever the pattern uses, so a pattern may
// hold at most three conversions, of the %f or %g kind; unused numbers are ignored. Text is joined
// on outside with +. A result longer than 255 bytes is cut off.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// Picks up every benchmark's CPU time per item while the usual console report is printed.
class TimingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as a mean or median would overwrite the measured run, and a run that
            // failed has no usable time. A benchmark skipped here gets no entry, which the table
            // later shows as "did not run".
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto items = run.counters.find("items_per_second");
            if (items == run.counters.end() || items->second.value <= 0) continue;
            // The rate counts items per CPU second, so its inverse is the time of one item: 50,000
            // items per second give 20 µs. The key is the bare function name, without suffixes
            // such as the minimum time, so that addMicroRows can look it up.
            secondsPerItem[run.run_name.function_name] = 1.0 / items->second.value;
        }
        // The base class does the printing; without this call the usual report would disappear.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> secondsPerItem;
};

// A program's share of a key: a terminal takes 10 ms at best from a key to the screen, and a
// rounding error of that is 1 %.
constexpr double kRoundingError = 100e-6;

// Looks up each benchmark by the name of its function in micro_bench.cpp, so renaming one there
// means renaming it here. A benchmark that was filtered out or failed still gets a row, and that
// row is not met.
void addMicroRows(const TimingReporter& reporter, std::vector<Row>& rows) {
    const std::pair<const char*, const char*> parts[] = {
        {"numberText", "numberText, one number"},
        {"keysAndLineEditor", "key decoder + line editor, one key"},
        {"screenPrinting", "Screen printing, one line (with scrolling)"},
        {"rendererSceneChange", "renderer diff, a whole new scene"},
        {"rendererOneLine", "renderer diff, one printed line"},
        {"rendererEcho", "renderer diff, one typed character"},
        {"rendererUnchanged", "renderer diff, nothing changed"},
    };
    for (const auto& [name, what] : parts) {
        const auto found = reporter.secondsPerItem.find(name);
        if (found == reporter.secondsPerItem.end()) {
            rows.push_back({what, "did not run", "", false});
            continue;
        }
        // Seconds become microseconds for display only; the comparison is in seconds. 2e-6 shows
        // as 2 µs and meets the goal, 1.5e-4 shows as 150 µs and does not.
        rows.push_back({what, format("%.3g µs CPU", found->second * 1e6),
                        "≤ 100 µs (1 % of a terminal's 10 ms)", found->second <= kRoundingError});
    }
    // One item of this benchmark is a whole game, so it is shown in milliseconds and has a limit
    // of its own.
    const auto game = reporter.secondsPerItem.find("wholeWinningGame");
    rows.push_back({"whole winning game, headless",
                    game == reporter.secondsPerItem.end()
                        ? std::string("did not run")
                        : format("%.2f ms CPU", game->second * 1e3),
                    "< 5 ms CPU", game != reporter.secondsPerItem.end() && game->second < 5e-3});
}

void addOutputRows(std::vector<Row>& rows) {
    bench::RecordingPlatform platform;
    console::Console con(platform);
    // The platform records operations only while it has a console to watch, because each record
    // includes a copy of that console's screen. This must therefore come before the game is
    // played.
    platform.watch(con);
    adventure::GameState state;
    // True only when the game ended with status 0. It is part of both byte verdicts below, since a
    // game that broke off early would have written fewer bytes.
    const bool won = bench::playWinningGame(platform, con, state);
    const bench::OutputCost cost = bench::measureOutput(platform.operations());
    // The divisor is at least 1, so a recording without operations does not divide by zero.
    const double boundRatio = static_cast<double>(cost.renderer) /
                              static_cast<double>(std::max<std::size_t>(1, cost.lowerBound));
    const double naiveRatio = static_cast<double>(cost.renderer) /
                              static_cast<double>(std::max<std::size_t>(1, cost.naive));
    const std::string game = format("%.0f operations", static_cast<double>(cost.operations));
    rows.push_back({"output bytes, winning game (" + game + ")",
                    format("%.0f B", static_cast<double>(cost.renderer)),
                    format("lower bound %.0f B: × %.3f; goal ≤ × 1.15",
                           static_cast<double>(cost.lowerBound), boundRatio),
                    won && boundRatio <= 1.15});
    rows.push_back(
        {"output bytes beside a naive full repaint",
         format("%.0f B", static_cast<double>(cost.renderer)),
         format("naive %.0f B: × %.3f; goal ≤ × 0.25", static_cast<double>(cost.naive), naiveRatio),
         won && naiveRatio <= 0.25});
    rows.push_back(
        {"checks: bound ≤ renderer after each operation; libvterm shows the model",
         format("%.0f / %.0f / %.0f faults", static_cast<double>(cost.boundAboveRenderer),
                static_cast<double>(cost.rendererMismatches),
                static_cast<double>(cost.naiveMismatches)),
         "bound / renderer / naive: 0 each",
         cost.boundAboveRenderer == 0 && cost.rendererMismatches == 0 &&
             cost.naiveMismatches == 0});
    if (!cost.firstBoundFault.empty())
        std::printf("bound fault: %s\n", cost.firstBoundFault.c_str());

    // An operation that changes nothing, on the finished game's screen.
    const std::size_t before = platform.output().size();
    con.printText("");
    con.selectTextMode();
    const std::size_t unchanged = platform.output().size() - before;
    rows.push_back({"unchanged screen, one operation",
                    format("%.0f B", static_cast<double>(unchanged)), "0 B", unchanged == 0});

    // Each key of a long answer that wraps onto the next row, typed one at a time.
    bench::RecordingPlatform typing;
    console::Console answer(typing);
    typing.watch(answer);
    answer.clearScreen();
    answer.setColour(14, 1);
    // From column 30 about 50 columns are left on the row, so 70 keys are enough to pass the right
    // edge.
    answer.locate(12, 30);
    constexpr int kKeys = 70;
    // The keys are queued before the question is asked, and no Enter follows them. askLine
    // therefore uses them all up and leaves by ScriptExhausted, which is the expected end here.
    for (int n = 0; n < kKeys; ++n) typing.type(std::string(1, static_cast<char>('a' + n % 26)));
    try {
        answer.askLine("?");
    } catch (const console::ScriptExhausted&) {
    }
    std::size_t worst = 0;
    const auto& ops = typing.operations();
    // The echoes are the last operations; clearing the screen and printing the prompt come before
    // them. With 73 operations the loop covers indexes 3 to 72. Taking the smaller number keeps
    // the subtraction from wrapping below zero when fewer were recorded, and the row then fails on
    // its count.
    const std::size_t echoes = std::min<std::size_t>(ops.size(), kKeys);
    for (std::size_t i = ops.size() - echoes; i < ops.size(); ++i)
        worst = std::max(worst, ops[i].bytes.size());
    rows.push_back({format("one-character echo, worst of %.0f keys", static_cast<double>(echoes)),
                    format("%.0f B", static_cast<double>(worst)), "≤ 16 B",
                    echoes == kKeys && worst <= 16});
}

// Takes a copy because it sorts. For an even count it returns the upper of the two middle values:
// index 100 of 200. An empty list gives 0, so callers need a flag of their own to tell that
// nothing was measured.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const std::vector<std::string> kGameEnvironment = {"COMSPEC=/bin/true"};

// The programs "answering" and "story" live through the whole function: they are brought to a
// waiting state, watched while idle, and finally played to their end for their memory. The order
// of the sections matters for that reason.
void addTerminalRows(std::vector<Row>& rows) {
    using bench::Clock;
    using bench::PtyProgram;
    using testing_support::kNameQuestion;
    using testing_support::kStoryEnd;
    using testing_support::kTitleMenuFirst;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };

    // Start: the game to its first question, /bin/true to its end, each started alike.
    std::printf("starting the game and /bin/true ...\n");
    constexpr int kStarts = 15;
    std::vector<double> gameStarts;
    std::vector<double> trueStarts;
    bool started = true;
    // The two programs take turns, so that a change in the machine's load affects both medians
    // alike.
    for (int n = 0; n < kStarts; ++n) {
        {
            PtyProgram truth("/bin/true", kGameEnvironment);
            trueStarts.push_back(seconds(truth.waitExitBlocking() - truth.started()));
        }
        PtyProgram game(STREETFOX_BINARY, kGameEnvironment);
        // After one failure the && skips further waits, so a broken game does not cost five
        // seconds per round. The times collected after that mean nothing, but "started" keeps the
        // row from being met.
        started = started && game.waitForText(kNameQuestion, 5);
        gameStarts.push_back(seconds(Clock::now() - game.started()));
    }
    const double gameStart = median(gameStarts);
    const double trueStart = median(trueStarts);
    rows.push_back({"start to the name question (median of 15)", format("%.2f ms", gameStart * 1e3),
                    format("/bin/true %.2f ms: +%.2f ms; goal ≤ +2 ms", trueStart * 1e3,
                           (gameStart - trueStart) * 1e3),
                    started && gameStart - trueStart <= 2e-3});

    // Key to echo at an open answer, beside the bare echo program.
    std::printf("timing key to echo ...\n");
    // The answer opened here stays open, collecting the typed keys, until Enter is sent near the
    // end of the function.
    PtyProgram answering(STREETFOX_BINARY, kGameEnvironment, true);
    PtyProgram echo(ECHO_BINARY, {});
    bool echoing = answering.waitForText(kNameQuestion, 5) && echo.waitForText("R", 5);
    answering.waitQuiet(50);
    constexpr int kWarmUp = 20;
    constexpr int kKeys = 200;
    std::vector<double> gameEchoes;
    std::vector<double> floorEchoes;
    // Each round times both programs back to back. The first 20 rounds are dropped as warm-up, and
    // a round trip of 2 s or more ends the loop and fails the row.
    for (int n = 0; echoing && n < kWarmUp + kKeys; ++n) {
        const double g = seconds(answering.roundTrip('a'));
        const double f = seconds(echo.roundTrip('a'));
        echoing = g < 2 && f < 2;
        if (n >= kWarmUp) {
            gameEchoes.push_back(g);
            floorEchoes.push_back(f);
        }
    }
    const double gameEcho = median(gameEchoes);
    const double floorEcho = median(floorEchoes);
    rows.push_back({"key to echo at an open answer (median of 200)",
                    format("%.1f µs", gameEcho * 1e6),
                    format("echo program %.1f µs: × %.2f; goal ≤ × 1.5", floorEcho * 1e6,
                           gameEcho / floorEcho),
                    echoing && gameEcho <= 1.5 * floorEcho});
    echo.kill();

    // The story screen waits in a pause without end.
    std::printf("waiting 10 s at an open answer and in an endless pause, timing pauses ...\n");
    // Each key is sent only after the text it answers has appeared and the output has gone quiet.
    PtyProgram story(STREETFOX_BINARY, kGameEnvironment, true);
    bool storyShown = story.waitForText(kNameQuestion, 5);
    story.send("Pekka\r");
    storyShown = storyShown && story.waitForText(kTitleMenuFirst, 10);
    story.waitQuiet(100);
    story.send("2\r");
    storyShown = storyShown && story.waitForText(kStoryEnd, 5);
    story.waitQuiet(200);
    // The results are dropped on purpose: this restarts the byte counts, so that the later calls
    // return only what was written while idle.
    answering.takeBytesRead();
    story.takeBytesRead();

    const bench::ProcessStats answerBefore = bench::readStats(answering.pid());
    const bench::ProcessStats storyBefore = bench::readStats(story.pid());
    const auto idleStart = Clock::now();
    bench::PauseProbe pauses;
    bool probing = true;
    // Runs for at least 10 s and until the pause probe is done, whichever takes longer; the rows
    // show the real length.
    while (probing || Clock::now() - idleStart < std::chrono::seconds(10)) {
        if (probing) {
            probing = pauses.step(50);
        } else {
            usleep(20'000);
        }
        // Both terminals are read all the time, so that any stray output is counted.
        answering.pump(0);
        story.pump(0);
    }
    const double idle = seconds(Clock::now() - idleStart);
    const bench::ProcessStats answerAfter = bench::readStats(answering.pid());
    const bench::ProcessStats storyAfter = bench::readStats(story.pid());
    const auto idleRow = [&rows, idle](const std::string& where, const bench::ProcessStats& a,
                                       const bench::ProcessStats& b, std::size_t written,
                                       bool ready) {
        const long long ticks = b.cpuTicks - a.cpuTicks;
        // A negative first reading means that there is no nanosecond count; the row then rests on
        // the ticks and wake-ups.
        const long long nanos = a.cpuNanos < 0 ? 0 : b.cpuNanos - a.cpuNanos;
        // Every context switch counts, voluntary or not: going from 40 to 41 is one wake-up and
        // fails the row.
        const long long wakeUps = b.voluntary - a.voluntary + b.involuntary - a.involuntary;
        rows.push_back(
            {format("idle %.1f s ", idle) + where,
             format("CPU %.0f ticks (%.0f ns), %.0f wake-ups", static_cast<double>(ticks),
                    static_cast<double>(nanos), static_cast<double>(wakeUps)),
             "no CPU time, no wake-ups, no output",
             ready && ticks == 0 && nanos == 0 && wakeUps == 0 && written == 0});
    };
    idleRow("at an open answer", answerBefore, answerAfter, answering.takeBytesRead(), echoing);
    idleRow("in pause(0) (story)", storyBefore, storyAfter, story.takeBytesRead(), storyShown);

    for (int length : {1, 3}) {
        std::vector<double> late;
        for (const bench::PauseSample& s : pauses.samples())
            if (s.seconds == length) late.push_back(static_cast<double>(s.lateNanos) * 1e-6);
        // Without samples, -1 and 99 lie outside the accepted 0 to 2 ms, so the row fails. A
        // negative value means that a pause ended before its tick boundary.
        const double earliest = late.empty() ? -1 : *std::min_element(late.begin(), late.end());
        const double latest = late.empty() ? 99 : *std::max_element(late.begin(), late.end());
        rows.push_back({format("pause(%.0f) end after its tick boundary (%.0f runs)", length,
                               static_cast<double>(late.size())),
                        format("%.3f to %.3f ms", earliest, latest), "0 to 2 ms",
                        pauses.succeeded() && earliest >= 0 && latest <= 2});
    }

    // Both games to their end, for their peak memory.
    answering.send("\r");
    story.send("\x1b[D");
    bool ended =
        answering.waitForText(kTitleMenuFirst, 10) && story.waitForText(kTitleMenuFirst, 10);
    answering.waitQuiet(100);
    story.waitQuiet(100);
    answering.send("3\r");
    story.send("3\r");
    ended = ended && answering.waitExit(5) && story.waitExit(5);
    ended = ended && WIFEXITED(answering.status()) && WEXITSTATUS(answering.status()) == 0 &&
            WIFEXITED(story.status()) && WEXITSTATUS(story.status()) == 0;
    // The larger of the two peaks counts. Values are in KiB, so the limit is 4 * 1024, and 3500
    // shows as 3.42 MiB.
    const long peak = std::max(answering.peakKiB(), story.peakKiB());
    PtyProgram truth("/bin/true", kGameEnvironment, true);
    truth.waitExit(5);
    const long trueMemory = truth.peakKiB();
    rows.push_back(
        {"peak memory (max RSS of a game played to its end)",
         format("%.2f MiB", static_cast<double>(peak) / 1024),
         format("/bin/true %.2f MiB; goal < 4 MiB", static_cast<double>(trueMemory) / 1024),
         ended && peak < 4 * 1024});
}

// Prints a Markdown table, so a | inside a cell's text would split the cell.
void printTable(const std::vector<Row>& rows) {
    std::printf("\n| what | measured | reference / goal | verdict |\n| --- | --- | --- | --- |\n");
    for (const Row& row : rows)
        std::printf("| %s | %s | %s | %s |\n", row.what.c_str(), row.measured.c_str(),
                    row.goal.c_str(), row.met ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of the arguments, and so must run before the benchmarks
    // do.
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<Row> rows;
    addMicroRows(reporter, rows);
    addOutputRows(rows);
    addTerminalRows(rows);
    printTable(rows);
    benchmark::Shutdown();
    const bool allMet = std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.met; });
    return allMet ? 0 : 1;
}
