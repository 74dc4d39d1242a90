// The in-game screen's side of play: what is under the pointer, the dog's
// pass (sleep, running off, the petting cursor), the eight controls in the
// loop's order and the procedures they start. Screens of other parts of the
// game are opened through their entries in gScreens.
#include <initializer_list>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "engine/TMesh.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TState.h"
#include "game/dog/TStuff.h"
#include "game/dog/TWyposarzenie.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/TStatePopUp.h"
#include "game/top/TLocationTask.h"
#include "game/top/TMainGame.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

namespace {

// The fridge is hovered through a fixed area, whatever its picture's size.
const int kFridgeX = 583, kFridgeY = 67, kFridgeW = 145, kFridgeH = 238;
// A bowl refuses food or drink to a dog whose need is this high.
const float kFullNeed = 90;
const float kShadowFitScale = 0.8f;
// The practice track: rested enough, and open from 8 to 17 o'clock.
const float kTrackEnergy = 35;
const int kFirstLightHour = 8, kLastLightHour = 17;

int gameHour() { return gGameTime && gGameTime->data ? gGameTime->data->h : 12; }

bool outsideDaylight() {
    const int h = gameHour();
    return h < kFirstLightHour || h > kLastLightHour;
}

bool pointerIn(int x, int y, int w, int h) { return gMouse.inRect(x, y, w, h) != 0; }

TStateShown shownState(const TState& icon) {
    TStateShown shown;
    if (const TStateDataPtr& d = icon._stateData) {
        shown.id = d->id;
        shown.name = d->name;
        shown.opis = d->opis;
        shown.image = d->img;
    }
    return shown;
}

// A garden obstacle's rectangle: its first picture (or the second when the
// first is missing) placed by the first hot spot, at the location's offset.
bool overObstacle(const TLokacja& loc, const TWyposarzenie& w) {
    const TAgilityObject& o = *w.agilityO;
    const TImagePtr& img = o.img[0] ? o.img[0] : o.img[1];
    const int x = int(loc.x + w.dim.x - float(o.hx[0]));
    const int y = int(loc.y + w.dim.y - float(o.hy[0]));
    return pointerIn(x, y, ImageWidth(img), ImageHeight(img));
}

// The kinds of bowl and what each needs: the belongings class, the need a
// full dog refuses, its message, the dog's walk and the can poured.
struct TBowlKind {
    const char16_t* typeId;
    const char16_t* klass;
    int need;
    UString TMainGame::*fullTxt;
    void (TDog::*go)(const std::shared_ptr<TObElement>&, int);
    TPuszkaPtr (*can)(const TObElement&, const TImagePtr&);
};
const TBowlKind kBowls[] = {
    {u"MISKA-JEDZENIE", u"FOOD", TDog::GLOD, &TMainGame::piesNajedzonyTxt, &TDog::PROCEDURE_goEat,
     addFoodCan},
    {u"MISKA-PICIE", u"WATER", TDog::PRAGNIENIE, &TMainGame::piesNapojonyTxt, &TDog::PROCEDURE_goDrink,
     addDrinkCan},
};

const TBowlKind* bowlKind(UStringView typeId) {
    for (const TBowlKind& k : kBowls)
        if (typeId == k.typeId) return &k;
    return nullptr;
}

// The dog goes to the bowl with what it now holds, and a can pours it.
void serve(const TBowlKind& kind, const TObElementPtr& bowl, const TImagePtr& canImage) {
    if (TDog* dog = TMainGame::dogInPlay()) (dog->*kind.go)(bowl, 0);
    (*kind.can)(*bowl, canImage);
}

}  // namespace

// --- what is under the pointer ------------------------------------------------

