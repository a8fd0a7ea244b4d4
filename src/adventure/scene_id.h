// Every scene of the game, registered once: its id (which is also its name in messages) and
// the function that runs it.
#pragma once

#include <string_view>

namespace adventure {

// The registry: SCENE(id, function) for every scene, in the order of the game's places.
// clang-format off
#define STREETFOX_SCENES(SCENE) \
    /* opening and closing */ \
    SCENE(NameEntry, nameEntry) \
    SCENE(TitleMenu, titleMenu) \
    SCENE(Story, story) \
    SCENE(Credits, credits) \
    /* the home town */ \
    SCENE(TownHub, townHub) \
    /* the library and its internet */ \
    SCENE(Library, library) \
    SCENE(Internet, internet) \
    SCENE(InternetChat, internetChat) \
    SCENE(WebMail, webMail) \
    SCENE(RebelSite, rebelSite) \
    /* the library desk */ \
    SCENE(BookShelf, bookShelf) \
    SCENE(LibraryComputer, libraryComputer) \
    SCENE(Librarians, librarians) \
    SCENE(GermDeath, germDeath) \
    /* the kiosk, the toilet and the bank */ \
    SCENE(Kiosk, kiosk) \
    SCENE(TamagotchiBuy, tamagotchiBuy) \
    SCENE(SellerChat, sellerChat) \
    SCENE(Toilet, toilet) \
    SCENE(WashHands, washHands) \
    SCENE(SkipWash, skipWash) \
    SCENE(BankMachine, bankMachine) \
    /* Kuopio */ \
    SCENE(Kuopio, kuopio) \
    SCENE(Men, men) \
    SCENE(MenPushAway, menPushAway) \
    SCENE(KuopioStranded, kuopioStranded) \
    SCENE(BeatenDeath, beatenDeath) \
    SCENE(Women, women) \
    SCENE(NoWomenDeath, noWomenDeath) \
    SCENE(Blonde, blonde) \
    SCENE(Brunette, brunette) \
    SCENE(Redhead, redhead) \
    SCENE(RedheadDeath, redheadDeath) \
    /* Varkaus */ \
    SCENE(Varkaus, varkaus) \
    SCENE(HippieWants, hippieWants) \
    SCENE(HippieDeath, hippieDeath) \
    SCENE(DrugOffer, drugOffer) \
    SCENE(DrugSold, drugSold) \
    SCENE(VarkausStranded, varkausStranded) \
    SCENE(BankRobbery, bankRobbery) \
    SCENE(RobberyLoot, robberyLoot) \
    SCENE(KnockoutDeath, knockoutDeath) \
    SCENE(ArrestDeath, arrestDeath) \
    /* the town hall */ \
    SCENE(TownHall, townHall) \
    SCENE(TaxDeath, taxDeath) \
    SCENE(Shortfall, shortfall) \
    SCENE(Victory, victory)
// clang-format on

enum class SceneId {
#define STREETFOX_SCENE_ID(id, function) id,
    STREETFOX_SCENES(STREETFOX_SCENE_ID)
#undef STREETFOX_SCENE_ID
};

#define STREETFOX_SCENE_ONE(id, function) +1
inline constexpr int kSceneCount = 0 STREETFOX_SCENES(STREETFOX_SCENE_ONE);
#undef STREETFOX_SCENE_ONE

// The scene's name as written in the code, for test messages.
std::string_view sceneName(SceneId scene);

}  // namespace adventure
