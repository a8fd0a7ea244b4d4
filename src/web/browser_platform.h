// The browser's side of the platform: bytes out to the page's web terminal, bytes in from its
// keyboard, on-screen keys and pastes, the page's clocks, and the intro run in the page itself.
// Every wait yields to the browser through the host, so the page stays alive while the game's
// loop blocks.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "terminal/replies.h"

namespace web {

// What the page gives the platform.
class Host {
  public:
    virtual ~Host() = default;
    // Hands bytes to the web terminal.
    virtual void show(std::string_view bytes) = 0;
    // Milliseconds on the page's monotonic clock (performance.now()).
    virtual double nowMs() = 0;
    // The local time of day.
    virtual console::TimeOfDay timeOfDay() = 0;
    // Gives the browser control until the page has input for us or `timeoutMs` has passed
    // (none: no limit; 0: only let the page run once). It may come back early.
    virtual void sleep(std::optional<double> timeoutMs) = 0;
    // Tells the page that the run has ended with `status`; never comes back.
    [[noreturn]] virtual void ended(int status) = 0;
};

class BrowserPlatform : public console::Platform {
  public:
    // Input held beyond this many bytes is dropped, so that no paste grows memory without bound.
    static constexpr std::size_t kInputLimit = 1 << 20;
    // The most input handed to the console at once, and how long it may run on without the
    // page getting a turn, so that a long paste never freezes the page.
    static constexpr std::size_t kInputChunk = 2048;
    static constexpr double kBusyMs = 25;

    explicit BrowserPlatform(Host& host);

    // Input from the page: typed keys, on-screen keys, pasted text (UTF-8 and escape sequences).
    void receive(std::string_view bytes);
    // Keys from the page that are keys already (the plain view's answer and pause), which the
    // console takes before any bytes; dropped whole when they would pass the input limit.
    void press(std::span<const console::Key> keys);
    // Bytes of input kept in memory.
    std::size_t heldInput() const { return input_.size(); }

    void write(std::string_view bytes) override;
    console::Input readInput(std::optional<console::Nanos> deadline) override;
    std::optional<console::CursorPosition> cursorPosition() override;
    console::WindowSize windowSize() override { return {}; }  // the web terminal is 80x25
    console::Nanos now() override;
    console::TimeOfDay timeOfDay() override { return host_.timeOfDay(); }
    console::ChildStart runInterpreter(std::string_view command) override;
    [[noreturn]] void exit(int status) override;

  private:
    // Hands what was written to the web terminal.
    void flush();
    // Lets the page run once when the game has kept it waiting too long.
    void yieldIfBusy();
    // The next bytes as the page gave them, answers and all; none when keys were pressed.
    std::string arrive(std::optional<console::Nanos> deadline);

    Host& host_;
    double startMs_;
    double lastYieldMs_;
    std::string input_;
    std::size_t inputStart_ = 0;  // bytes of input_ already handed over
    std::string output_;
    console::TerminalReplies replies_;
    std::string keys_;  // keys that came while the console waited for an answer
    std::vector<console::Key> pressed_;
};

// Whether a command names the intro, as the interpreter would find it.
bool namesIntro(std::string_view command);

}  // namespace web
