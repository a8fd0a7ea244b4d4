// The plain-text edition's operating-system side: standard input read a line at a time (a
// terminal in canonical mode, a pipe or a file), standard output written as lines.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/line_editor.h"
#include "plain/plain_presentation.h"
#include "terminal/charset.h"

namespace posix {

class PlainStreams : public console::LineDevice {
  public:
    // Takes standard input and output. A terminal keeps its own mode where that gives lines
    // (its echo off, say); one left without lines (raw, or an Enter that sends CR alone) gets
    // canonical input with echo and CR read as NL while the game runs, and its own mode back
    // at every end. The break key's signal is taken as the break. In a locale whose character
    // set is refused it says so on standard error and gives nothing.
    static std::unique_ptr<PlainStreams> open();

    void write(std::string_view text) override;
    console::LineRead readLine(std::optional<console::Nanos> deadline, std::string& line) override;
    bool echoesInput() override { return echoes_; }
    bool waitsForTime() override { return waits_; }
    console::Nanos now() override;
    console::TimeOfDay timeOfDay() override;
    void noteFailure(std::string_view what) override { failure_ = what; }
    [[noreturn]] void inputEnded() override;
    [[noreturn]] void exit(int status) override;

  private:
    PlainStreams();
    // Ends the run because a line could not be read or written.
    [[noreturn]] void fail(const char* why);

    long long startNanos_ = 0;
    bool echoes_ = false;  // the input is a terminal that shows what is typed
    bool waits_ = false;   // the input is a terminal, so a player waits for pauses
    bool crlf_ = false;    // the output is a terminal that does not add CR itself
    // Keeps what arrived, as much of a line as any answer can use.
    void take(std::string_view bytes);

    // The most of one line that is kept, which bounds the memory a line without end can take:
    // far more than the longest answer in UTF-8 (4 bytes a character), with room for the
    // controls that the line's keys leave out.
    static constexpr std::size_t kLongestLine = 65536;
    static_assert(kLongestLine >= 64 * 4 * console::kMaxAnswerLength);

    std::string pending_;    // input read beyond the last line
    bool skipping_ = false;  // the rest of a line too long is being left out
    bool afterCr_ = false;   // the last line ended in CR: an LF right after it ends no line
    bool ended_ = false;     // the input has ended
    std::string endReason_ = "end of input";
    std::string failure_;  // what made the run fail, said at its end
    // The locale's 8-bit character set, which the lines are read and written in, if it is one.
    std::optional<console::ByteCharset> charset_;
    std::optional<console::OutputTranscoder> transcoder_;
};

}  // namespace posix
