/*
 * Runs a contest of timed answers: command icons fly left through a ring, and the player clicks
 * the matching trick button while one is inside. The state leads from PREPARE, the countdown,
 * through GO, the flight, to END, the results. In each update the clicks are judged first against
 * wKole; a right answer adds points and queues its trick in tasks, which the dog works off one at
 * a time, and after that the icons move. A normal end passes through finish to the prize and
 * podium, while leaving early runs only the clean-up in _finish. setup has to come before
 * mainLoop.
 */
#include "game/contests/TKonkursPosluszenstwa.h"

#include <algorithm>
#include <cmath>

#include "game/contests/ContestHelpers.h"
#include "game/contests/TPodium.h"
#include "game/contests/TTekstManager.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/shell/globalSnd.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TKonkursPosluszenstwaPtr gKonkursPosluszenstwa;

namespace {

constexpr TRGB kShoutOutline = palette::kBrown;

// Null unless the dog has a model, so callers may dereference dog->model without a check of their
// own.
TDog* dogInPlay() { return GAME && GAME->dog && GAME->dog->model ? GAME->dog.get() : nullptr; }

// In the middle of the arena, as large as in the garden, each breed at its
// own size.
float arenaFactor() { return TDogStage::roomSized({0, -200, -160, 0, 0, 0, 1}).factor; }
// The factor the breeds' shadows for this view were measured at.
constexpr float kShadowFit = 2;

// Whether the picture's rectangle centred on (x, y) holds the pointer.
bool pointerOver(const TImagePtr& img, float x, float y) {
    const int w = ImageWidth(img), h = ImageHeight(img);
    return gMouse.inRect(int(std::trunc(x - float(w) / 2)), int(std::trunc(y - float(h) / 2)), w,
                         h) != 0;
}

}  // namespace

// --- the flying commands and the answer buttons ----------------------------------

float TLecacaSztuczka::opacityAt(float x) {
    // Fades in from 700 to the ring's middle at 400 and out again towards 100: x 550 gives 150 /
    // 300 = 0.5, and so does x 250. Both ranges leave out 400 itself, so the last line supplies
    // its full opacity.
    if (x > 400 && x < 700) return (700 - x) / 300;
    if (x > 100 && x < 400) return (x - 100) / 300;
    return x == 400 ? 1.0f : 0.0f;
}

// Returns 1 while the icon counts as in the ring, a stretch of 60 pixels. At speed 1.0 that leaves
// the player about 60 frames of the 60-Hz kind to answer, at 1.3 about 46.
int TLecacaSztuczka::update(float speed) {
    x -= speed * gFrameDelta;
    a = opacityAt(x);
    return x > 370 && x < 430 ? 1 : 0;
}

// Leaves its opacity set; _drawLecace puts it back after the last icon.
void TLecacaSztuczka::draw() const {
    SetAlpha(a);
    DrawImage(img, x, y);
}

void TSztuczkaButton::draw() const {
    SetScale(s, s);
    DrawImage(img, dim.x, dim.y);
    SetScale(1, 1);
}

// Sets the scale the next draw uses. The pointer is tested against the unscaled picture, so
// growing to 1.1 does not widen the clickable area.
int TSztuczkaButton::update() {
    const bool hovered = pointerOver(img, dim.x, dim.y);
    s = hovered ? 1.1f : 1.0f;
    return hovered ? 1 : 0;
}

// --- set-up and preparation ----------------------------------------------------------

TKonkursPosluszenstwa::TLevel TKonkursPosluszenstwa::levelTable(int level) {
    switch (level) {
        case 1: return {15, 1.1f, 3};
        case 2: return {20, 1.2f, 3};
        case 3: return {25, 1.3f, 4};
        default: return {10, 1.0f, 2};
    }
}

