/*
 * Steps one dog through each frame and draws its needs, traits and state icons. Needs run from 0
 * to 100 and drift at rates set by traits and by the states shown; their levels add and remove
 * those states in turn, and low ones build up niezadowolenie and zaniedbanie, which lead to an
 * escape task or a disease. Diseases go through the static hooks, which are tested before use.
 * update does nothing but wait while the dog is locked. Setup must have read the names before the
 * panels can show them.
 */
#include "game/dog/TDog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/Globals.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "game/shell/globalSnd.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TPalette.h"

std::vector<UString> TDog::nazwyPotrzeb;
std::vector<UString> TDog::nazwyCech;
TDog::THooks TDog::hooks;

namespace {
// The trait limits bind in ADD_cecha only: wylosujCechy draws from 1 and _updateCzujnosc lets
// CZUJNOSC sink to 0, so a trait can be below 10 until ADD_cecha next touches it.
constexpr float kNeedMin = 0, kNeedMax = 100, kTraitMin = 10, kTraitMax = 100;
constexpr int kHeartImage = 8;

TDogTaskPtr newTask(UStringView id) {
    auto t = std::make_shared<TDogTask>();
    t->id = UString(id);
    return t;
}

// The name is stored in upper case because PROCEDURE_glaskanie compares txt with an upper-case
// literal; the flag travels in the task's time field.
TDogTaskPtr animTask(UStringView name, int flag) {
    TDogTaskPtr t = newTask(u"ANIM");
    t->txt = UpperCase(name);
    t->time = flag;
    return t;
}

TDogTaskPtr pointTask(UStringView kind, float x, float z) {
    TDogTaskPtr t = newTask(UpperCase(kind));
    t->dx = x, t->dz = z;
    return t;
}

// Written so that a NaN, which fails the comparison, comes out as 0 instead of sticking in the
// need.
float clampNeed(float v) { return v >= kNeedMin ? std::min(v, kNeedMax) : kNeedMin; }

// An index outside the list gives an empty text, so a panel drawn before Setup or for a missing
// name just leaves the place blank.
UString nameAt(const std::vector<UString>& names, int i) {
    return i >= 0 && i < int(names.size()) ? names[size_t(i)] : UString();
}

void drawBar(float x, float y, float width, float fraction) {
    SetColor(palette::kBrownDark.r, palette::kBrownDark.g, palette::kBrownDark.b);
    DrawRect(x, y, width, 3);
    SetColor(palette::kHoneyLight.r, palette::kHoneyLight.g, palette::kHoneyLight.b);
    DrawRect(x, y, width * std::clamp(fraction, 0.0f, 1.0f), 3);
}

// The panels' two columns leave a lane from x + 53 to x + 97 free: there a
// new state's icon fades in (at 710, 550 for the in-game panel at 635).
constexpr int kLeftColumn = -7, kRightColumn = 97, kColumnW = 60;

constexpr float kNeedBarWidth = kColumnW;

// Where need k's bar starts on the panel at (x, y): two columns of four.
void needBarPlace(int k, int x, int y, float& bx, float& by) {
    // Need 5 on a panel at (635, 500) is in the right column, second row: its bar starts at 635 +
    // 97 = 732 and 500 + 20 = 520.
    bx = float(x + (k < 4 ? kLeftColumn : kRightColumn));
    by = float(y + 20 * (k % 4));
}

// The needs panel's bars as two draws, the troughs and the fills, laid out
// again only when a value or the panel's place changes. No bar overlaps
// another need's, so the picture is that of drawBar need by need.
class TNeedBars {
public:
    using Fractions = std::array<float, TDog::kNeeds>;
    void draw(int x, int y, const Fractions& fractions) {
        // laidOut_ is needed for the first call: a panel at (0, 0) with all needs empty would
        // match the zeroed members and draw no bars.
        if (!laidOut_ || x != x_ || y != y_ || fractions != fractions_) layOut(x, y, fractions);
        SetColor(palette::kBrownDark.r, palette::kBrownDark.g, palette::kBrownDark.b);
        DrawRects(troughs_.data(), int(troughs_.size()));
        SetColor(palette::kHoneyLight.r, palette::kHoneyLight.g, palette::kHoneyLight.b);
        DrawRects(fills_.data(), int(fills_.size()));
    }
private:
    void layOut(int x, int y, const Fractions& fractions) {
        laidOut_ = true, x_ = x, y_ = y, fractions_ = fractions;
        troughs_.clear();
        fills_.clear();
        for (int k = 0; k < TDog::kNeeds; ++k) {
            float bx = 0, by = 0;
            needBarPlace(k, x, y, bx, by);
            troughs_.push_back({bx, by, kNeedBarWidth, 3});
            fills_.push_back({bx, by, kNeedBarWidth * std::clamp(fractions[size_t(k)], 0.0f, 1.0f), 3});
        }
    }
    bool laidOut_ = false;
    int x_ = 0, y_ = 0;
    Fractions fractions_{};
    std::vector<TRect2D> troughs_, fills_;
};

// One cache serves every dog. Dogs with different values drawn in turn only cost a new layout each
// time; the bars shown are still those passed in.
TNeedBars& needBars() {
    static TNeedBars bars;
    return bars;
}

// The width is measured in the current font, so the font has to be set before the call.
void drawCentred(const UString& text, float cx, float y) {
    DrawString(text, cx - float(StringWidth(text)) / 2, y);
}

// A floating gain or loss in the middle of the screen.
void floatingText(const UString& text, float dy, bool gain) {
    addTextParticle(text, 400, 300 + dy, 0, -0.8f, 0.6f, 0, 0.005f, gFontAklatan24,
                    createRGB(0, 0, 0), gain ? palette::kGrassLight : palette::kBerryLight);
}
}  // namespace

