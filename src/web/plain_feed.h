// The page's plain view of the running game: the screen's transcript, told to the page piece by
// piece as the console reaches each wait, while the grid goes on being drawn beside it.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "console/screen_follower.h"
#include "plain/plain_presentation.h"
#include "plain/transcript.h"

namespace web {

// What the page is told; the numbers are the page's (web/plain-view.js).
enum class PlainNews {
    Line = 0,        // a line of text ("" for a clear)
    Prompt = 1,      // an answer is awaited after this prompt (maybe "")
    KeyPause = 2,    // a pause that a key ends
    LastKey = 3,     // the key that ends the run after a report
    TimedPause = 4,  // a pause with a length
    Answer = 5,      // the answer taken, as the screen shows it after its prompt
    End = 6,         // the run ends
};

class PlainFeed : public console::ScreenFollower {
  public:
    using Tell = std::function<void(PlainNews, std::string_view)>;
    PlainFeed(Tell tell, console::PlainTexts texts)
        : tell_(std::move(tell)), texts_(std::move(texts)) {}

    void changed(const console::Screen& screen,
                 const std::vector<console::ScreenEvent>& events) override;
    void waiting(const console::Screen& screen, console::Wait wait) override;
    void answered(const console::Screen& screen) override;
    bool runsChildProgram(const console::Screen& screen) override;

  private:
    // Tells the lines the screen gained; the prompt too at an answer.
    void tellGained(const console::Screen& screen, bool answer);

    Tell tell_;
    const console::PlainTexts texts_;
    console::Transcript transcript_;
};

}  // namespace web
