/*
 * Drives the real game over a pseudo-terminal by repeating two steps: wait until a landmark text
 * stands on the mirrored screen, then send the next key. A wait that fails reports the mirrored
 * screen and leaves the function at once, so no later key is typed into the wrong place.
 */
#include "support/roads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/landmarks.h"
#include "support/terminal_state.h"

namespace testing_support {

void toTitleMenu(PtySession& game, const std::string& name) {
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    game.send(name + "\r");
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 10)) << game.mirror().text();
    game.waitQuiet();  // a key typed before the answer is asked for would be the answer's
}

void toTaxProposal(PtySession& game) {
    // ASSERT returns only from the function it stands in; without the wrapper a failed first road
    // would go on typing here.
    ASSERT_NO_FATAL_FAILURE(toTitleMenu(game));
    game.send("1\r");
    ASSERT_TRUE(game.waitForText(kTownMenuLast, 5)) << game.mirror().text();
    game.send("7\r");
    ASSERT_TRUE(game.waitForText(kTaxProposal, 5)) << game.mirror().text();
    game.send("2\r");
    ASSERT_TRUE(game.waitForText(kTaxDeath, 5)) << game.mirror().text();
    game.waitQuiet();  // a key typed before the pause begins does not end it
}

void playsFromInstalledTree(const std::filesystem::path& program) {
    PtySession game(program.string(), {"COMSPEC="}, 25, 80, "/");
    ASSERT_TRUE(game.waitForText(kNameQuestion, 5)) << game.mirror().text();
    game.send("Asentaja\r");
    ASSERT_TRUE(game.waitForText(welcome("Asentaja"), 15)) << game.mirror().text();
    // The raw output still holds the switch to the alternate screen, which is no text on the
    // mirror.
    EXPECT_NE(game.output().find("\x1b[?1049h"), std::string::npos) << "the intro ran";
    ASSERT_TRUE(game.waitForText(kTitleMenuLast, 5)) << game.mirror().text();
    game.waitQuiet();
    game.send("3\r");
    const auto status = game.waitExit(5);
    ASSERT_TRUE(status.has_value()) << game.mirror().text();
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(terminalRestored(game));
}

}  // namespace testing_support