// ---- set-up and creation ----

// A new dog's breed, model and barks from the breed manager.
static bool attachFromManager(TDog& d, UStringView breedId) {
    // The breed and its bark theme are stored only once the model exists, so a false result leaves
    // the dog's rase as it was.
    TDogRasePtr rase = gDogManager ? gDogManager->getRaseById(breedId) : nullptr;
    if (!rase) return false;
    d.model = createDogModel(rase->id);
    if (!d.model) return false;
    d.model->scale = 0.6f;
    d.rase = rase;
    d.sndTheme = rase->soundTheme;
    return true;
}

void TDog::Setup() {
    // Line n goes to index n - 1. The first eight lines name the needs in index order and the
    // ninth, index 8, is the panel's title; in the traits file the title is the sixth line, index
    // 5.
    const TTxtFilePtr needs = loadTextFile(u"txt/potrzeby.txt");
    nazwyPotrzeb.clear();
    for (int n = 1; n <= 9; ++n) nazwyPotrzeb.push_back(textLine(needs, n));
    const TTxtFilePtr traits = loadTextFile(u"txt/cechy.txt");
    nazwyCech.clear();
    for (int n = 1; n <= 6; ++n) nazwyCech.push_back(textLine(traits, n));
}

std::shared_ptr<TDog> TDog::createDog(UStringView breedId) {
    auto d = std::make_shared<TDog>();
    // Each date is drawn on its own, from 10 to 10 * 7 * 24 = 1680 units. _updateSick measures the
    // distance from them to the game's units, so the two sicknesses seldom come due together.
    d->ostatnieBadanie = 10 * RandomInt(1, 7) * RandomInt(1, 24);
    d->ostatnieSzczepienie = 10 * RandomInt(1, 7) * RandomInt(1, 24);
    // A dog of no breed would have no model and no innate ranges.
    if (!attachFromManager(*d, breedId)) return nullptr;
    d->wylosujCechy();
    // Fresh toy models for every new dog.
    loadToys();
    // The toy in play was one of the models just replaced.
    if (inGame()) inGame()->setToy(nullptr);
    // Needs the breed attached above: the inborn value is drawn between that breed's two limits
    // for the trait, apart from the current value wylosujCechy has drawn.
    for (int i = 0; i < kTraits; ++i) {
        d->wrodzonaCecha[i] = float(RandomInt(d->rase->cecha[i][0], d->rase->cecha[i][1]));
    }
    return d;
}

void TDog::wylosujCechy() {
    for (float& c : cecha) c = float(RandomInt(1, 100));
}

// ---- value changes ----

void TDog::SET_need(int i, float x) { potrzeba[i] = clampNeed(potrzeba[i] + x); }
// SET_need adds x to the need rather than assigning it, so the two do the same: a need of 95 with
// x = 10 ends at 100.
void TDog::ADD_potrzeba(int i, float x) { SET_need(i, x); }

// A change that overshoots a limit is cut and shows no text. From 99.5 a gain of 1 ends silently
// at 100; from 99 it lands exactly on 100 and still floats its "+1".
void TDog::ADD_cecha(int i, float x, float dy) {
    cecha[i] += x;
    if (cecha[i] > kTraitMax) {
        cecha[i] = kTraitMax;
        return;
    }
    if (cecha[i] < kTraitMin) {
        cecha[i] = kTraitMin;
        return;
    }
    const bool gain = x >= 0;
    // The sign is written separately, so only the size's whole part is printed: a change of -2.7
    // reads "-2".
    const UString amount = IntToText((long long)std::trunc(std::fabs(x)));
    floatingText(nameAt(nazwyCech, i) + (gain ? u" +" : u" -") + amount, dy, gain);
}