void TKonkursPosluszenstwa::setup() {
    const TTxtFilePtr f = loadTextFile(u"txt/konkursPosluszenstwa.txt");
    txtDobrze = textLine(f, 1);
    txtZle = textLine(f, 2);
    txtMaloSztuczek_lokalny = textLine(f, 4);
    txtMaloSztuczek_regionalny = textLine(f, 5);
    txtMaloSztuczek_krajowy = textLine(f, 6);
    txtMaloSztuczek_miedzynarodowy = textLine(f, 7);
    txtNaPewno = textLine(f, 13);
    txtDoWykonania = textLine(f, 15);
    txtPunkty = textLine(f, 16);
    txtPunktyPlus = textLine(f, 17);
    const TTxtFilePtr agility = loadTextFile(u"txt/konkursAgility.txt");
    for (int i = 0; i < 3; ++i) txtStart[i] = textLine(agility, 16 + i);
    img = loadImageChecked(u"gfx/konkursy/posluszenstwa/back.png");
    okrag = loadImageChecked(u"gfx/konkursy/posluszenstwa/okrag.png");
    // The ring is placed by its middle, so that it surrounds the point (400, 60).
    CenterImageHandle(okrag);
    myGui = loadGui(u"data/gui_konkursP.gui");
}

void TKonkursPosluszenstwa::prepare() {
    // The sparkles a screen before left flying stay there, not in the ring.
    clearParticles();
    left_ = false;
    wKole = nullptr;
    aktTrick = nullptr;
    _prepareDog();
    // The order matters: the commands of _prepareCiag are drawn from the buttons that
    // _prepareTricks makes.
    _prepareTricks();
    _prepareCiag();
    _prepareGame();
}

void TKonkursPosluszenstwa::_prepareDog() {
    tasks.clear();
    TDog* dog = dogInPlay();
    if (!dog) return;
    const TDogModel& m = *dog->model;
    // The dog keeps its present zr; the rest of the pose is fixed except the factor, which depends
    // on the breed.
    stage.enter({0, -200, -160, 0, 230, m.zr, arenaFactor()}, u"nic");
    dog->clearTask();
}

void TKonkursPosluszenstwa::_prepareTricks() {
    punkty = 0;
    txtAlpha = 0;
    knownTricks.clear();
    std::vector<TSztuczkaPtr> usable;
    if (GAME && GAME->dog)
        for (const TSztuczkaPtr& t : GAME->dog->znaneSztuczki)
            // A trick without a picture can be neither shown nor clicked.
            if (t && t->img) usable.push_back(t);
    // With no usable trick there are no buttons, hence no commands, and _updateLecace goes
    // straight to the results once the flight begins.
    if (usable.empty()) return;
    // The first picture's width spaces the whole row, so the pictures are taken to be equally
    // wide. With w 64 and four tricks the buttons stand at x 272, 336, 400 and 464.
    const int w = ImageWidth(usable.front()->img), n = int(usable.size());
    for (int c = 0; c < n; ++c) {
        auto b = std::make_shared<TSztuczkaButton>();
        b->trick = usable[size_t(c)];
        b->img = b->trick->img;
        b->dim.x = float(400 - (w * n) / 2 + w * c);
        b->dim.y = 500;
        knownTricks.push_back(b);
    }
}

// The rivals' best score is rolled anew for each contest, one draw per command: ten commands at up
// to 2 points give a sum from 0 to 20.
int TKonkursPosluszenstwa::countMaxScore(int count, int level) {
    const int per = levelTable(level).rivalPerCommand;
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += RandomInt(0, per);
    return sum;
}

// Picks among the answer buttons, so each command has a button that answers it. The same trick may
// come up several times; null means there are no buttons.
TLecacaSztuczkaPtr TKonkursPosluszenstwa::_prepareSingleTrick() {
    if (knownTricks.empty()) return nullptr;
    const TSztuczkaButtonPtr& b = knownTricks[size_t(RandomInt(1, int(knownTricks.size())) - 1)];
    auto icon = std::make_shared<TLecacaSztuczka>();
    icon->img = b->img;
    icon->id = b->trick->id;
    return icon;
}

