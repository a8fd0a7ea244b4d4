// The browser edition's entry point: the page's web terminal, clocks and event loop as the
// host of the browser platform, and the game run from the name question. The page's game host
// (web/game-host.js) defines the Module.streetfox* functions that these call and calls
// streetfox_receive with the player's input (and streetfox_key with the plain view's key that
// ends a pause).
#include <emscripten.h>

#include <string_view>

#include "adventure/game_state.h"
#include "adventure/plain_texts.h"
#include "adventure/scene_loop.h"
#include "console/console.h"
#include "i18n/language.h"
#include "web/browser_platform.h"
#include "web/plain_feed.h"

// clang-format off
EM_JS(void, sf_show, (const char* bytes, int length), {
    Module.streetfoxShow(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(double, sf_now, (), {
    return performance.now();
});
EM_JS(void, sf_time_of_day, (int* out), {
    const d = new Date();
    HEAP32[(out >> 2) + 0] = d.getHours();
    HEAP32[(out >> 2) + 1] = d.getMinutes();
    HEAP32[(out >> 2) + 2] = d.getSeconds();
    HEAP32[(out >> 2) + 3] = Math.floor(d.getMilliseconds() / 10);
});
// Both suspend the game's loop (ASYNCIFY) and give the browser control.
EM_JS(void, sf_sleep, (double timeoutMs), {
    return Asyncify.handleSleep(function(wakeUp) { Module.streetfoxSleep(timeoutMs, wakeUp); });
});
// The plain view's news: a kind (web::PlainNews) and its text.
EM_JS(void, sf_plain, (int kind, const char* text, int length), {
    Module.streetfoxPlain(kind, new TextDecoder().decode(HEAPU8.slice(text, text + length)));
});
EM_JS(void, sf_ended, (int status), {
    return Asyncify.handleSleep(function() { Module.streetfoxEnded(status); });
});
// The code of the language the page chose (web/language-switch.js), ASCII into `out`; its length.
EM_JS(int, sf_language, (char* out, int size), {
    const code = typeof window === 'object' ? window.streetfoxLanguage : undefined;
    if (typeof code !== 'string' || code.length >= size || /[^a-z]/.test(code)) return 0;
    for (let i = 0; i < code.length; ++i) HEAPU8[out + i] = code.charCodeAt(i);
    return code.length;
});
// clang-format on

namespace {

class PageHost : public web::Host {
  public:
    void show(std::string_view bytes) override {
        sf_show(bytes.data(), static_cast<int>(bytes.size()));
    }
    double nowMs() override { return sf_now(); }
    console::TimeOfDay timeOfDay() override {
        int t[4] = {};
        sf_time_of_day(t);
        return console::TimeOfDay{t[0], t[1], t[2], t[3]};
    }
    void sleep(std::optional<double> timeoutMs) override { sf_sleep(timeoutMs ? *timeoutMs : -1); }
    [[noreturn]] void ended(int status) override {
        // The page keeps the last screen; this instance of the game never runs again.
        for (;;) sf_ended(status);
    }
};

web::BrowserPlatform* thePlatform = nullptr;

}  // namespace

// The page's input: keys, on-screen keys and pasted text, as UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE void streetfox_receive(const char* bytes, int length) {
    if (thePlatform != nullptr && length > 0)
        thePlatform->receive(std::string_view(bytes, static_cast<std::size_t>(length)));
}

// The plain view's key that ends a pause: 0 types nothing (a modifier pressed alone), 1 is Enter.
extern "C" EMSCRIPTEN_KEEPALIVE void streetfox_key(int which) {
    const console::Key key{which == 1 ? console::KeyKind::Enter : console::KeyKind::Modifier, 0};
    if (thePlatform != nullptr) thePlatform->press({&key, 1});
}

int main() {
    static PageHost host;
    static web::BrowserPlatform platform(host);
    thePlatform = &platform;
    char language[16];
    const int length = sf_language(language, sizeof language);
    i18n::setLanguage(
        std::string_view(language, static_cast<std::size_t>(length)));  // else Finnish
    console::Console con(platform);
    static web::PlainFeed plain(
        [](web::PlainNews news, std::string_view text) {
            sf_plain(static_cast<int>(news), text.data(), static_cast<int>(text.size()));
        },
        adventure::plainTexts());
    con.follow(&plain);
    adventure::GameState state;
    adventure::runGame(con, state);
}
