#include "adventure/scene_id.h"

#include <array>

namespace adventure {

std::string_view sceneName(SceneId scene) {
    static constexpr std::array<std::string_view, kSceneCount> kNames = {
        "NameEntry",      "TitleMenu",       "Story",       "Credits",
        "TownHub",        "Library",         "Internet",    "InternetChat",
        "WebMail",        "RebelSite",       "BookShelf",   "LibraryComputer",
        "Librarians",     "GermDeath",       "Kiosk",       "TamagotchiBuy",
        "SellerChat",     "Toilet",          "WashHands",   "SkipWash",
        "BankMachine",    "Kuopio",          "Men",         "MenPushAway",
        "KuopioStranded", "BeatenDeath",     "Women",       "NoWomenDeath",
        "Blonde",         "Brunette",        "Redhead",     "RedheadDeath",
        "Varkaus",        "HippieWants",     "HippieDeath", "DrugOffer",
        "DrugSold",       "VarkausStranded", "BankRobbery", "RobberyLoot",
        "KnockoutDeath",  "ArrestDeath",     "TownHall",    "TaxDeath",
        "Shortfall",      "Victory",
    };
    static_assert(static_cast<int>(SceneId::Victory) + 1 == kSceneCount);
    return kNames[static_cast<std::size_t>(scene)];
}

}  // namespace adventure