void TMainGame::_updateEquipOver() {
    equip.reset();
    if (!lokacja || toyInPlay()) return;
    const bool widget = gui->getOvered() != nullptr;
    for (const UString& id : lokacja->wyposarzenie) {
        TWyposarzeniePtr w = equipmentById(id);
        if (!w) continue;
        if (!w->img && w->agilityO) {
            // An obstacle ends the search at the first hit.
            if (overObstacle(*lokacja, *w) && !widget) {
                equip = std::make_shared<TObWyposarzenie>(w);
                return;
            }
        } else if (w->img && UpperCase(w->typ) == u"KUCHNIA-LODOWKA") {
            if (pointerIn(kFridgeX, kFridgeY, kFridgeW, kFridgeH))
                equip = std::make_shared<TObWyposarzenie>(w);
        } else if (w->img) {
            // Of overlapping pictures the last one wins.
            if (pointerIn(int(w->dim.x), int(w->dim.y), ImageWidth(w->img), ImageHeight(w->img)) && !widget)
                equip = std::make_shared<TObWyposarzenie>(w);
        }
    }
}

bool TMainGame::pointerOverDog() const {
    TDog* dog = dogInPlay();
    if (!dog || !dog->model || !entityAlive(camera)) return false;
    const TDogModel& m = *dog->model;
    // The triangles' pick (a sweep over every one of them) only where the
    // pointer is over the dog's bounds: it cannot hit the dog elsewhere.
    if (!entityAlive(m.mesh) || !CameraLineMeetsBounds(camera, float(gMouse.x), float(gMouse.y), m.mesh))
        return false;
    const TEntity* hit = CameraPick(camera, float(gMouse.x), float(gMouse.y));
    return hit && (hit == m.mesh || hit == m.normal_mesh || hit == m.trick_mesh);
}

void TMainGame::_updateDog() {
    TDog* dog = dogInPlay();
    if (!dog) return;
    dog->update();
    if (dog->__dogIsSleeping()) PROCEDURE_goToSleepScreen();
    if (dog->task && UpperCase(dog->task->id) == u"ESCAPE" && fade == 0) PROCEDURE_DogEscaped();
    if (lokacja && lokacja->spacer() && fade == 0) dog->_updateEscapeCheck();
    const bool stroke = !toyInPlay() && !element && !equip && !gui->getOvered() && pointerOverDog();
    gMouse.setCursor(stroke ? u"glaszcz" : u"normal");
    // The shadow model fits a dog of breed scale kShadowFitScale at factor
    // 1: here it follows the dog's own breed and room size.
    if (dog->model) dog->_updateShadow(TDogModel::kRoomFactor * dog->model->scale * dog->model->ms / kShadowFitScale);
}

// --- the controls ----------------------------------------------------------------

bool TMainGame::_controlStates() {
    if (!overState || !gMouse.leftPressed) return false;
    if (gStatePopUp) gStatePopUp->mainLoop(shownState(*overState), this);
    gMouse.clear();
    return false;
}

bool TMainGame::_controlDog() {
    TDog* dog = dogInPlay();
    if (!dog || !gMouse.leftHolded || gui->getOvered() || element || toyInPlay()) return false;
    if (dog->_moznaGlaskac() && pointerOverDog()) dog->PROCEDURE_glaskanie();
    return false;
}

bool TMainGame::_controlEquip() {
    if (!gMouse.leftPressed || !equip) return false;
    PROCEDURE_checkEquip(equip);
    ClearMouse();
    gMouse.clear();
    return false;
}

bool TMainGame::_controlElements() {
    if (!gMouse.leftPressed || !element) return false;
    const UString type = element->typeId();
    if (bowlKind(type)) PROCEDURE_chouseFood(element);
    else if (type == u"TROFEA") PROCEDURE_trofea();
    else if (type == u"TOR") return TASK_goToTor();
    else if (type == u"WANNA") {
        // The tub's front shows the tub's name over the tub's body: a click
        // there is a click on the tub.
        TASK_goToWashing();
        _save();
        ClearMouse();
        gMouse.clear();
    }
    return false;
}

bool TMainGame::_controlPanelButtons() {
    if (gui->clickedItem(u"show")) _panelVisible = 1;
    if (gui->clickedItem(u"hide")) _panelVisible = 0;
    if (gui->clickedItem(u"cechy")) panel = 1;
    if (gui->clickedItem(u"potrzeby")) panel = 0;
    return false;
}

