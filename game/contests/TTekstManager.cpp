/*
 * Loads two text files and fills placeholders in their lines from the current game state. setup()
 * fills both stores; messages are filled in as getPopUpText() hands them out, while day texts
 * leave here raw and need przetworzTekst2() from the caller.
 */
#include "game/contests/TTekstManager.h"

#include "game/contests/TPanelKonkursu.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogRase.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"

TTekstManagerPtr gTekstManager;

namespace {
// Returned in place of a message when its number is outside 1..kMessages.
const char16_t* const kBeyond = u"(BEYOND TEXT ARRAY LENGTH!)";

UString levelName(int level) { return gPanelKonkursu ? gPanelKonkursu->levelName(level) : UString(); }
UString kindName(int kind) { return gPanelKonkursu ? gPanelKonkursu->kindName(kind) : UString(); }
}  // namespace

void TTekstManager::setup(UStringView popUpPath, UStringView kalendarzPath) {
    const TTxtFilePtr popUps = loadTextFile(popUpPath);
    for (int i = 0; i < kMessages; ++i) txt[i] = textLine(popUps, i + 1);
    KalendarzTxt = loadTextFile(kalendarzPath)->txt;
}

UString TTekstManager::getKalendarzStartTxt() const {
    return KalendarzTxt.empty() ? UString() : KalendarzTxt.front();
}

UString TTekstManager::getKalendarzRandomTxt() const {
    const int lines = int(KalendarzTxt.size());
    const int k = RandomInt(2, lines);
    // With an empty file no k passes both tests, so the array is never indexed.
    return k >= 1 && k <= lines ? KalendarzTxt[k - 1] : UString();
}

UString TTekstManager::getPopUpText(int n) const {
    return przetworzTekst(n >= 1 && n <= kMessages ? UStringView(txt[n - 1]) : UStringView(kBeyond));
}

UString TTekstManager::przetworzTekst2(UStringView text) const {
    const TDog* dog = GAME ? GAME->dog.get() : nullptr;
    // A dog without a breed still gets its name filled in; only the breed becomes empty.
    const UString breed = dog && dog->rase ? dog->rase->name : UString();
    const UString name = dog ? dog->name : UString();
    return Replace(Replace(text, u"#RASA#", breed), u"#IMIE#", name);
}

UString TTekstManager::przetworzTekst(UStringView text) const {
    const int kind = gGameTime ? gGameTime->konkurs : 0;
    const int level = gGameTime ? gGameTime->rodzaj : 0;
    UString out = Replace(text, u"#KONKURS#", kindName(kind));
    // The closing # keeps this from matching inside the two longer placeholders. At level 1 the
    // three replacements use levels 1, 0 and 2.
    out = Replace(out, u"#POZIOM#", levelName(level));
    out = Replace(out, u"#POZIOM_MNIEJ#", levelName(level - 1));
    return Replace(out, u"#POZIOM_WIECEJ#", levelName(level + 1));
}