void TKonkursPosluszenstwa::_prepareCiag() {
    licznikSztuczek = 0;
    const int level = gGameTime ? gGameTime->rodzaj : 0;
    const TLevel table = levelTable(level);
    predkosc = table.speed;
    maxscore = countMaxScore(table.commands, level);
    zadania.clear();
    const int w = knownTricks.empty() ? 0 : ImageWidth(knownTricks.front()->img);
    for (int k = 0; k < table.commands; ++k) {
        TLecacaSztuczkaPtr icon = _prepareSingleTrick();
        if (!icon) break;
        // The icons queue up beyond the right edge, with w 64 at x 800, 1164, 1528 and so on. All
        // move at one speed, so they stay at least 300 apart and never share the 60 pixels of the
        // ring.
        icon->x = float(800 + k * (w + 300));
        zadania.push_back(icon);
    }
}

void TKonkursPosluszenstwa::_prepareGame() {
    state = u"PREPARE";
    licz = 0;
    trafione = 0;
    dFade = 0;
    fade = 1;
    // The first shout comes a second after preparation; _updateLecace sets each later deadline.
    startTime = ClockMillis() + 1000;
    if (TDog* dog = dogInPlay()) dog->clearTask();
    globalSnd::playMusic(4);
}

// --- the loop --------------------------------------------------------------------------

int TKonkursPosluszenstwa::mainLoop() {
    prepare();
    runLoop();
    // When the player has left early, react has already cleaned up through _finish, and calling
    // finish would add the prize and podium.
    if (!left_) finish();
    return 0;
}

bool TKonkursPosluszenstwa::react() {
    // The help waits until fade has come down to 0 from the 1 set in _prepareGame. The flag is
    // cleared before the popup opens, so it is asked for once.
    if (fade == 0 && help == 1) {
        help = 0;
        if (gPopUp && gTekstManager) gPopUp->mainLoop(gTekstManager->getPopUpText(5), this);
    }
    if (KeyHitCount('O') > 0) openResults();
    const bool leave = KeyHitCount(VK_ESCAPE) > 0 || myGui->clickedItem(u"exit");
    // Once ranked, the contest only fades out to its prize: leaving then
    // would keep the promotion and drop the prize.
    if (leave && state != u"END" && gYesOrNo &&
        gYesOrNo->mainLoop(txtNaPewno, this, gFontAklatan18, u"JUSTIFY") == 1) {
        _finish();
        // Tells mainLoop to skip finish.
        left_ = true;
        return true;
    }
    return false;
}

void TKonkursPosluszenstwa::openResults() {
    // Makes a second call harmless, whether it comes from the key or from the end of the flight.
    if (state == u"END") return;
    // Set first: the results window runs this contest's update behind it.
    state = u"END";
    if (gWynikiKonkursuPosluszenstwa) gWynikiKonkursuPosluszenstwa->mainLoop();
}

// The clean-up both ways out share: it drops the tricks still queued and gives the dog back.
void TKonkursPosluszenstwa::_finish() {
    tasks.clear();
    aktTrick = nullptr;
    if (TDog* dog = dogInPlay()) {
        dog->clearTask();
        // Back to the everyday mesh before the pose, whose scale it keeps.
        dog->model->setNormalModel();
        stage.leave();
    }
    clearParticles();
}

void TKonkursPosluszenstwa::finish() {
    _finish();
    // Without a results window the place is 0.
    const int place = gWynikiKonkursuPosluszenstwa ? gWynikiKonkursuPosluszenstwa->miejsce : 0;
    prizeAndPodium(place, 2, u"konkursPosluszenstwa", this);
}

// --- update ----------------------------------------------------------------------------

int TKonkursPosluszenstwa::update() {
    _updateGui();
    _updateAnim();
    _updateLecace();
    updateParticles();
    _updateFade();
    return 0;
}

