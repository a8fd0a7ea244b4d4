// Owns the game's requests to the terminal that are still outstanding (the keyboard protocol's
// query, the device attributes, the cursor position) and the answers that came, and takes
// those answers, and the reports of modes another program left on, out of what the terminal
// sends before the key decoder sees it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "console/ticks.h"

namespace console {

enum class Request { KeyboardFlags, DeviceAttributes, CursorPosition };

class TerminalReplies {
  public:
    // How long the terminal may take to answer a request: the one limit of every request.
    static constexpr Nanos kLimit = 200'000'000;

    // The request was written to the terminal at `now`; an answer to the same request that
    // came before is forgotten.
    void asked(Request request, Nanos now);
    // Takes the answers and reports out of `bytes`, which arrived at `now`, and gives the rest
    // (the keys) in order. The start of an answer that is not whole yet is held and joined to
    // the next bytes: an answer that started is an answer until it ends.
    std::string take(std::string_view bytes, Nanos now);
    // Bytes held for an answer get the limit from their arrival to be completed: after that
    // those that would be keys are given as keys, and the start of what can only be an answer
    // or a report is dropped.
    std::string expire(Nanos now);

    // Whether `request` was asked, is not answered, and its time is not up at `now`. A form
    // like Ctrl+F3 (`CSI 1 ; 5 R`) is the cursor's report only while that request is
    // outstanding.
    bool outstanding(Request request, Nanos now) const;
    // Whether any request is outstanding, or the start of an answer is held, at `now`.
    bool awaiting(Nanos now) const;
    // When the next outstanding request's time, or that of what is held, is up after `now`;
    // none when nothing is awaited.
    std::optional<Nanos> nextLimit(Nanos now) const;
    // When the answer to `request` is due, while it is outstanding.
    std::optional<Nanos> dueAt(Request request, Nanos now) const;
    // Whether some request was never answered, its time up or not: its answer may still come.
    bool unanswered() const;
    // Whether the terminal has answered the device attributes at all, in time or late.
    bool answersDeviceAttributes() const { return answersDeviceAttributes_; }

    // The flags the terminal reported for the progressive keyboard protocol, when it did: it
    // speaks the protocol.
    std::optional<int> keyboardFlags() const { return keyboardFlags_; }
    // The cursor's position as last reported, taken once.
    std::optional<CursorPosition> takeCursorPosition();
    // Forgets every request and what is held (the bytes held are dropped).
    void forgetAll();

  private:
    // What one complete sequence at the start of `bytes` is: the number of bytes it takes when
    // it is an answer or a report, 0 when it is a key, and none when it is not whole yet and
    // could be an answer.
    std::optional<std::size_t> answerAt(std::string_view bytes, Nanos now);
    void answered(Request request);

    std::array<std::optional<Nanos>, 3> askedAt_{};
    std::optional<int> keyboardFlags_;
    bool answersDeviceAttributes_ = false;
    std::optional<CursorPosition> cursor_;
    std::string held_;
    Nanos heldSince_ = 0;
};

}  // namespace console