void TDog::TakePrice() {
    // NASTROJ rises by 1 to 5 points here, as SET_need adds.
    SET_need(NASTROJ, float(RandomInt(1, 5)));
    ADD_cecha(INTELIGENCJA, 1.0f, 0);
}

void TDog::SET_screenPosition() { screenx = 400, screeny = 300; }

TDim TDog::getScreenDim() {
    // A position of exactly (0, 0) counts as not yet set and becomes the middle of the screen.
    if (screenx == 0 && screeny == 0) SET_screenPosition();
    return createDim(int(screenx), int(screeny));
}

// Until the time is up update skips needs, tasks and icons alike. A second call replaces the end
// time, even with an earlier one.
void TDog::lock(int ms) {
    locked = 1;
    lockTime = ClockMillis() + uint32_t(ms);
}

void TDog::szczeknij() { globalSnd::pies_szczeka(sndTheme); }

// ---- the frame step ----

void TDog::update() {
    if (locked) {
        _updateLock();
        return;
    }
    _updateSick();
    _updateModel();
    _updateTasks(1);
    // The icons step before the needs, so a state that this frame's needs add makes its first step
    // on the next frame.
    _updateStates();
    _updateNeeds(0);
    _updateBehavior();
    _updateCzujnosc();
}

// With lockTime 0xFFFFFFF0 and a clock that has wrapped round to 5 the difference is 21, so the
// lock ends; comparing 5 with lockTime directly would hold the dog for weeks.
void TDog::_updateLock() {
    // Signed difference: the millisecond clock wraps.
    if (int32_t(ClockMillis() - lockTime) > 0) unlock();
}

void TDog::_updateModel() {
    if (model) model->_updateModel(TDogModel::kRoomFactor);
}

void TDog::_updateTasks(int mode) { runTasks(mode); }

void TDog::_updateSick() {
    if (inGameFading()) return;
    const int units = gameUnits();
    auto start = [this](UStringView starter) {
        if (hooks.startDisease) hooks.startDisease(*this, starter);
    };
    // The distance counts in both directions. While it stays over the limit the hook is called on
    // every frame, not once.
    if (std::abs(units - ostatnieBadanie) > kSicknessUnits) start(u"Przeziebienie");
    if (std::abs(units - ostatnieSzczepienie) > kSicknessUnits) start(u"ChorobaZakazna");
    if (hooks.updateDiseases) hooks.updateDiseases(*this);
}

void TDog::_updateNeeds(int sleeping) {
    // The order matters: the states are settled from the old levels, growth then applies the rates
    // of those states, and the last step judges the levels that result.
    __updateNeedsOnStates();
    __updateNeedsGrow(sleeping);
    __updateNeedsWork(sleeping);
}

// Different levels for adding and removing keep a state from flickering. The state glod comes
// below 35 and goes only above 75, so a dog fed from 30 to 60 still shows it; najedzony comes
// above 75 and stays down to 60. Adding on every frame is harmless, as STATE_addState ignores a
// state already listed.
void TDog::__updateNeedsOnStates() {
    const float* n = potrzeba;
    if (n[GLOD] < 35) STATE_addState(u"glod");
    if (n[PRAGNIENIE] < 35) STATE_addState(u"pragnienie");
    if (n[ENERGIA] < 40) STATE_addState(u"zmeczenie");
    if (n[NASTROJ] < 35) STATE_addState(u"smutek");
    if (n[CZYSTOSC] < 40) STATE_addState(u"brudny");
    if (n[SIERSC] < 40) STATE_addState(u"niewyszczotkowana");

    if (n[GLOD] > 75) STATE_removeState(u"glod"), STATE_addState(u"najedzony");
    if (n[PRAGNIENIE] > 75) STATE_removeState(u"pragnienie"), STATE_addState(u"napojony");
    if (n[ENERGIA] > 50) STATE_removeState(u"zmeczenie");
    // Shown only above the level it is kept at: between the two it would be
    // added and faded out again on every frame.
    if (n[ENERGIA] > 85) STATE_addState(u"pelnyEnergii");
    if (n[NASTROJ] > 50) STATE_removeState(u"smutek");
    if (n[NASTROJ] > 80) STATE_addState(u"radosc");
    if (n[CZYSTOSC] > 85) STATE_removeState(u"brudny"), STATE_addState(u"czysty");
    if (n[SIERSC] > 80) STATE_removeState(u"niewyszczotkowana"), STATE_addState(u"blyszczaca");

    if (n[GLOD] < 60) STATE_removeState(u"najedzony");
    if (n[PRAGNIENIE] < 60) STATE_removeState(u"napojony");
    if (n[ENERGIA] < 85) STATE_removeState(u"pelnyEnergii");
    if (n[NASTROJ] < 60) STATE_removeState(u"radosc");
    if (n[CZYSTOSC] < 60) STATE_removeState(u"czysty");
    if (n[SIERSC] < 60) STATE_removeState(u"blyszczaca");

    // The gain of 0.01 per frame unit outweighs the base loss in __updateNeedsGrow, at most
    // 0.00075 after its halving, so NASTROJ climbs during play.
    if (__dogIsPlaying()) potrzeba[NASTROJ] = std::min(kNeedMax, potrzeba[NASTROJ] + 0.01f * gFrameDelta);
}