void TKonkursPosluszenstwa::_updateGui() {
    // Judged against the icon the ring held last frame: the flight moves on
    // after the answers.
    for (const TSztuczkaButtonPtr& b : knownTricks)
        if (b->update() && gMouse.leftPressed) wcisnieto(*b);
    myGui->update();
}

// Each answer replaces the shouts of the one before, so quick clicks do not pile up lines over
// each other. The particles are shared with the particle list, so zeroing them here is enough to
// take them off the screen.
void TKonkursPosluszenstwa::retireFeedback() {
    for (const TTextParticlePtr& line : feedback)
        if (line) line->a = line->da = 0;  // gone at the next update
    feedback.clear();
}

// An icon pays once: sprawdzona marks it, and a second click on the same button while it is still
// in the ring counts as wrong. A wrong answer costs no points and leaves the icon unmarked, so the
// right button can still be clicked in time. With no icon in the ring any answer is wrong.
void TKonkursPosluszenstwa::wcisnieto(const TSztuczkaButton& button) {
    const TSztuczkaPtr& trick = button.trick;
    const bool right = wKole && trick && UpperCase(wKole->id) == UpperCase(trick->id) &&
                       wKole->sprawdzona == 0;
    retireFeedback();
    if (!right) {
        feedback.push_back(addTextParticle(txtZle, 400, 300, 0, -0.8f, 0.6f, 0, 0.005f, gFontAklatan24,
                                           kShoutOutline, palette::kBerryLight));
        return;
    }
    feedback.push_back(addTextParticle(txtDobrze, 400, 300, 0, -0.8f, 0.6f, 0, 0.005f, gFontAklatan24,
                                       kShoutOutline, palette::kGrassLight));
    wKole->sprawdzona = 1;
    ++trafione;
    // Queued rather than played, since the dog may still be busy with an earlier trick; the points
    // are added at once either way.
    tasks.push_back(trick);
    // Under the answer's line, rising with it at its speed: the two never cross.
    TTextParticlePtr plus =
        addTextParticle(txtPunktyPlus + IntToText(trick->score), 400, 336, 0, -0.8f, 1, 0, 0.008f,
                        gFontAklatan24, kShoutOutline, palette::kHoneyLight);
    plus->ds = 1.3f;
    feedback.push_back(plus);
    punkty += trick->score;
}

// Valid only for licz 1 to 3, which pick txtStart[0] to txtStart[2].
void TKonkursPosluszenstwa::countdownShout() {
    addTextParticle(txtStart[licz - 1], 400, 300, 0, -0.5f, 1, 0, 0.03f, gFontAklatan42, kShoutOutline,
                    palette::kBerryLight);
}

void TKonkursPosluszenstwa::_updateLecace() {
    if (state == u"PREPARE") {
        if (!timePassed(ClockMillis(), startTime)) return;
        // Counted from now, not from the old deadline, so a late frame delays the next shout
        // instead of bunching two together. The shouts fall at about 1, 2 and 3 seconds, and the
        // fourth tick calls STATE_start.
        startTime = ClockMillis() + 1000;
        ++licz;
        if (licz <= 3)
            countdownShout();
        else
            STATE_start();
    } else if (state == u"GO") {
        // The counters fade in over 100 frames of the 60-Hz kind.
        txtAlpha = std::min(1.0f, txtAlpha + 0.01f * gFrameDelta);
        // Cleared first, so that the ring counts as empty in the gap between two icons.
        wKole = nullptr;
        for (const TLecacaSztuczkaPtr& icon : zadania)
            if (icon->update(predkosc)) wKole = icon;
        tellInRing();
        // Counts the commands that have not yet passed the ring's middle.
        licznikSztuczek = int(std::count_if(zadania.begin(), zadania.end(),
                                            [](const TLecacaSztuczkaPtr& i) { return i->x > 400; }));
        // Without a single command (no trick with a picture) it ends at once.
        if (zadania.empty() || zadania.back()->x < 250) openResults();
    }
}

