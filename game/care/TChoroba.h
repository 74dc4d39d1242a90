// The disease catalogue ("data/choroby.dat") and what a disease does to the
// dog: while it stands in the dog's list, some needs are capped every frame,
// so a sick dog cannot bring them above the disease's limits. Only the vet
// takes a disease off the list.
#pragma once

#include <memory>
#include <vector>

#include "platform/Text.h"

class TDog;

class TChoroba {
public:
    UString name;  // display name
    UString opis;  // description
    UString txt;   // shown when the disease starts
    UString id;    // compared upper-cased

    virtual ~TChoroba() = default;
    // One frame of this disease on the dog (the per-frame caps of its id).
    virtual void update(TDog& dog) const;

    static void updateChorobaSiersci(TDog& dog);
    static void updateZatrucie(TDog& dog);
    static void updateUrazLapki(TDog& dog);
    static void updatePrzeziebienie(TDog& dog);
    static void updateChorobaZakazna(TDog& dog);

    // The starts: the disease joins the dog's list (with its window) unless
    // it is there already, and the start caps apply either way.
    static void chorobaSiersci(TDog& dog);
    static void Zatrucie(TDog& dog);
    static void UrazLapki(TDog& dog);
    static void Przeziebienie(TDog& dog);
    static void ChorobaZakazna(TDog& dog);

    // Appends the catalogue's disease `id` to the dog's list and shows its
    // window over the in-game screen; nothing when the list holds it already
    // or the catalogue has no such disease.
    static void sprawdz(TDog& dog, UStringView id);

    // A need above `max` is brought down to it; caps never raise a need.
    static void cap(TDog& dog, int need, float max);
};
using TChorobaPtr = std::shared_ptr<TChoroba>;

extern std::vector<TChorobaPtr> gListaChorob;

// Start-up: reads the catalogue into a new list (the dog reaches the
// diseases through the wiring).
void loadDiseases(UStringView path = u"data/choroby.dat");
// The first entry whose id equals `id`, both upper-cased; null when none.
TChorobaPtr findDisease(UStringView id);
// Runs a start by its method's name ("chorobaSiersci", "Zatrucie",
// "UrazLapki", "Przeziebienie", "ChorobaZakazna"; any case). False for an
// unknown name.
bool startDisease(TDog& dog, UStringView starter);
// One frame of every disease in the dog's list.
void updateDiseases(TDog& dog);
