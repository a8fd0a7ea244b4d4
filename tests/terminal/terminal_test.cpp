// The real game and intro on a pseudo-terminal, read through a terminal emulator.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/pty_session.h"
#include "support/terminal_state.h"

namespace {

using testing_support::inGameMode;
using testing_support::PtySession;
using testing_support::terminalRestored;
using testing_support::VtermMirror;

TEST(RealTerminal, NameIntroTitleAndQuit) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC="});
    ASSERT_TRUE(game.waitForText("Kerropas nimesi (ihan etunimi riittää..) :", 5))
        << game.mirror().text();
    EXPECT_TRUE(inGameMode(game));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText("Kiitos...", 5));
    ASSERT_TRUE(game.waitForText("Tervetuloa pelaamaan Streetfoxia, Testi!", 15))
        << game.mirror().text();
    EXPECT_NE(game.output().find("\x1b[?1049h"), std::string::npos) << "the intro ran";
    EXPECT_EQ(game.mirror().rowText(6), "                             █ STREETFOX █");
    EXPECT_EQ(game.mirror().cell(6, 32).foreground, 15);
    EXPECT_EQ(game.mirror().cell(12, 1).foreground, 10);
    EXPECT_TRUE(inGameMode(game)) << "after the intro";
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.mirror().rowText(3), "Web:");
    EXPECT_TRUE(game.mirror().cursorVisible());
    EXPECT_EQ(game.mirror().cursorRow(), 13);
    EXPECT_TRUE(terminalRestored(game));
}

TEST(RealTerminal, TheTaxProposalEndsTheGameWithStatusZero) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/bin/true"});
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText("1 = Pelaamaan", 10));
    game.send("1\r");
    ASSERT_TRUE(game.waitForText("8 = Pois pelistä", 5));
    game.send("7\r");
    ASSERT_TRUE(game.waitForText("The Lomake:", 5));
    game.send("2\r");
    ASSERT_TRUE(game.waitForText("sinut. Kannattiko?", 5));
    game.waitQuiet();  // a key typed before the pause begins does not end it
    game.send(" ");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.mirror().rowText(5), "Web:");
    EXPECT_TRUE(terminalRestored(game));
}

