#include "terminal/replies.h"

#include <algorithm>
#include <utility>

namespace console {

namespace {

constexpr char kEsc = '\x1b';
// An answer that started but has not ended by this many bytes is no answer.
constexpr std::size_t kLongestAnswer = 64;

std::size_t index(Request request) {
    return static_cast<std::size_t>(request);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `digits ; digits`, both at least 1, as a cursor report carries them.
std::optional<CursorPosition> positionIn(std::string_view params) {
    const std::size_t semicolon = params.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0 || semicolon + 1 == params.size())
        return std::nullopt;
    int numbers[2] = {0, 0};
    int which = 0;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i == semicolon) {
            which = 1;
            continue;
        }
        if (!isDigit(params[i])) return std::nullopt;
        numbers[which] = std::min(numbers[which] * 10 + (params[i] - '0'), 100000);
    }
    if (numbers[0] < 1 || numbers[1] < 1) return std::nullopt;
    return CursorPosition{numbers[0], numbers[1]};
}

}  // namespace

void TerminalReplies::asked(Request request, Nanos now) {
    askedAt_[index(request)] = now;
    if (request == Request::KeyboardFlags) keyboardFlags_.reset();
    if (request == Request::CursorPosition) cursor_.reset();
}

std::optional<Nanos> TerminalReplies::dueAt(Request request, Nanos now) const {
    if (!outstanding(request, now)) return std::nullopt;
    return *askedAt_[index(request)] + kLimit;
}

bool TerminalReplies::outstanding(Request request, Nanos now) const {
    const std::optional<Nanos>& at = askedAt_[index(request)];
    return at && now <= *at + kLimit;
}

bool TerminalReplies::awaiting(Nanos now) const {
    if (!held_.empty()) return true;
    for (Request r : {Request::KeyboardFlags, Request::DeviceAttributes, Request::CursorPosition})
        if (outstanding(r, now)) return true;
    return false;
}

std::optional<Nanos> TerminalReplies::nextLimit(Nanos now) const {
    std::optional<Nanos> next;
    if (!held_.empty()) next = heldSince_ + kLimit + 1;
    for (const std::optional<Nanos>& at : askedAt_)
        if (at && *at + kLimit >= now && (!next || *at + kLimit + 1 < *next))
            next = *at + kLimit + 1;
    return next;
}

bool TerminalReplies::unanswered() const {
    for (const std::optional<Nanos>& at : askedAt_)
        if (at) return true;
    return false;
}

std::optional<CursorPosition> TerminalReplies::takeCursorPosition() {
    return std::exchange(cursor_, std::nullopt);
}

void TerminalReplies::forgetAll() {
    askedAt_ = {};
    held_.clear();
}

void TerminalReplies::answered(Request request) {
    const std::optional<Nanos> at = askedAt_[index(request)];
    askedAt_[index(request)].reset();
    // A terminal answers in order: once the device attributes come, every request sent before
    // them has been answered or never will be.
    if (request == Request::DeviceAttributes && at)
        for (std::optional<Nanos>& other : askedAt_)
            if (other && *other <= *at) other.reset();
}

std::optional<std::size_t> TerminalReplies::answerAt(std::string_view s, Nanos now) {
    bool expecting = false;
    for (Request r : {Request::KeyboardFlags, Request::DeviceAttributes, Request::CursorPosition})
        expecting = expecting || outstanding(r, now);
    if (s.size() == 1) return expecting ? std::nullopt : std::optional<std::size_t>(0);
    if (s[1] != '[') return 0;
    if (s.size() == 2) return expecting ? std::nullopt : std::optional<std::size_t>(0);
    // Reports of modes another program left on, read whole: focus in and out, and an X10 mouse
    // report with its three bytes.
    if (s[2] == 'I' || s[2] == 'O') return 3;
    if (s[2] == 'M') return s.size() >= 6 ? std::optional<std::size_t>(6) : std::nullopt;
    std::size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    const std::size_t paramsEnd = i;
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    const std::string_view params = s.substr(2, paramsEnd - 2);
    const char marker = params.empty() ? '\0' : params[0];
    if (i >= s.size()) {
        // Not whole yet: held when it can only be an answer or a report, or when it may be the
        // cursor's report that is awaited; else it is left to the key decoder.
        if (s.size() > kLongestAnswer) return 0;
        if (marker == '?' || marker == '>' || marker == '<') return std::nullopt;
        if (outstanding(Request::CursorPosition, now) && i == paramsEnd) return std::nullopt;
        return 0;
    }
    const char final = s[i];
    const std::size_t length = i + 1;
    if (final < 0x40 || final > 0x7E || i != paramsEnd) return 0;
    if (marker == '?' && final == 'u') {
        // The keyboard protocol's flags: one number.
        int flags = 0;
        for (char c : params.substr(1)) {
            if (!isDigit(c)) return 0;
            flags = std::min(flags * 10 + (c - '0'), 100000);
        }
        if (params.size() < 2) return 0;
        keyboardFlags_ = flags;
        answered(Request::KeyboardFlags);
        return length;
    }
    if (marker == '?' && final == 'c') {
        answersDeviceAttributes_ = true;
        answered(Request::DeviceAttributes);
        return length;
    }
    if (marker == '>' && final == 'c') return length;                    // the secondary attributes
    if (marker == '<' && (final == 'M' || final == 'm')) return length;  // an SGR mouse report
    if (final == '~' && (params == "200" || params == "201")) return length;  // paste markers
    if (final == 'R' && outstanding(Request::CursorPosition, now)) {
        if (const std::optional<CursorPosition> position = positionIn(params)) {
            cursor_ = position;
            answered(Request::CursorPosition);
            return length;
        }
    }
    return 0;
}

std::string TerminalReplies::take(std::string_view bytes, Nanos now) {
    const bool wasHeld = !held_.empty();
    std::string s = std::move(held_);
    held_.clear();
    s += bytes;
    std::string keys;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != kEsc) {
            const std::size_t next = std::min(s.find(kEsc, i), s.size());
            keys.append(s, i, next - i);
            i = next;
            continue;
        }
        const std::optional<std::size_t> answer = answerAt(std::string_view(s).substr(i), now);
        if (!answer) {
            // Bytes held before keep the time they arrived at.
            if (!wasHeld || i != 0) heldSince_ = now;
            held_ = s.substr(i);
            break;
        }
        if (*answer == 0) {
            keys += kEsc;
            ++i;
        } else {
            i += *answer;
        }
    }
    return keys;
}

std::string TerminalReplies::expire(Nanos now) {
    if (held_.empty() || now <= heldSince_ + kLimit) return {};
    // What can only be an answer or a report is no key, whole or not.
    const std::string_view answerOnly = "?><M";
    const bool dropped = held_.size() > 2 && answerOnly.find(held_[2]) != std::string_view::npos;
    std::string held = std::exchange(held_, {});
    if (dropped) return {};
    return held;
}

}  // namespace console