void TDog::__updateNeedsGrow(int sleeping) {
    // Rates by need index, negative for a loss. They are summed first and applied together at the
    // end, halved and scaled by the frame time.
    float r[kNeeds] = {};
    r[0] = r[1] = -0.0015f;
    r[5] = -0.002f;
    r[6] = -0.0015f;
    r[7] = -0.002f;
    // The inborn trait slows this loss: at 40 the rate is -0.0015 * 60 / 100 = -0.0009, at 100 it
    // is zero.
    r[4] = -0.0015f * (100 - wrodzonaCecha[WESOLOSC]) / 100;
    // Asleep, need 2 recovers by 0.1 per frame unit after the halving and needs 3 and 4 hold
    // still, while the others go on falling. The state modifiers below do not apply.
    if (sleeping) {
        r[2] = 0.2f;
        r[3] = 0;
        r[4] = 0;
    } else {
        const float* n = potrzeba;
        r[2] = -0.002f * (100 - cecha[WESOLOSC]) / 100;
        // Need 3 falls only while at least one of these four is low; otherwise it keeps its value
        // unless a state changes it.
        r[3] = n[CZYSTOSC] < 60 || n[SIERSC] < 60 || n[GLOD] < 50 || n[PRAGNIENIE] < 50 ? -0.0015f : 0;
        struct TModifier {
            const char16_t* state;
            float d[kNeeds];
        };
        // r0 .. r7 added while the state is shown.
        static const TModifier kModifiers[] = {
            {u"glod", {0, 0, -0.00015f, 0, -0.001f, 0, 0, 0}},
            {u"najedzony", {0, 0, 0.005f, 0, 0.005f, 0, 0, 0}},
            {u"spragniony", {0, -0.001f, 0, 0, -0.005f, 0, 0, 0}},
            {u"napojony", {0, 0, 0.002f, 0, 0, 0, 0, 0}},
            {u"znudzony", {0, 0, 0, 0, -0.0005f, 0, 0, 0}},
            {u"ubawiony", {0, 0, 0, 0, 0.005f, 0, 0, 0}},
            {u"smutek", {0, 0, 0, 0, 0, 0, 0, -0.0005f}},
            {u"radosc", {0, 0, 0, 0, 0, 0, 0, 0.0005f}},
            {u"zmeczenie", {-0.0005f, -0.0005f, 0, 0, 0, 0, 0, 0}},
            {u"pelnyEnergii", {0, 0, 0, 0, 0.0005f, 0, 0, 0.005f}},
            {u"sennosc", {0, 0, -0.001f, 0, -0.0005f, 0, 0, 0}},
            {u"brudny", {0, 0, 0, 0, -0.0005f, 0, 0, -0.001f}},
            {u"czysty", {0, 0, 0, 0, 0.0005f, 0, 0, 0.002f}},
            {u"niewyszczotkowana", {0, 0, 0, 0, -0.0005f, 0, 0, -0.002f}},
            {u"blyszczaca", {0, 0, 0, 0, 0.0005f, 0, 0, 0.001f}},
            {u"chory", {0, 0, -0.001f, 0, -0.0025f, 0, 0, -0.0005f}},
        };
        // Modifiers add up. With brudny and niewyszczotkowana both shown, r[7] goes from -0.002 to
        // -0.005. An icon that is still fading out counts as shown.
        for (const TModifier& m : kModifiers) {
            if (!STATE_isState(m.state)) continue;
            for (int i = 0; i < kNeeds; ++i) r[i] += m.d[i];
            // The view makes this a comparison of text; two bare pointers would be compared by
            // address.
            if (UStringView(m.state) == u"radosc") STATE_removeState(u"smutek");
        }
    }
    for (int i = 0; i < kNeeds; ++i) SET_need(i, r[i] * 0.5f * gFrameDelta);
}

void TDog::__updateNeedsWork(int sleeping) {
    if (sleeping) return;
    ___updateNiezadowolenie();
    ___updateZaniedbanie();
}