TEST(RealTerminal, AMissingInterpreterGivesTheErrorReport) {
    PtySession game(STREETFOX_BINARY, {"COMSPEC=/nonexistent/command.com"});
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
    game.send("Testi\r");
    ASSERT_TRUE(game.waitForText("Hit any key to return to system", 5)) << game.mirror().text();
    EXPECT_EQ(game.mirror().rowText(4),
              "Illegal function call in module STREETFX at address 1A2F:01C4");
    usleep(400'000);  // a key counts only after the report's short delay
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

TEST(RealTerminal, BreakAtTheNameQuestion) {
    PtySession game(STREETFOX_BINARY);
    ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
    game.send("Pe\x03");
    ASSERT_TRUE(game.waitForText("Hit any key to return to system", 5));
    EXPECT_EQ(game.mirror().rowText(1), "Kerropas nimesi (ihan etunimi riittää..) :Pe*Break*");
    usleep(400'000);  // a key counts only after the report's short delay
    game.send("k");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

// Runs the game with standard output into a pipe and standard input from /dev/null or from a
// pseudo-terminal; gives the exit status and both outputs.
struct Redirected {
    int status = -1;
    std::string out, err;
};

Redirected runWithoutTerminal(bool terminalInput) {
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    int master = -1, slave = -1;
    if (terminalInput) {
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (terminalInput) {
            dup2(slave, 0);
        } else {
            freopen("/dev/null", "r", stdin);
        }
        dup2(out[1], 1);
        dup2(err[1], 2);
        execl(STREETFOX_BINARY, STREETFOX_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    if (terminalInput) close(slave);
    Redirected r;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        r.out.append(buffer, static_cast<std::size_t>(n));
    while ((n = read(err[0], buffer, sizeof buffer)) > 0)
        r.err.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (terminalInput) close(master);
    r.status = WEXITSTATUS(status);
    return r;
}

TEST(RealTerminal, WithoutATerminalTheGameSaysSoAndExitsWithTwo) {
    for (const bool terminalInput : {false, true}) {
        const Redirected r = runWithoutTerminal(terminalInput);
        EXPECT_EQ(r.status, 2) << terminalInput;
        EXPECT_EQ(r.out, "") << terminalInput;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << terminalInput;
        EXPECT_NE(r.err.find("terminal"), std::string::npos) << terminalInput;
    }
}

TEST(Intro, AKeyEndsItEarlyAndTheTerminalIsAsBefore) {
    PtySession intro(PIXEL_BINARY);
    ASSERT_TRUE(intro.waitFor(
        [](const auto& m) { return !m.rowText(12).empty() || !m.rowText(20).empty(); }, 3));
    intro.send("x");
    const auto status = intro.waitExit(2);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(intro));
    EXPECT_NE(intro.output().find("\x1b[?1049l"), std::string::npos);
}

}  // namespace

namespace {

// Plays a whole winning game on the real program. The robbery's roll comes from the real clock,
// so the game starts with the robbery and begins again when the robber is knocked out.
TEST(RealTerminal, AWholeWinningGame) {
    constexpr const char* kLeft = "\x1b[D";  // ends a pause and leaves nothing in the answer
    for (int attempt = 1;; ++attempt) {
        ASSERT_LE(attempt, 12) << "the robbery failed twelve times running";
        PtySession game(STREETFOX_BINARY, {"COMSPEC="});
        // Ends a pause and waits for what follows it. A key typed before the pause begins
        // does not end it, so on a busy machine the key may have to be sent again; a spare one
        // does nothing at the menu that follows.
        const auto endPause = [&game](const std::function<bool(const VtermMirror&)>& shown) {
            for (int tries = 0; tries < 5; ++tries) {
                game.send(kLeft);
                if (game.waitFor(shown, 2)) {
                    game.waitQuiet();
                    return true;
                }
            }
            return false;
        };
        // Sends keys, then waits for a text of the screen they lead to and for the game to
        // wait for the next key.
        const auto step = [&](const std::string& keys, const std::string& text) {
            const auto shown = [&text](const VtermMirror& m) {
                return testing_support::screenContains(m, text);
            };
            if (keys == kLeft) return endPause(shown);
            game.send(keys);
            const bool reached = game.waitFor(shown, 10);
            game.waitQuiet();
            return reached;
        };
        ASSERT_TRUE(game.waitForText("Kerropas nimesi", 5));
        game.send("Voittaja\r");
        ASSERT_TRUE(game.waitFor(
            [&](const auto&) { return game.output().find("\x1b[?1049h") != std::string::npos; }, 5))
            << "the intro did not start";
        ASSERT_TRUE(step(" ", "Tervetuloa pelaamaan Streetfoxia, Voittaja!"));
        ASSERT_TRUE(step("1\r", "Rahavarannot sinulla ovat: 50 mk!"));
        ASSERT_TRUE(step("6\r", "Rahavarannot sinulla ovat: 30 mk!"));
        ASSERT_TRUE(step("2\r", "Olet valmis pankki-ryöstöön!"));
        ASSERT_TRUE(endPause([](const VtermMirror& m) {
            return testing_support::screenContains(m, "Sait jopa 4000 mk!!!") ||
                   testing_support::screenContains(m, "Kuolit");
        }));
        if (testing_support::screenContains(game.mirror(), "Kuolit")) continue;

        const std::pair<std::string, std::string> road[] = {
            {kLeft, "Rahavarannot sinulla ovat: 4030 mk!"},
            {"3\r", "Rahavarannot sinulla ovat: 4010 mk!"},
            {"4\r", "Mania sulla on jopa 4010 mk!!!"},
            {"2\r", "Mania sulla on jopa 4210 mk!!!"},
            {"4\r", "Rahavarannot sinulla ovat: 4210 mk!"},
            {"1\r", "Kirjastossa ollaan."},
            {"1\r", "Noniin, annas tulla niitä saitteja:"},
            {"4\r", "Uusi osoitteesi on:"},
            {kLeft, "Noniin, annas tulla niitä saitteja:"},
            {"2\r", "Klikkaatko?"},
            {"1\r", "Kymppitonni on lähetetty sinulle rekisteröityyn e-mail osoitteeseen!"},
            {kLeft, "Noniin, annas tulla niitä saitteja:"},
            {"4\r", "Sinulle on tullut postia!"},
            {kLeft, "Noooh, rahaa se on sekin!"},
            {kLeft, "Noniin, annas tulla niitä saitteja:"},
            {"5\r", "Kirjastossa ollaan."},
            {"5\r", "Rahavarannot sinulla ovat: 9210 mk!"},
            {"5\r", "Rahavarannot sinulla ovat: 9190 mk!"},
            {"1\r", "-Haluutsä tonnin eestä lsd:tä hintaan 400 mk?"},
            {"1\r", "Rahavarannot sinulla ovat: 8790 mk!"},
            {"2\r", "Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."},
            {"3\r", "Punapää haluaa sinusta äkkiä eroon ja antaa 1000 mk!"},
            {kLeft, "Rahavarannot sinulla ovat: 9790 mk!"},
            {"2\r", "Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."},
            {"3\r", "Punapää ei tajua, ja antaa sinulle toiset 1000 mk!"},
            {kLeft, "Rahavarannot sinulla ovat: 10790 mk!"},
            {"2\r", "Etsit hyvännäköisiä hutsuja, ja löydätkin muutaman."},
            {"3\r", "Punapään rahat alkavat jo loppua, hän antaa sinulle vielä 500 mk!"},
            {kLeft, "Rahavarannot sinulla ovat: 11290 mk!"},
            {"3\r", "Rahavarannot sinulla ovat: 11270 mk!"},
            {"6\r", "Rahavarannot sinulla ovat: 11250 mk!"},
            {"1\r", "Myytkö hipille LSD:tä?"},
            {"1\r", "Otat rahat vastaan ja annat hipin mennä."},
            {kLeft, "Rahavarannot sinulla ovat: 11950 mk!"},
            {"3\r", "Rahavarannot sinulla ovat: 11930 mk!"},
            {"7\r", "The Lomake:"},
            {"1\r", "Pääsit siis pelin läpi. Toivottavasti olet nyt onnellinen."},
        };
        for (const auto& [keys, text] : road)
            ASSERT_TRUE(step(keys, text)) << "waiting for " << text << "\n" << game.mirror().text();
        const auto status = game.waitExit(5);
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_EQ(game.mirror().cell(1, 1).background, 4);
        EXPECT_EQ(game.mirror().cell(25, 80).background, 4) << "red to the edges";
        EXPECT_EQ(game.mirror().cell(1, 1).foreground, 15);
        EXPECT_TRUE(terminalRestored(game));
        EXPECT_EQ(game.mirror().rowText(12), "") << "no closing lines after the victory";
        return;
    }
}

}  // namespace