bool TMainGame::_controlGUI() {
    _controlPanelButtons();
    TDog* dog = dogInPlay();
    if (gui->clickedItem(u"przedmioty") && _tellWhereUsed(chooseBelongings(u"ALL", 1))) return true;
    if (gui->clickedItem(u"zakupy")) TASK_shopping();
    if (gui->clickedItem(u"lokacje")) TASK_locationsPanel();
    if (gui->clickedItem(u"kalendarz")) gScreens.calendar();
    if (gui->clickedItem(u"foto") && whiteFade == 0) {
        if (outsideDaylight()) {
            tell(gameHour() < kFirstLightHour ? txtZaCiemno1 : txtZaCiemno2);
            return true;
        }
        PROCEDURE_makeFoto();
    }
    if (gui->clickedItem(u"zabawki")) {
        const UString* refusal = nullptr;
        if (dog && !dog->choroby.empty()) refusal = &piesNieChceSieBawicTxt;
        else if (!lokacja || !lokacja->spacer()) refusal = &lokacjaNiespacerowaTxt;
        else if (!GAME || !GAME->_saZabawki()) refusal = &niemazabawekTxt;
        if (refusal) {
            tell(*refusal);
            return true;
        }
        gScreens.toys();
    }
    if (gui->clickedItem(u"przywolaj")) TASK_goToLearningScreen();
    if (gui->clickedItem(u"kosc") && PROCEDURE_givePrice()) return true;
    return false;
}

bool TMainGame::_controlThrow() {
    if (!toyInPlay()) return false;
    if (gMouse.leftPressed && gui->_clicked.empty()) PROCEDURE_Throw();
    if (gMouse.rightPressed) PROCEDURE_StopPlaying();
    return false;
}

// --- the procedures ----------------------------------------------------------------

std::shared_ptr<TStuff> TMainGame::chooseBelongings(UStringView klass, int confirm) {
    return gScreens.belongings(klass, confirm);
}

bool TMainGame::_tellWhereUsed(const std::shared_ptr<TStuff>& picked) {
    if (!picked || !picked->_si) return false;
    const UString klass = UpperCase(picked->_si->class_);
    const UString* where = nullptr;
    if (klass == u"FOOD" || klass == u"WATER") where = &gdzieJedzenieTxt;
    else if (klass == u"ZABAWKA") where = &gdzieZabawkiTxt;
    else if (klass == u"KOSMETYK") where = &gdzieKosmetykiTxt;
    if (!where || where->empty()) return false;
    tell(*where);
    return true;
}

void TMainGame::PROCEDURE_chouseFood(const TObElementPtr& bowl) {
    gMouse.setCursor(u"normal");
    const TBowlKind* kind = bowl ? bowlKind(bowl->typeId()) : nullptr;
    if (!kind) return;
    bowl->_whatsInside = chooseBelongings(kind->klass, 1);
    const TStuffPtr chosen = bowl->_whatsInside;
    if (!chosen) {
        _save();
        return;
    }
    TDog* dog = dogInPlay();
    if (dog && dog->potrzeba[kind->need] >= kFullNeed) {
        tell(this->*kind->fullTxt);
        return;
    }
    serve(*kind, bowl, chosen->_si ? chosen->_si->animImg : nullptr);
}

void TMainGame::PROCEDURE_useFridge() {
    const TStuffPtr chosen = chooseBelongings(u"ALL-FOOD", 1);
    if (!chosen || !chosen->_si) {
        _save();
        return;
    }
    // Unlike the bowls, the fridge serves a full dog too.
    const bool food = chosen->_si->class_ == u"FOOD";
    if (!food && chosen->_si->class_ != u"WATER") return;
    const TBowlKind& kind = kBowls[food ? 0 : 1];
    TObElementPtr bowl = lokacja ? lokacja->elementOfType(kind.typeId) : nullptr;
    if (!bowl) {
        // A fridge in a room without its bowl has nowhere to serve.
        PrintLine(u"No bowl " + UString(kind.typeId) + u" in " + (lokacja ? lokacja->id : UString()));
        return;
    }
    bowl->_whatsInside = chosen;
    serve(kind, bowl, chosen->_si->img);
}

void TMainGame::PROCEDURE_useSzafka() { chooseBelongings(u"ZABAWKA", 0); }

