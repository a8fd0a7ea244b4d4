// The page's plain view fed from the screen model.
#include "web/plain_feed.h"

#include <string>

namespace web {

// Nothing is told to the page here: the transcript takes the events in, and its lines go out at
// the next wait.
void PlainFeed::changed(const console::Screen& screen,
                        const std::vector<console::ScreenEvent>& events) {
    (void)screen;
    transcript_.observe(events);
}

// Lines go out before the prompt, so the page gets them in reading order. The prompt is told at an
// answer even when it is empty, since that news is also what says an answer is awaited.
void PlainFeed::tellGained(const console::Screen& screen, bool answer) {
    const console::TranscriptStep step = transcript_.atWait(screen, answer);
    for (const std::string& line : step.lines) tell_(PlainNews::Line, line);
    if (answer) tell_(PlainNews::Prompt, step.prompt);
}

void PlainFeed::waiting(const console::Screen& screen, console::Wait wait) {
    tellGained(screen, wait == console::Wait::Answer);
    switch (wait) {
        // The prompt told by tellGained has already announced this wait.
        case console::Wait::Answer:
            break;
        case console::Wait::KeyPause:
            tell_(PlainNews::KeyPause, texts_.pauseLine);
            break;
        case console::Wait::Report:
            tell_(PlainNews::LastKey, texts_.pauseLine);
            break;
        case console::Wait::TimedPause:
            tell_(PlainNews::TimedPause, {});
            break;
        case console::Wait::End:
            tell_(PlainNews::End, {});
            break;
    }
}

void PlainFeed::answered(const console::Screen& screen) {
    tell_(PlainNews::Answer, transcript_.answered(screen));
}

bool PlainFeed::runsChildProgram(const console::Screen& screen) {
    // The intro runs in the page as ever; the plain view reads one line for it.
    tellGained(screen, false);
    // Told after the gained lines, so the intro's line follows the text that led up to it.
    tell_(PlainNews::Line, texts_.introLine);
    return true;
}

}  // namespace web