// Each of the four needs adds its own share per frame unit: 0 gives +0.25, 24 gives +0.01, 45
// gives -0.04 and 80 gives -0.24. The + 1 keeps the division finite at 0. One starved need can
// thus outweigh several that are merely fair.
void TDog::___updateNiezadowolenie() {
    float d = 0;
    for (int i : {NASTROJ, ZABAWA, GLOD, PRAGNIENIE}) {
        const float v = potrzeba[i];
        if (v < 25) d += 0.01f * 25 / (v + 1);
        else if (v <= 65) d -= 0.002f * (v - 25);
        else d -= 0.003f * v;
    }
    niezadowolenie += d * gFrameDelta;
    if (niezadowolenie > kEscapeLevel) {
        niezadowolenie = kEscapeLevel;
        // Once: the escape task must not pile up frame after frame.
        const bool queued = std::any_of(tasks.begin(), tasks.end(),
                                        [](const TDogTaskPtr& t) { return t->id == u"ESCAPE"; });
        // The queue holds only waiting tasks, so an escape already running is caught by
        // __dogEscaped. The 0 appends the new task behind those waiting instead of clearing them.
        if (!queued && !__dogEscaped()) TASK_escape(0);
    }
    if (niezadowolenie < 0) niezadowolenie = 0;
    wyspanie = std::max(0.0f, wyspanie - 0.03f * gFrameDelta);
}

// Per frame, not per 60-Hz frame.
void TDog::___updateZaniedbanie() {
    float d = 0;
    // A need at 7 adds 0.005 * (5 + 1) = 0.03 and one at 80 takes off 0.1; from 40 to 60 nothing
    // changes. A need at 0 fills zaniedbanie at once, less whatever the other need takes off.
    for (int i : {SIERSC, CZYSTOSC}) {
        const float v = potrzeba[i];
        if (v <= 0) d += kNeglectMax;  // the rule's 35 / v: no limit
        else if (v < 35) d += 0.5f * 0.01f * (35 / v + 1);
        else if (v < 40) d += 0.5f * 0.01f;
        else if (v > 60) d -= 0.5f * 0.01f * (v - 60);
    }
    zaniedbanie = std::clamp(zaniedbanie + d, 0.0f, kNeglectMax);
    // Tested after the clamp and on every frame, so the hook is called repeatedly for as long as
    // the level stays above the limit.
    if (zaniedbanie > kNeglectDisease && !inGameFading() && hooks.startDisease)
        hooks.startDisease(*this, u"chorobaSiersci");
}

void TDog::_updateBehavior() {
    const auto loc = currentLocation();
    if (loc && loc->id == u"Sypialnia" && __willDogSleep()) PROCEDURE_goToSleep();
}

void TDog::_updateCzujnosc() {
    const auto loc = currentLocation();
    if (!loc) return;
    float& t = cecha[CZUJNOSC];
    // OGROD is excluded by name, so CZUJNOSC falls there as it does in places that are no spacer.
    if (loc->spacer() && UpperCase(loc->id) != u"OGROD") {
        const float before = std::trunc(t);
        t = std::min(kTraitMax, t + 0.0002f * gFrameDelta);
        // Tiny gains stay silent until the whole part steps up, as from 41.9999 to 42.0001.
        // ADD_cecha is not used, since it would float a text on every frame.
        if (std::trunc(t) - before == 1) floatingText(nameAt(nazwyCech, CZUJNOSC) + u"+1", 0, true);
    } else {
        // The fall goes on to 0, past the lower limit ADD_cecha keeps.
        t = std::max(0.0f, t - 0.0001f * gFrameDelta);
    }
}

void TDog::_updateSleep() {
    // In sleep mode ___updateNiezadowolenie is skipped, and with it the waking loss of 0.03, so
    // wyspanie gains the full 0.05 per frame unit.
    _updateNeeds(1);
    wyspanie += 0.05f * gFrameDelta;
}

void TDog::_updateExcercise() {
    przetrenowanie += 0.2f * gFrameDelta;
    // The cost grows with the trait: at WESOLOSC 80 it is 0.04 per frame unit.
    SET_need(ENERGIA, -(cecha[WESOLOSC] * 0.0005f * gFrameDelta));
    wytrenowanie += 0.1f * gFrameDelta;
    // A point of WESOLOSC takes 1000 frame units of exercise without a break, as _updateCechyDown
    // takes back a tenth of the gain rate. Whatever exceeds 100 is dropped.
    if (wytrenowanie >= 100) {
        ADD_cecha(WESOLOSC, 1.0f, 0);
        wytrenowanie = 0;
    }
    // The limit rises with the trait: at WESOLOSC 50 it is 50000, which is 250000 frame units at
    // 0.2 each.
    if (przetrenowanie >= 1000 * cecha[WESOLOSC] && !inGameFading() && hooks.startDisease)
        hooks.startDisease(*this, u"UrazLapki");
}

void TDog::_updateCechyDown() { wytrenowanie = std::max(0.0f, wytrenowanie - 0.01f * gFrameDelta); }

void TDog::_updateEscapeCheck() {
    if (__willDogEscape()) TASK_SpecialEscape();
}

