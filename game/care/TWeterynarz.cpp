/*
 * Sells the vet's treatments on top of the shared treatment screen. A purchase passes through
 * buy(), which weighs the price against the balance, asks potrzebnyZabieg() whether the dog has a
 * use for the treatment, and only then pays and applies it. The member picked carries the choice
 * through all these steps, so it has to stay set until the effect is done. The falling medicine
 * goes into the global gParticles, and leki_ remembers which of those particles belong to this
 * screen.
 */
#include "game/care/TWeterynarz.h"

#include <algorithm>

#include "game/care/TChoroba.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "toolkit/TextHelpers.h"

TWeterynarzPtr gWeterynarz;

namespace {

const int kMedicineImage = 7;
const int kMedicineCount = 101;

TDog* dogInPlay() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }

bool sameId(UStringView a, UStringView b) { return UpperCase(a) == UpperCase(b); }

// The info box "tlo" of the screen file.
constexpr TTreatmentScreen::TPickedLayout kLayout = TTreatmentScreen::layoutInBox(190, 240);

}  // namespace

void TWeterynarz::setup(UStringView dataPath, UStringView guiPath) {
    // The items have to exist before loadWidgets(), which links each one to its button by id.
    TTxtFilePtr txt = readItems(dataPath, u"weterynarz", u"lek", [](const TKelFile&, const UString&) {
        return std::make_shared<TMedicalItem>();
    });
    loadWidgets(guiPath);
    // The last number is the hint's title, and its text is taken from the line after it: 15 and 16
    // here.
    readTexts(txt, 17, 18, 15);
    niePotrzebaTxt = textLine(txt, 19);
    diagnozaTxt = textLine(txt, 20);
    zdrowyTxt = textLine(txt, 21);
    loadingStep();
}

int TWeterynarz::potrzebnyZabieg() const {
    if (!picked) return 0;
    if (picked->id == u"SZCZEPIENIE" || picked->id == u"BADANIE") return 1;
    const TDog* dog = dogInPlay();
    if (!dog) return 0;
    return std::any_of(dog->choroby.begin(), dog->choroby.end(),
                       [&](const TChorobaPtr& d) { return d && sameId(d->id, picked->id); })
               ? 1
               : 0;
}

UString TWeterynarz::diagnoza() const {
    const TDog* dog = dogInPlay();
    UString names;
    // Without a dog the loop runs over an empty list and the answer is zdrowyTxt. Two diseases
    // named A and B give "A, B".
    for (const TChorobaPtr& d : dog ? dog->choroby : std::vector<TChorobaPtr>{})
        if (d) names += (names.empty() ? u"" : u", ") + d->name;
    return names.empty() ? zdrowyTxt : Replace(diagnozaTxt, u"#CHOROBY#", names);
}

void TWeterynarz::buy() {
    if (!picked) return;
    if (!gCashManager || gCashManager->kasa < picked->cena) {
        tell(nieStacTxt);
    } else if (potrzebnyZabieg()) {
        pay(picked->cena, kLayout);
        wykonajZabieg();
        // Noted before picked is cleared, because the finding is told only afterwards. Clearing
        // picked makes the next click on the same button pick it again instead of buying it twice.
        const bool checkUp = picked->id == u"BADANIE";
        picked.reset();
        if (checkUp) tell(diagnoza());
    } else {
        tell(niePotrzebaTxt);
    }
}

void TWeterynarz::wykonajZabieg() {
    TDog* dog = dogInPlay();
    if (!dog || !picked) return;
    const int now = gameUnits();
    if (picked->id == u"SZCZEPIENIE") {
        dog->ostatnieSzczepienie = now;
    } else if (picked->id == u"BADANIE") {
        dog->ostatnieBadanie = now;
    } else {
        std::erase_if(dog->choroby,
                      [&](const TChorobaPtr& d) { return d && sameId(d->id, picked->id); });
        // A cure also counts as a vaccination and a check-up made at this moment.
        dog->ostatnieSzczepienie = dog->ostatnieBadanie = now;
        dog->zaniedbanie = 0;
        // The injury comes from over-training: healed, the paw starts afresh,
        // or the next run would hurt it again at once.
        if (picked->id == u"URAZ_LAPKI") dog->przetrenowanie = 0;
    }
    for (int k = 0; k < kMedicineCount; ++k) {
        const float speed = RandomFloat(1, 3);
        TParticlePtr p = addParticle(kMedicineImage, float(RandomInt(470, 760)),
                                     float(RandomInt(300, 560)), 1000000, 0, -speed, 1, 0, 1,
                                     0.01f, 0, 0.02f);
        p->blend = 1;
        // The start times are spread over the next two seconds, so the particles do not all set
        // off together.
        p->startTime = ClockMillis() + uint32_t(RandomInt(1, 2000));
        leki_.push_back(p);
    }
}

void TWeterynarz::finish() {
    TTreatmentScreen::finish();
    // Matched by pointer, so other particles in the shared list are left alone.
    std::erase_if(gParticles, [&](const TParticlePtr& p) {
        return std::find(leki_.begin(), leki_.end(), p) != leki_.end();
    });
    leki_.clear();
}

void TWeterynarz::_drawPicked() {
    drawPickedAt(kLayout);
}
