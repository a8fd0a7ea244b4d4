// Everything the game remembers between scenes.
#pragma once

#include "console/cp437.h"

namespace adventure {

// The one record of the game. Every number is single precision, as the game counts money; a
// flag starts at 0, is only ever set to 1 and is only ever tested for being equal to 1.
struct GameState {
    float money = 0;
    float bankBalance = 0;
    console::Text playerName;
    float mailMoneyTaken = 0;
    float siteMoneySent = 0;
    float hasMailAddress = 0;
    float handsUnwashed = 0;
    float beatings = 0;
    float grannyRobbed = 0;
    float menDone = 0;
    float drugHeld = 0;  // equal to 1 while the drug bought from the men is held
    float redheadGifts = 0;
    float bankRobbed = 0;
};

// The value stored in `drugHeld` when the player does not hold the drug: anything but 1.
inline constexpr float kNoDrug = 2;

}  // namespace adventure