void TDog::PROCEDURE_glaskanie() {
    // A call that finds another task running only switches to the animation and counts nothing.
    // Progress needs further calls while that animation is still the current task.
    if (!(task && task->id == u"ANIM" && task->txt == u"SZCZOTKOWANIE")) {
        task = animTask(u"szczotkowanie", 0);
        return;
    }
    glaskanie += 3 * gFrameDelta;
    // A fixed amount per call, whereas glaskanie above grows with the frame time and reaches 1000
    // after about 334 frame units.
    ADD_potrzeba(ZABAWA, 0.03f);
    if (glaskanie >= 1000) {
        ADD_cecha(POSLUSZENSTWO, 1.0f, 0);
        glaskanie = 0;
        if (gGameTime) gGameTime->byloGlaskanie = 1;
    }
    // About one call in five releases a heart, within 25 pixels of the mouse on either axis.
    if (RandomInt(1, 5) == 5) {
        const float px = float(gMouse.x + RandomInt(-25, 25));
        const float py = float(gMouse.y + RandomInt(-25, 25));
        const float ax = float(RandomDouble(-1, 1)), ay = float(RandomDouble(-1, 1));
        TParticlePtr p = addParticle(kHeartImage, px, py, 5000, ax, ay, 1, 0, 0.5f, 2, 0.02f, 0.02f);
        p->blend = 1;
    }
}

// ---- the shadow ----

void TDog::placeShadow(float ox, float oy, float oz, float scale) const {
    // The manager owns a single shadow entity, so the last placement before the scene is drawn is
    // the one seen.
    TEntity* cien = gDogManager ? gDogManager->cien : nullptr;
    if (!cien || !model) return;
    const TDogModel& m = *model;
    const float turn = m._dogMesh ? float(m._dogMesh->dodajnikKata) : 0;
    // The offsets are added to the model's position as they are, not turned with its heading.
    PositionEntity(cien, m.x + ox, m.y + oy, m.z + oz);
    RotateEntity(cien, m.xr, m.yr + turn, m.zr);
    ScaleEntity(cien, scale, scale, scale);
    ShowEntity(cien);
}

// The offsets are multiplied by s so that the shadow keeps its place under a dog of another size.
// This variant has no sideways offset and uses s itself as the size; the ones below take a size
// factor from the breed as well.
void TDog::_updateShadow(float s) {
    if (rase) placeShadow(0, rase->dodajnikCieniaY * s, rase->dodajnikCieniaZ * s, s);
}

void TDog::_updateShadowKapiel(float s) {
    if (rase)
        placeShadow(rase->cienKapieliX * s, rase->cienKapieliY * s, rase->cienKapieliZ * s,
                    rase->cienKapieliS * s);
}

void TDog::_updateShadowSzczotkowanie(float s) {
    if (rase)
        placeShadow(rase->cienSzczotkowaniaX * s, rase->cienSzczotkowaniaY * s, rase->cienSzczotkowaniaZ * s,
                    rase->cienSzczotkowaniaS * s);
}

void TDog::_updateShadowTor(float s) {
    if (rase) placeShadow(rase->cienToruX * s, rase->cienToruY * s, rase->cienToruZ * s, rase->cienToruS * s);
}

void TDog::_updateShadowKonkursPieknosci(float s) {
    if (rase)
        placeShadow(rase->cienKonkursuPieknosciX * s, rase->cienKonkursuPieknosciY * s,
                    rase->cienKonkursuPieknosciZ * s, rase->cienKonkursuPieknosciS * s);
}

void TDog::_updateShadowKonkursPosluszenstwa(float s) {
    if (rase)
        placeShadow(rase->cienKonkursuPosluszenstwaX * s, rase->cienKonkursuPosluszenstwaY * s,
                    rase->cienKonkursuPosluszenstwaZ * s, rase->cienKonkursuPosluszenstwaS * s);
}

// ---- the tasks the needs start ----

void TDog::TASK_escape(int replace) {
    if (replace) tasks.clear();
    tasks.push_back(newTask(u"ESCAPE"));
}

void TDog::TASK_SpecialEscape() {
    if (inGame() && inGame()->dogLocked()) return;
    // Assigning drops whatever was waiting: the dog runs to the point (2000, 400) first and
    // escapes after that. The task already under way is not touched here.
    tasks = {pointTask(u"RUN", 2000, 400), newTask(u"ESCAPE")};
    if (inGame()) inGame()->lock();
}

void TDog::PROCEDURE_goToSleep() { goToSleepNow(); }

// ---- queries ----