void TMainGame::PROCEDURE_checkEquip(const std::shared_ptr<TObWyposarzenie>& piece) {
    gMouse.setCursor(u"normal");
    const UString typ = piece && piece->wyp ? UpperCase(piece->wyp->typ) : UString();
    if (typ == u"KUCHNIA-LODOWKA") PROCEDURE_useFridge();
    else if (typ == u"LAZIENKA-WANNA") TASK_goToWashing();
    else if (typ == u"LAZIENKA-SZAFKA") chooseBelongings(u"KOSMETYK", 1);
    else if (typ == u"LAZIENKA-DYWAN") TASK_goToBrushing();
    else if (typ == u"SYPIALNIA-KOSZYK") {
        PROCEDURE_sendToSleep();
        ClearMouse();
    } else if (typ == u"SALON-SZAFKA") PROCEDURE_useSzafka();
    _save();
}

void TMainGame::PROCEDURE_sendToSleep() {
    if (TDog* dog = dogInPlay()) dog->PROCEDURE_goToSleep();
    _save();
}

void TMainGame::PROCEDURE_goToSleepScreen() {
    dFade = 1;
    if (fade == 1) {
        gScreens.sleep();
        dFade = 0;
        task.reset();
    }
    _save();
}

bool TMainGame::TASK_goToTor() {
    TDog* dog = dogInPlay();
    const UString* refusal = nullptr;
    if (dog && dog->potrzeba[TDog::ENERGIA] < kTrackEnergy) refusal = &piesZmeczonyTxt;
    else if (dog && !dog->choroby.empty()) refusal = &piesNieCwiczyBoChoryTxt;
    else if (outsideDaylight()) refusal = &niewlasciwaPoraNaCwiczeniaTxt;
    if (refusal) {
        tell(*refusal);
        return true;
    }
    task = TLocationTask::createTorTask();
    return false;
}

void TMainGame::PROCEDURE_trofea() {
    TASK_panelTrofeow();
    _save();
}

void TMainGame::PROCEDURE_makeFoto() {
    if (gScreens.hasFilm()) {
        Cls();
        _drawLocation();
        _drawDog();
        gScreens.takePhoto();
        TASK_makeFoto();
    } else {
        tell(nieMaFilmuTxt);
    }
    _save();
}

bool TMainGame::PROCEDURE_givePrice() {
    TDog* dog = dogInPlay();
    if (!GAME || GAME->Prices <= 0) {
        tell(txtNoPrices);
        return true;
    }
    if (dog) dog->TakePrice();
    _givePrice = 0;
    --GAME->Prices;
    if (dog && dog->model) dog->model->startAnimation(u"szczekaj");
    _save();
    return false;
}

void TMainGame::PROCEDURE_Throw() {
    if (!zabawka) return;
    const UString state = UpperCase(zabawka->state);
    if (state == u"FLY" || state == u"THROW") return;
    // A toy lying where the dog put it is picked up and thrown in one click.
    if (state == u"LIE") zabawka->state = u"HOLD";
    if (UpperCase(zabawka->state) != u"LIE1") zabawka->throwMe();
}

void TMainGame::PROCEDURE_StopPlaying() {
    odlaczZabawke();
    TZabawka::hideAll();
    zabawka.reset();
    if (TDog* dog = dogInPlay()) dog->TASK_doNothing(1);
}

void TMainGame::PROCEDURE_DogEscaped() {
    if (TDog* dog = dogInPlay(); dog && dog->task) dog->task->id = u"GAME-END";
    tell(piesUcieklTxt);
    TASK_lost();
    dFade = 1;
    unlock();
}

void TMainGame::podlaczZabawke() {
    TDog::attachToy();
}

void TMainGame::odlaczZabawke() {
    // Frees the copy in the dog's mouth only when the dog has picked it up.
    TDog::detachToy();
}

void TMainGame::_resetPlay() {
    if (toyInPlay()) PROCEDURE_StopPlaying();
    task.reset();
    unlock();
    element.reset();
    equip.reset();
    overState.reset();
    _givePrice = 0;
}
