#include "adventure/scene_loop.h"

#include "adventure/scenes/kiosk_toilet_bank.h"
#include "adventure/scenes/kuopio.h"
#include "adventure/scenes/library.h"
#include "adventure/scenes/library_desk.h"
#include "adventure/scenes/opening.h"
#include "adventure/scenes/town_hall.h"
#include "adventure/scenes/town_hub.h"
#include "adventure/scenes/varkaus.h"

namespace adventure {

SceneId runScene(SceneId scene, GameState& state, console::Console& con) {
    switch (scene) {
        case SceneId::NameEntry:
            return nameEntry(state, con);
        case SceneId::TitleMenu:
            return titleMenu(state, con);
        case SceneId::Story:
            return story(state, con);
        case SceneId::Credits:
            credits(con);
        case SceneId::TownHub:
            return townHub(state, con);
        case SceneId::Library:
            return library(state, con);
        case SceneId::Internet:
            return internet(state, con);
        case SceneId::InternetChat:
            return internetChat(state, con);
        case SceneId::WebMail:
            return webMail(state, con);
        case SceneId::RebelSite:
            return rebelSite(state, con);
        case SceneId::BookShelf:
            return bookShelf(state, con);
        case SceneId::LibraryComputer:
            return libraryComputer(state, con);
        case SceneId::Librarians:
            return librarians(state, con);
        case SceneId::GermDeath:
            return germDeath(state, con);
        case SceneId::Kiosk:
            return kiosk(state, con);
        case SceneId::TamagotchiBuy:
            return tamagotchiBuy(state, con);
        case SceneId::SellerChat:
            return sellerChat(state, con);
        case SceneId::Toilet:
            return toilet(state, con);
        case SceneId::WashHands:
            return washHands(state, con);
        case SceneId::SkipWash:
            return skipWash(state, con);
        case SceneId::BankMachine:
            return bankMachine(state, con);
        case SceneId::Kuopio:
            return kuopio(state, con);
        case SceneId::Men:
            return men(state, con);
        case SceneId::MenPushAway:
            return menPushAway(state, con);
        case SceneId::KuopioStranded:
            return kuopioStranded(state, con);
        case SceneId::BeatenDeath:
            return beatenDeath(state, con);
        case SceneId::Women:
            return women(state, con);
        case SceneId::NoWomenDeath:
            return noWomenDeath(state, con);
        case SceneId::Blonde:
            return blonde(state, con);
        case SceneId::Brunette:
            return brunette(state, con);
        case SceneId::Redhead:
            return redhead(state, con);
        case SceneId::RedheadDeath:
            return redheadDeath(state, con);
        case SceneId::Varkaus:
            return varkaus(state, con);
        case SceneId::HippieWants:
            return hippieWants(state, con);
        case SceneId::HippieDeath:
            return hippieDeath(state, con);
        case SceneId::DrugOffer:
            return drugOffer(state, con);
        case SceneId::DrugSold:
            return drugSold(state, con);
        case SceneId::VarkausStranded:
            return varkausStranded(state, con);
        case SceneId::BankRobbery:
            return bankRobbery(state, con);
        case SceneId::RobberyLoot:
            return robberyLoot(state, con);
        case SceneId::KnockoutDeath:
            return knockoutDeath(state, con);
        case SceneId::ArrestDeath:
            return arrestDeath(state, con);
        case SceneId::TownHall:
            return townHall(state, con);
        case SceneId::TaxDeath:
            return taxDeath(state, con);
        case SceneId::Shortfall:
            return shortfall(state, con);
        case SceneId::Victory:
            victory(con);
    }
    return SceneId::NameEntry;  // not reached: every scene is handled above
}

void runGame(console::Console& con, GameState& state, SceneId first) {
    SceneId scene = first;
    for (;;) scene = runScene(scene, state, con);
}

}  // namespace adventure
