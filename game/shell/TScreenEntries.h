// The screens that the shell's own screens open but do not own.
//
// The main menu, the in-game screen, its location tasks, the location
// chooser and the agility contest know a screen by its entry here, never by
// its class: every entry is set at
// start-up by the wiring (game/top/Wiring.cpp); a test that builds one corner of
// the game sets the entries its corner reaches.
#pragma once

#include <functional>
#include <memory>

#include "platform/Text.h"

class TStuff;
class TEkran;

struct TScreenEntries {
    // The belongings browser (gPrzedmioty.mainLoop): the owned item picked,
    // or null. klass: "ALL", "ALL-FOOD", "FOOD", "WATER", "KOSMETYK",
    // "ZABAWKA"; confirm 1 shows "ok" (a pick is returned), 0 only browses.
    std::function<std::shared_ptr<TStuff>(UStringView klass, int confirm)> belongings;

    // In-game buttons and location tasks; each runs its screen's loop and
    // returns when the screen has ended.
    std::function<void()> shop;        // gZakupy.mainLoop            "SCREEN" SHOPPING
    std::function<void()> locations;   // gPanelLokacji.mainLoop      "SCREEN" LOCATIONS
    std::function<void()> calendar;    // gKalendarz.mainLoop         "kalendarz"
    std::function<void()> toys;        // gPanelZabawek.mainLoop      "zabawki"
    std::function<void()> training;    // gPanelUczenia.mainLoop      "GO_TO_LEARNING"
    std::function<void()> sleep;       // gEkranSnu.mainLoop          the dog fell asleep
    std::function<void()> bath;        // gKapiel.mainLoop            "WASHING"
    std::function<void()> brushing;    // gSzczotkowanie.mainLoop     "BRUSHING"
    std::function<void()> tugOfWar;    // gPanelPrzeciagania.mainLoop "PLAYING"
    std::function<void()> track;       // gTorCwiczen.mainLoop        "TOR"
    std::function<void()> trophies;    // gPanelTrofeow.mainLoop      "TROFEA"

    // The camera (gAparat): whether film is left, and taking the picture
    // from the frame just drawn (the in-game screen has drawn the location
    // and the dog without panels).
    std::function<bool()> hasFilm;
    std::function<void()> takePhoto;

    // The places the location chooser leads to beyond the locations.
    std::function<void()> vet;               // gWeterynarz.mainLoop
    std::function<void()> groomer;           // gKosmetyczka.mainLoop
    std::function<void()> beautyContest;     // gKonkursPieknosci.mainLoop
    std::function<void()> obedienceContest;  // gKonkursPosluszenstwa.mainLoop
    std::function<void()> agilityContest;    // gKonkursAgility.mainLoop

    // The main menu's "play": the new game (breed and name), its result ""
    // when cancelled; the saved dogs, 1 a dog was loaded, 2 the player wants
    // a new one. Unset, "play" does nothing.
    std::function<UString(TEkran* behind)> newGame;  // gPanelNowejGry.mainLoop
    std::function<int()> savedDogs;                  // gPanelWyboruPsa.mainLoop

    // The agility race's results window over the contest (it ranks the
    // score and may promote).
    std::function<void()> agilityResults;  // gWynikiKonkursuAgility.mainLoop
};

extern TScreenEntries gScreens;
