// Trick learning: successes raise a trick's level until the dog knows it,
// and the known tricks form the in-game trick bar.
#include <algorithm>

#include "game/dog/TDog.h"
#include "game/dog/TNauka.h"
#include "game/dog/TSztuczka.h"
#include "platform/Console.h"

namespace {
const UString kZeros(41, u'0');
constexpr float kLearned = 100;
}  // namespace

// Adds one session to a trick and returns 1 only when that session completes it. The gain is a
// third of two inborn traits: with 60 and 30 it is 30, so the level goes 30, 60, 90, 120 and the
// fourth call succeeds.
int TDog::__didDogLearnedTrick(const std::shared_ptr<TSztuczka>& trick) {
    const TNaukaPtr n = __dogIsLearningTrick(trick);
    const float c = (wrodzonaCecha[POSLUSZENSTWO] + wrodzonaCecha[INTELIGENCJA]) / 3;
    PrintLine(u"DODAJNIK SKLADA SIE Z : (C_posluszenstwo) " + FloatToText(cecha[INTELIGENCJA]) +
              u"   (cecha_inteligencja) : " + FloatToText(wrodzonaCecha[INTELIGENCJA]) + u" SUMA : " +
              FloatToText(wrodzonaCecha[POSLUSZENSTWO] + wrodzonaCecha[INTELIGENCJA]));
    if (!n) {
        auto fresh = std::make_shared<TNauka>();
        fresh->trick = trick;
        fresh->poziom = c;
        listaNauki.push_back(fresh);
        PrintLine(kZeros);
        PrintLine(u"DODALEM : " + FloatToText(c));
        PrintLine(kZeros);
        // The call that opens the entry returns 0 whatever the gain, so training takes at least
        // two calls.
        return 0;
    }
    n->poziom += c;
    PrintLine(kZeros);
    PrintLine(u"DODALEM : " + FloatToText(c));
    PrintLine(kZeros);
    PrintLine(u"POZIOM OSIAGNIETY : " + FloatToText(n->poziom));
    if (n->poziom < kLearned) return 0;
    std::erase(listaNauki, n);
    ADD_cecha(INTELIGENCJA, 1.0f, 0);
    return 1;
}

namespace {
// Shared by training and save loading. It drops an unfinished learning entry and checks for a
// duplicate before adding, so repeating it for a known trick leaves one copy in the list.
void addKnown(TDog& d, const TSztuczkaPtr& trick) {
    std::erase_if(d.listaNauki, [&](const TNaukaPtr& n) { return n && n->trick == trick; });
    if (!d.__dogKnowTrick(trick)) d.znaneSztuczki.push_back(trick);
    trick->s = 0;
    trick->ds = 1.0f;
    trick->dim.x = 400;
    trick->dim.y = 300;
    trick->countDimensions();
    // Must follow the push_back, because the row is centred on the new number of tricks.
    d.countTricksPosition();
}
}  // namespace

void TDog::PROCEDURE_trickLearn(const std::shared_ptr<TSztuczka>& trick) {
    if (!trick || !__didDogLearnedTrick(trick)) return;
    addKnown(*this, trick);
    if (hooks.trickLearned) hooks.trickLearned(true);
}

void TDog::PROCEDURE_trickLearnReady(const std::shared_ptr<TSztuczka>& trick) {
    // Loading a save runs this for every known trick: no training reward.
    if (trick) addKnown(*this, trick);
}

void TDog::SET_trick(UStringView id, int replace) {
    const TSztuczkaPtr trick = findTrick(id);
    if (!trick) return;
    // An unknown trick gets one learning session here, and is then played whether or not that
    // session taught it.
    if (!__dogKnowTrick(trick)) PROCEDURE_trickLearn(trick);
    PROCEDURE_playTrick(trick, u"", 1, replace, 1);
}

int TDog::__dogKnowTrick(UStringView id) const {
    if (id.empty()) return 0;
    const UString wanted = UpperCase(id);
    for (const TSztuczkaPtr& t : znaneSztuczki)
        if (t && UpperCase(t->id) == wanted) return 1;
    return 0;
}

// Compares the pointer, not the id, so a second object with the same id is unknown here but known
// to the overload above.
int TDog::__dogKnowTrick(const std::shared_ptr<TSztuczka>& trick) const {
    return trick && std::find(znaneSztuczki.begin(), znaneSztuczki.end(), trick) != znaneSztuczki.end() ? 1
                                                                                                          : 0;
}

std::shared_ptr<TNauka> TDog::__dogIsLearningTrick(const std::shared_ptr<TSztuczka>& trick) const {
    for (const TNaukaPtr& n : listaNauki)
        if (n && n->trick == trick) return n;
    return nullptr;
}

void TDog::countTricksPosition() {
    const int n = int(znaneSztuczki.size());
    // The row is centred on x 430 with 40 per trick: three tricks start at 430 - 60 = 370 and
    // stand at 370, 410 and 450. A null entry keeps its slot as a gap.
    const int x0 = 430 - (40 * n) / 2;
    for (int i = 0; i < n; ++i) {
        if (!znaneSztuczki[size_t(i)]) continue;
        znaneSztuczki[size_t(i)]->dDim.x = float(x0 + 40 * i);
        znaneSztuczki[size_t(i)]->dDim.y = 35;
    }
}
