// pixel.exe: the intro the game runs once after the player has typed a name. A fox trots down
// a street at night and uncovers the title; any key ends it early. When stdout is not a
// terminal it does nothing. It always exits with status 0.
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "intro/display.h"
#include "intro/posix/terminal.h"
#include "posix/locale_charset.h"

namespace {

// The real terminal, as the terminal session sets it up. A terminal that speaks an 8-bit
// character set has no half-block glyph: each cell shows its lower pixel's colour as a blank.
class TerminalDisplay : public intro::Display {
  public:
    explicit TerminalDisplay(bool eightBit) : eightBit_(eightBit) {}
    intro::Size drawingSize() override { return intro::drawingSize(); }
    intro::Size windowSize() override {
        winsize window{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 &&
            window.ws_row > 0)
            return {window.ws_col, window.ws_row};
        return drawingSize();
    }
    bool write(std::string_view bytes) override {
        if (!eightBit_) return intro::writeOut(bytes);
        constexpr std::string_view kUpperHalfBlock = "\xe2\x96\x80";
        std::string plain;
        for (std::size_t at = 0; at < bytes.size();) {
            if (bytes.substr(at, kUpperHalfBlock.size()) == kUpperHalfBlock) {
                plain += ' ';
                at += kUpperHalfBlock.size();
            } else {
                plain += bytes[at++];
            }
        }
        return intro::writeOut(plain);
    }
    bool keyBefore(intro::Clock::time_point deadline) override {
        return intro::keyBefore(deadline);
    }
    bool takeLostScreen() override { return intro::takeContinued(); }

  private:
    bool eightBit_;
};

}  // namespace

// Runs the intro in the terminal, if there is one, and always leaves it as it was.
int main() {
    if (::isatty(STDOUT_FILENO) == 0) return 0;
    const bool eightBit = posix::readLocaleCharset().kind == posix::LocaleCharset::Kind::EightBit;
    intro::enterTerminal();
    try {
        TerminalDisplay display(eightBit);
        intro::play(display);
    } catch (...) {
        // Only memory can run out here; the terminal is restored all the same.
    }
    intro::leaveTerminal();
    return 0;
}
