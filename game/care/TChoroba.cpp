/*
 * Reads the disease catalogue, adds diseases to a dog and holds its needs down while they last. A
 * start, reached by name through startDisease or called directly, goes through sprawdz, which puts
 * the catalogue's own shared entry into the dog's list, and then applies its caps. From then on
 * updateDiseases visits that list and each entry picks its caps by its id. The entries hold only
 * texts and an id, so nothing about a particular dog is stored in them.
 */
#include "game/care/TChoroba.h"

#include "game/care/TPanelChoroby.h"
#include "game/dog/TDog.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/TInGameView.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TChorobaPtr> gListaChorob;

// Since it only lowers, several diseases combine to the strictest limit in any order: NASTROJ
// capped at 50 by one and 25 by another ends at 25.
void TChoroba::cap(TDog& dog, int need, float max) {
    if (dog.potrzeba[need] > max) dog.potrzeba[need] = max;
}

// The per-frame id of the cold carries the Polish letter while the catalogue
// id it starts with does not, so as stored the cold has no per-frame caps:
// its start caps, re-applied every frame while its condition holds, limit it.
void TChoroba::update(TDog& dog) const {
    // An id that matches no branch has no per-frame effect.
    const UString key = UpperCase(id);
    if (key == u"CHOROBA_SIERSCI") updateChorobaSiersci(dog);
    else if (key == u"ZATRUCIE") updateZatrucie(dog);
    else if (key == u"URAZ_LAPKI") updateUrazLapki(dog);
    else if (key == u"PRZEZIĘBIENIE") updatePrzeziebienie(dog);
    else if (key == u"CHOROBA_ZAKAZNA") updateChorobaZakazna(dog);
}

void TChoroba::updateChorobaSiersci(TDog& dog) {
    cap(dog, TDog::SIERSC, 25);
    cap(dog, TDog::KONDYCJA, 25);
    // The start chorobaSiersci does not set this cap, so it takes hold only with the first update.
    cap(dog, TDog::NASTROJ, 50);
}

void TChoroba::updateZatrucie(TDog& dog) {
    cap(dog, TDog::NASTROJ, 25);
    cap(dog, TDog::ENERGIA, 40);
}

void TChoroba::updateUrazLapki(TDog& dog) { cap(dog, TDog::NASTROJ, 10); }

void TChoroba::updatePrzeziebienie(TDog& dog) { cap(dog, TDog::NASTROJ, 10); }

void TChoroba::updateChorobaZakazna(TDog& dog) {
    cap(dog, TDog::SIERSC, 40);
    cap(dog, TDog::KONDYCJA, 20);
    cap(dog, TDog::NASTROJ, 30);
}

void TChoroba::chorobaSiersci(TDog& dog) {
    // The caps below apply even when sprawdz adds nothing, whether the disease is already listed
    // or absent from the catalogue.
    sprawdz(dog, u"choroba_siersci");
    cap(dog, TDog::SIERSC, 25);
    cap(dog, TDog::KONDYCJA, 25);
}

void TChoroba::Zatrucie(TDog& dog) {
    sprawdz(dog, u"zatrucie");
    cap(dog, TDog::NASTROJ, 25);
    cap(dog, TDog::ENERGIA, 40);
}

void TChoroba::UrazLapki(TDog& dog) {
    sprawdz(dog, u"uraz_lapki");
    cap(dog, TDog::NASTROJ, 10);
}

void TChoroba::Przeziebienie(TDog& dog) {
    sprawdz(dog, u"przeziebienie");
    cap(dog, TDog::NASTROJ, 10);
}

void TChoroba::ChorobaZakazna(TDog& dog) {
    sprawdz(dog, u"choroba_zakazna");
    cap(dog, TDog::SIERSC, 40);
    cap(dog, TDog::KONDYCJA, 20);
}

void TChoroba::sprawdz(TDog& dog, UStringView id) {
    const TChorobaPtr disease = findDisease(id);
    // A start whose id the catalogue lacks must not put a null into the list
    // that the update, the window and the vet read.
    if (!disease) return;
    // Compared by id, not by pointer: after the catalogue is loaded again the dog may still hold
    // the earlier object for the same disease.
    const UString key = UpperCase(disease->id);
    for (const TChorobaPtr& had : dog.choroby)
        if (had && UpperCase(had->id) == key) return;
    // Listed before the window opens, so the dog already has the disease while it is shown.
    // Without a panel the disease starts silently.
    dog.choroby.push_back(disease);
    if (gPanelChoroby) gPanelChoroby->mainLoop(disease, inGameScreen(), 1);
}

TChorobaPtr findDisease(UStringView id) { return findById(gListaChorob, id); }

void loadDiseases(UStringView path) {
    gListaChorob.clear();
    const TKelFilePtr file = loadKelFile(path);
    const TTxtFilePtr text = loadTextFileNamedIn(*file, u"choroby::txtFile");
    const int n = file->countListed(u"choroby::ilosc", u"choroby::choroba");
    // Entries are numbered from 1, so the first id is read from "choroby::choroba1::id".
    for (int i = 1; i <= n; ++i) {
        const UString key = u"choroby::choroba" + IntToText(i) + u"::";
        const auto line = [&](const char16_t* field) {
            // These fields hold a number, not the text itself; it selects the line in the text
            // file that the catalogue names.
            return textLine(text, int(file->getFloat(key + field)));
        };
        auto d = std::make_shared<TChoroba>();
        d->id = file->getString(key + u"id");
        d->name = line(u"name");
        d->opis = line(u"opis");
        d->txt = line(u"txt");
        gListaChorob.push_back(d);
    }
}

bool startDisease(TDog& dog, UStringView starter) {
    using TStart = void (*)(TDog&);
    // Keys are upper case to match the raised `starter`. They come from the method names and have
    // no underscores, so a catalogue id such as "choroba_siersci" is not accepted here.
    static const std::pair<const char16_t*, TStart> kStarts[] = {
        {u"CHOROBASIERSCI", &TChoroba::chorobaSiersci}, {u"ZATRUCIE", &TChoroba::Zatrucie},
        {u"URAZLAPKI", &TChoroba::UrazLapki},           {u"PRZEZIEBIENIE", &TChoroba::Przeziebienie},
        {u"CHOROBAZAKAZNA", &TChoroba::ChorobaZakazna},
    };
    const UString key = UpperCase(starter);
    for (const auto& [name, start] : kStarts)
        if (key == name) {
            start(dog);
            // True means the name was known, not that a disease was added.
            return true;
        }
    return false;
}

void updateDiseases(TDog& dog) {
    // An update must not add or remove diseases, as that would invalidate this loop's iterators;
    // the updates here only lower needs.
    for (const TChorobaPtr& d : dog.choroby)
        if (d) d->update(dog);
}
