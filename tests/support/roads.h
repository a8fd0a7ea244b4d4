// The short roads through the real game that the pseudo-terminal tests take before what they
// test: to the title menu, to the pause after the tax proposal, and a game played from an
// installed tree. Each asserts on the way (call it inside ASSERT_NO_FATAL_FAILURE) and leaves
// the game waiting for the next key.
#pragma once

#include <filesystem>
#include <string>

#include "support/pty_session.h"

namespace testing_support {

// From the name question (shown or still to come) to the title menu, the name `name` typed.
void toTitleMenu(PtySession& game, const std::string& name = "Testi");

// From the name question through the title menu, the town and the town hall's form to the
// pause after the tax proposal, whose key ends the game.
void toTaxProposal(PtySession& game);

// Starts the game installed at `program` from the root directory, checks that its intro runs
// and the title menu follows, quits there and checks that the terminal is as before.
void playsFromInstalledTree(const std::filesystem::path& program);

}  // namespace testing_support