int TDog::__willDogEscape() const {
    // A high niezadowolenie alone is not enough; one of the four needs must also be low at this
    // moment, so feeding or playing in time can still hold the dog.
    const float* n = potrzeba;
    return niezadowolenie > 750 && (n[NASTROJ] < 10 || n[ZABAWA] < 25 || n[GLOD] < 25 || n[PRAGNIENIE] < 25)
               ? 1
               : 0;
}

// The wyspanie test keeps a dog that has just slept from lying down again at once, even with its
// ENERGIA still low.
int TDog::__willDogSleep() const { return potrzeba[ENERGIA] < 35 && wyspanie < 50 ? 1 : 0; }
int TDog::__willDogSleep2() const { return potrzeba[ENERGIA] < 50 && wyspanie < 50 ? 1 : 0; }
int TDog::_isTired() const { return potrzeba[ENERGIA] < 25 ? 1 : 0; }
int TDog::_moznaGlaskac() const { return runningTaskIs(u"EAT") || runningTaskIs(u"DRINK") ? 0 : 1; }

UString TDog::__dogSickness() const {
    // Only the first disease in the list is named, however many there are.
    if (choroby.empty() || !choroby.front() || !hooks.diseaseName) return UString();
    return hooks.diseaseName(*choroby.front());
}

// Icons stack upwards from y = 450: with three in the list the next goes to 450 - 120 = 330. The
// result depends on the list's size, so it must be asked before the icon is pushed.
TDim TDog::getStatePosition() const { return createDim(25, 450 - 40 * int(listaStanow.size())); }

int TDog::__dogIsPlaying() const {
    return runningTaskIs(u"RUN") || (inGame() && inGame()->toy()) ? 1 : 0;
}

// GAME-END counts as escaped too, so no new escape is queued during it.
int TDog::__dogEscaped() const { return runningTaskIs(u"ESCAPE") || runningTaskIs(u"GAME-END"); }

// ---- state icons ----

int TDog::STATE_isState(UStringView name) const {
    // Case is ignored. An icon fading out after STATE_removeState is still listed and counts, so
    // the same state cannot come back until STATE_removeTotaly has taken the old icon.
    const UString wanted = UpperCase(name);
    for (const TStatePtr& s : listaStanow)
        if (s->_stateData && UpperCase(s->_stateData->id) == wanted) return 1;
    return 0;
}

void TDog::STATE_addState(UStringView name) {
    if (STATE_isState(name)) return;
    TStateDataPtr data = findStateData(name);
    // A name without state data adds nothing.
    if (!data) return;
    auto icon = std::make_shared<TState>();
    icon->_pomocniczeDim = getStatePosition();
    icon->_stateData = data;
    listaStanow.push_back(icon);
}

void TDog::STATE_removeState(UStringView name) {
    const UString wanted = UpperCase(name);
    for (const TStatePtr& s : listaStanow) {
        if (s->_stateData && UpperCase(s->_stateData->id) == wanted) {
            // This only starts the fade-out. The icon keeps its slot until _updateStates finds it
            // faded and calls STATE_removeTotaly.
            s->ds = 0;
            s->da = 0;
            return;
        }
    }
}

void TDog::STATE_removeTotaly(const TStatePtr& icon) {
    std::vector<TStatePtr> rest;
    for (const TStatePtr& s : listaStanow)
        if (s != icon) rest.push_back(s);
    // Emptied and refilled because getStatePosition counts the list: each icon pushed back takes
    // the next slot, which closes the gap the removed one left.
    listaStanow.clear();
    std::vector<TStatePtr> underway;
    for (const TStatePtr& s : rest) {
        if (s->state == u"FLY" || s->state == u"START") {
            underway.push_back(s);
            continue;
        }
        s->dDim = getStatePosition();
        s->state = u"MOVE";
        listaStanow.push_back(s);
    }
    // Icons still on their way take the slots above the settled ones. One already flying has its
    // flight set up again for the new target; one at the start just gets the new target.
    for (const TStatePtr& s : underway) {
        s->_pomocniczeDim = getStatePosition();
        if (s->state == u"FLY") s->_setFlying();
        listaStanow.push_back(s);
    }
}

void TDog::STATE_countRotations() {
    const int n = int(listaStanow.size());
    if (n == 0) return;
    // Up to five icons stand 20 degrees apart, so three get 165, 185 and 205. From six on they
    // share 100 degrees: ten stand 10 apart and end at 255.
    const float step = n < 6 ? 20.0f : 100.0f / float(n);
    for (int i = 0; i < n; ++i) listaStanow[size_t(i)]->dr = 165 + step * float(i);
}

