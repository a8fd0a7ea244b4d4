// A whole winning game played on the real program through a pseudo-terminal (directly or over
// ssh): the keys of each step and the text of the screen it leads to, waited for in turn.
#pragma once

#include <string>

#include "support/pty_session.h"

namespace testing_support {

enum class RoadEnd {
    Won,            // the victory's screen, and the program has ended
    RobberyFailed,  // the robbery's roll (from the real clock) killed the player: play again
    Stuck,          // a step's screen did not come
};

// Plays from the name question (not yet shown) to the victory. The robbery, whose outcome the
// real clock decides, comes first, so that a failed one costs little. `where` gets the text
// waited for when it ends otherwise, with the screen.
RoadEnd playWinningRoad(PtySession& game, std::string& where, double stepSeconds = 10);

}  // namespace testing_support
