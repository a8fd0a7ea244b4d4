// The names of every scene of the game.
#pragma once

#include <string_view>

namespace adventure {

enum class SceneId {
    // opening and closing
    NameEntry,
    TitleMenu,
    Story,
    Credits,
    // the home town
    TownHub,
    // the library and its internet
    Library,
    Internet,
    InternetChat,
    WebMail,
    RebelSite,
    // the library desk
    BookShelf,
    LibraryComputer,
    Librarians,
    GermDeath,
    // the kiosk, the toilet and the bank
    Kiosk,
    TamagotchiBuy,
    SellerChat,
    Toilet,
    WashHands,
    SkipWash,
    BankMachine,
    // Kuopio
    Kuopio,
    Men,
    MenPushAway,
    KuopioStranded,
    BeatenDeath,
    Women,
    NoWomenDeath,
    Blonde,
    Brunette,
    Redhead,
    RedheadDeath,
    // Varkaus
    Varkaus,
    HippieWants,
    HippieDeath,
    DrugOffer,
    DrugSold,
    VarkausStranded,
    BankRobbery,
    RobberyLoot,
    KnockoutDeath,
    ArrestDeath,
    // the town hall
    TownHall,
    TaxDeath,
    Shortfall,
    Victory,
};

inline constexpr int kSceneCount = 46;

// The scene's name as written in the code, for test messages.
std::string_view sceneName(SceneId scene);

}  // namespace adventure