void TDog::_updateStates() {
    // Cleared on each frame, so only an icon whose update reports true below is the hovered one;
    // of several, the last wins.
    if (inGame()) inGame()->setHoveredState(nullptr);
    // With a toy in play the icons stand still: none moves, fades or is removed until it is put
    // away.
    if (inGame() && inGame()->toy()) return;
    // A copy: removing an icon lays out the list anew.
    const std::vector<TStatePtr> icons = listaStanow;
    bool queued = false;  // an icon before this one is still near the start
    for (const TStatePtr& s : icons) {
        // Icons that come together (a new or loaded game) fade in one after
        // the other: at once they would fly the same curve as one pile.
        const bool waits = queued && s->state == u"START" && !s->faded();
        if (!waits && s->update() && inGame()) inGame()->setHoveredState(s);
        if (s->faded()) STATE_removeTotaly(s);
        // Asked after the update, so an icon that has just moved clear lets the next one begin in
        // the same frame.
        if (s->nearStart()) queued = true;
    }
}

// ---- drawing ----

void TDog::_drawNeeds(int x, int y) const {
    // The eighth bar is the mean of three needs rather than one: SIERSC 60, CZYSTOSC 90 and
    // KONDYCJA 30 give 180 / 300 = 0.6.
    TNeedBars::Fractions fractions{};
    for (int k = 0; k < kNeeds; ++k)
        fractions[size_t(k)] =
            k < 7 ? potrzeba[k] / 100 : (potrzeba[SIERSC] + potrzeba[CZYSTOSC] + potrzeba[KONDYCJA]) / 300;
    needBars().draw(x, y, fractions);
    SetCurrentFont(gFontAklatan12);
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    for (int k = 0; k < kNeeds; ++k) {
        float bx = 0, by = 0;
        needBarPlace(k, x, y, bx, by);
        if (k < int(nazwyPotrzeb.size())) drawCentred(nazwyPotrzeb[size_t(k)], bx + kNeedBarWidth / 2, by - 16);
    }
    SetCurrentFont(gFontAklatan14);
    drawCentred(nameAt(nazwyPotrzeb, 8), float(x + 80), float(y - 46));
    // The draw colour is shared state; back to white, it does not tint what is drawn next.
    SetColor(255, 255, 255);
}

void TDog::_drawStats(int x, int y, bool withTitle, int r, int g, int b) const {
    SetCurrentFont(gFontAklatan12);
    for (int k = 0; k < kTraits; ++k) {
        drawBar(float(x + 30), float(y - 5 + 20 * k), 100, cecha[k] / 100);
        // Set anew for each trait because drawBar leaves its own colour behind. The title keeps
        // its fixed colour whatever r, g and b are.
        SetColor(r, g, b);
        drawCentred(nameAt(nazwyCech, k), float(x + 80), float(y - 21 + 20 * k));
    }
    if (withTitle) {
        SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
        SetCurrentFont(gFontAklatan14);
        drawCentred(nameAt(nazwyCech, 5), float(x + 80), float(y - 46));
    }
    SetColor(255, 255, 255);
}

void TDog::_drawStatsPanel(int x, int y) const {
    SetCurrentFont(gFontAklatan12);
    for (int k = 0; k < kTraits; ++k) {
        const float by = float(y - 5 + 20 * k);
        drawBar(float(x + kRightColumn), by, kColumnW, cecha[k] / 100);
        SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
        // Each name in the left column, beside its bar.
        const UString name = nameAt(nazwyCech, k);
        // Right-aligned against the free lane: on the panel at 635 a name 40 wide starts at 648
        // and ends at 688.
        DrawString(name, float(x + kLeftColumn + kColumnW - StringWidth(name)), by - float(FontHeight()) / 2);
    }
    SetCurrentFont(gFontAklatan14);
    drawCentred(nameAt(nazwyCech, 5), float(x + 80), float(y - 46));
    SetColor(255, 255, 255);
}

void TDog::_drawStates() const {
    for (const TStatePtr& s : listaStanow) s->draw();
}

void TDog::_drawEquipment() const {
    // The bowl's picture is drawn over the location only while the dog eats; without such an
    // element in the place nothing is drawn.
    if (!runningTaskIs(u"EAT") || !inGame()) return;
    const auto loc = currentLocation();
    if (!loc) return;
    if (TObElementPtr bowl = loc->elementOfType(u"MISKA-JEDZENIE"))
        DrawImage(inGame()->bowlPicture(), float(bowl->x), float(bowl->y));
}

void TDog::_drawTricks() const {
    for (const TSztuczkaPtr& t : znaneSztuczki) {
        if (!t) continue;
        // The tricks are stepped from the drawing, so calling this twice in a frame would step
        // them twice.
        t->update();
        t->draw(TSztuczka::kBarScale);
    }
}

// ---- helpers ----

bool TDog::inGameFading() { return inGame() && inGame()->fading(); }

// Null before there is a game or a location, so callers test the result. The shared pointer keeps
// the location alive for as long as they hold it.
std::shared_ptr<TLokacja> TDog::currentLocation() { return GAME ? GAME->lokacja : nullptr; }
