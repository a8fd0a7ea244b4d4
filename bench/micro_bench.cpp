// The pure parts of the console, timed with Google Benchmark: the number format, the key
// decoder and the line editor, printing on the screen model, the renderer's diffs, and a whole
// winning game on the scripted console. Each reports its items, so that the time per item is
// the CPU time divided by them.
#include <benchmark/benchmark.h>

#include "console/line_editor.h"
#include "console/number_text.h"
#include "output_cost.h"
#include "support/game_harness.h"
#include "terminal/keys.h"
#include "terminal/renderer.h"

namespace {

using console::operator""_cp;

void numberText(benchmark::State& state) {
    const float values[] = {50, 11970, -20, 0.5f, 1e7f, 3.14159f, 123456.7f, 1e-5f};
    for (auto _ : state)
        for (float v : values) benchmark::DoNotOptimize(console::numberText(v));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(values)));
}
BENCHMARK(numberText)->MinTime(0.2);

// A player's answer: typing, the arrows, Home and End, word jumps, Backspace, Del, Ins, Enter.
void keysAndLineEditor(benchmark::State& state) {
    const std::string input =
        "Pekka\x1b[D\x1b[D\x1b[H\x1b[F\x1b[1;5D\x1b[1;5C\x7f\x1b[3~\x1b[2~x\x1b[2~Virtanen\r";
    std::size_t keys = 0;
    for (auto _ : state) {
        console::KeyDecoder decoder;
        std::vector<console::Key> decoded;
        decoder.feed(input, 0, decoded);
        console::AnswerLine line;
        for (const console::Key& key : decoded)
            if (console::applyKey(line, key) == console::EditOutcome::Finished)
                benchmark::DoNotOptimize(console::parseAnswer(line.text));
        keys = decoded.size();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys));
}
BENCHMARK(keysAndLineEditor)->MinTime(0.2);

// Thirty lines of a scene in changing colours: the last six scroll the text area.
void screenPrinting(benchmark::State& state) {
    const std::string_view line = "Rahavarannot sinulla ovat: 11970 mk! Punapää antaa 1000 mk."_cp;
    constexpr int kLines = 30;
    for (auto _ : state) {
        console::Screen screen;
        screen.clear();
        for (int n = 0; n < kLines; ++n) {
            screen.setColour(n % 16);
            screen.printItem(line);
            screen.printItem(console::numberText(static_cast<float>(n * 125)));
            screen.endLine();
        }
        benchmark::DoNotOptimize(screen.cell(1, 1));
        benchmark::DoNotOptimize(screen.takeEvents());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(screenPrinting)->MinTime(0.2);

// The screen of a scene at its first question.
console::Screen sceneScreen(adventure::SceneId scene) {
    testing_support::Game game;
    try {
        game.step(scene);
    } catch (const console::ScriptExhausted&) {
    }
    return game.screen();
}

// The renderer bringing the terminal from one screen to another and back, each time.
void renderBothWays(benchmark::State& state, const console::Screen& a, const console::Screen& b,
                    const std::vector<console::ScreenEvent>& events) {
    console::Renderer renderer;
    std::string out;
    renderer.render(a, events, out);
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        renderer.render(b, events, out);
        bytes = out.size();
        out.clear();
        renderer.render(a, events, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["bytes"] = static_cast<double>(bytes) / 2;
}

// From the town to the cash machine: a cleared screen and a whole new scene.
void rendererSceneChange(benchmark::State& state) {
    const console::Screen town = sceneScreen(adventure::SceneId::TownHub);
    const console::Screen bank = sceneScreen(adventure::SceneId::BankMachine);
    renderBothWays(state, town, bank, {{console::ScreenEvent::Kind::Clear, 7}});
}
BENCHMARK(rendererSceneChange)->MinTime(0.2);

// One more line printed on the town's screen.
void rendererOneLine(benchmark::State& state) {
    const console::Screen town = sceneScreen(adventure::SceneId::TownHub);
    console::Screen printed = town;
    printed.locate(22, 1);
    printed.printItem("Rahavarannot sinulla ovat: 11970 mk!"_cp);
    renderBothWays(state, town, printed, {});
}
BENCHMARK(rendererOneLine)->MinTime(0.2);

// The echo of one typed character at the town's question.
void rendererEcho(benchmark::State& state) {
    const console::Screen town = sceneScreen(adventure::SceneId::TownHub);
    console::Screen typed = town;
    typed.putCell(town.cursorRow(), town.cursorColumn(), console::Cell{'7', town.attribute()});
    typed.setCursor(town.cursorRow(), town.cursorColumn() + 1);
    renderBothWays(state, town, typed, {});
}
BENCHMARK(rendererEcho)->MinTime(0.2);

// An operation that changed nothing.
void rendererUnchanged(benchmark::State& state) {
    const console::Screen town = sceneScreen(adventure::SceneId::TownHub);
    renderBothWays(state, town, town, {});
}
BENCHMARK(rendererUnchanged)->MinTime(0.2);

// The winning game of the tests, start to end, on the scripted console.
void wholeWinningGame(benchmark::State& state) {
    for (auto _ : state) {
        console::ScriptedPlatform platform;
        console::Console con(platform);
        adventure::GameState game;
        if (!bench::playWinningGame(platform, con, game)) {
            state.SkipWithError("the winning game did not win");
            break;
        }
        benchmark::DoNotOptimize(platform.output().size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(wholeWinningGame)->MinTime(0.3);

}  // namespace