// Each icon that reaches the ring is told with its answer button's middle,
// for whoever plays the contest from outside (the end-to-end tests).
void TKonkursPosluszenstwa::tellInRing() {
    // Compared by icon, not by trick, so the same command coming twice in a row is told twice.
    if (!wKole || wKole == toldInRing_) return;
    toldInRing_ = wKole;
    for (const TSztuczkaButtonPtr& b : knownTricks)
        if (b->trick && UpperCase(b->trick->id) == UpperCase(wKole->id))
            PrintLine(u"W KOLE : " + wKole->id + u" " + IntToText(int(b->dim.x)) + u" " +
                      IntToText(int(b->dim.y)));
}

void TKonkursPosluszenstwa::_updateAnim() {
    TDog* dog = dogInPlay();
    if (!dog) return;
    TDogModel& m = *dog->model;
    if (!aktTrick) {
        // A trick leaves the queue only when the dog has no task. As _updateGui runs earlier in
        // the frame, an idle dog starts on a right answer in that same frame.
        if (!dog->task && !tasks.empty()) {
            aktTrick = tasks.front();
            tasks.pop_front();
        } else if (dog->task && dog->__updateTaskSpecAnim(dog->task->txt, 0)) {
            dog->clearTask();
            // A trick may have left another mesh in place, so the everyday one returns before the
            // next trick.
            m.setNormalModel();
        }
    }
    if (aktTrick) {
        m.aktAnim = nullptr;
        dog->PROCEDURE_playTrick(aktTrick, u"", 1, 1, 1);
        // aktTrick is only a hand-over within one call and is null again before the model is
        // updated.
        aktTrick = nullptr;
    }
    m._updateModel(arenaFactor());
    dog->_updateShadowKonkursPosluszenstwa(arenaFactor() / kShadowFit);
    _shadowKeys();
}

// GAME->dog is used unchecked, since _updateAnim has already returned if there is no dog.
void TKonkursPosluszenstwa::_shadowKeys() {
    if (TDogRase* r = GAME->dog->rase.get())
        shadowDeveloperKeys(r->cienKonkursuPosluszenstwaX, r->cienKonkursuPosluszenstwaY,
                            r->cienKonkursuPosluszenstwaZ, r->cienKonkursuPosluszenstwaS);
}

// --- draw ------------------------------------------------------------------------------

int TKonkursPosluszenstwa::draw() {
    _drawBack();
    TDogStage::renderScene();
    // The darkness falls on the arena and the dog only; buttons, icons and shouts are drawn after
    // it and stay bright.
    drawDarkness();
    _drawGui();
    _drawLecace();
    drawParticles();
    _drawFade(true);
    return 0;
}

void TKonkursPosluszenstwa::_drawBack() {
    resetDrawState();
    SetRotation(0);
    DrawImage(img, 0, 0);
}

void TKonkursPosluszenstwa::_drawGui() {
    for (const TSztuczkaButtonPtr& b : knownTricks) b->draw();
    myGui->draw();
    resetDrawState();
    // The counters belong to the flight alone; the buttons above show in every state.
    if (state != u"GO") return;
    SetCurrentFont(gFontAklatan24);
    SetAlpha(txtAlpha);
    const UString left = txtDoWykonania + u" " + IntToText(licznikSztuczek);
    drawPlatedCentred(left, 400, 105, palette::kHoneyLight);
    // Centred under the count, its plate clear of the count's.
    drawPlatedCentred(txtPunkty + IntToText(punkty), 400, 105 + float(FontHeight()) + 6,
                      palette::kGrassLight);
    SetAlpha(1);
}

void TKonkursPosluszenstwa::_drawLecace() {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    // The whole row can be drawn without picking, because icons outside x 100 to 700 have opacity
    // 0.
    for (const TLecacaSztuczkaPtr& icon : zadania) icon->draw();
    // The ring goes over the icons at low opacity, so the command inside it stays readable.
    SetAlpha(0.4f);
    DrawImage(okrag, 400, 60);
    SetAlpha(1);
}
