// The interface through which a presentation other than the grid follows the console: every
// change of the screen, every wait, every answer taken and the intro program's turn.
#pragma once

#include <vector>

#include "console/screen.h"

namespace console {

// What the console is about to wait for.
enum class Wait {
    Answer,      // an answer line; the cursor stands where it will be typed
    KeyPause,    // a pause that only a key ends
    TimedPause,  // a pause with a length, which a key may end early
    Report,      // the key after a break or an error report, which ends the run
    End,         // no wait: the run ends now
};

class ScreenFollower {
  public:
    virtual ~ScreenFollower() = default;

    // The screen after an operation, with the whole-screen events (clears, scrolls) that the
    // operation went through, oldest first.
    virtual void changed(const Screen& screen, const std::vector<ScreenEvent>& events) = 0;
    // The console is about to wait (or to end the run): what the screen shows is for the
    // player to read now.
    virtual void waiting(const Screen& screen, Wait wait) = 0;
    // An answer was taken: it stands on the screen after its prompt, and the cursor is at the
    // start of the row below it.
    virtual void answered(const Screen& screen) = 0;
    // The intro program is about to run; false when this presentation has it left out, and the
    // run goes on as after it.
    virtual bool runsChildProgram(const Screen& screen) = 0;
};

}  // namespace console
