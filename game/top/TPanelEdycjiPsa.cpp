#include "game/top/TPanelEdycjiPsa.h"

#include <algorithm>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TPopUp.h"
#include "game/top/TMainGame.h"
#include "game/top/TPanelNowejGry.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TPanelEdycjiPsaPtr gPanelEdycjiPsa;

namespace {

// Centred on x 630: a column wide enough that a title never wraps.
void drawTitle(UStringView text, int y) {
    constexpr int kLeft = 630 - 150, kWidth = 300;
    // Warm brown on the honey band.
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    drawTextBox(text, kLeft, y, kWidth, u"CENTER", 0, gFontAklatan18, 0);
    SetColor(255, 255, 255);
}

}  // namespace

void TPanelEdycjiPsa::setup() {
    TTxtFilePtr texts = loadTextFile(u"txt/nowaGra.txt");
    txtImie = textLine(texts, 2);
    txtOpis = textLine(texts, 3);
    txtCechy = textLine(texts, 4);
    txtBrakImienia = textLine(texts, 5);
    txtJuzJest = textLine(texts, 9);
    txtLimit = textLine(texts, 6);
    img = loadImageChecked(u"gfx/gui/mainmenu/pies.png");
    gui = loadGui(u"data/gui_edycjaPsa.gui");
    // Inside the panel's field (y 100 to 132): the font's line is as tall as
    // the field, so the cursor block is cut to 28 px under a 2-px margin.
    wpis = createTextEntry(u"wpis", LoadFont(u"fonts/bluehigh.ttf", 20, 4), 543, 102, 228, kMaxNameLength, 1, 1);
    if (wpis) wpis->_curHeight = std::min(wpis->_curHeight, 28.0f);
    if (wpis) wpis->setRGB(palette::kCream.r, palette::kCream.g, palette::kCream.b);  // on the brown field
    if (gui) gui->addItem(wpis);
}

UString TPanelEdycjiPsa::polishLetters(UStringView text) {
    static const struct {
        char16_t code, letter;
    } kMap[] = {{0xB9, u'ą'}, {0xA5, u'Ą'}, {0xE6, u'ć'}, {0xC6, u'Ć'}, {0xEA, u'ę'}, {0xCA, u'Ę'},
                {0xB3, u'ł'}, {0xA3, u'Ł'}, {0xF1, u'ń'}, {0xD1, u'Ń'}, {0x9C, u'ś'}, {0x8C, u'Ś'},
                {0x9F, u'ź'}, {0x8F, u'Ź'}, {0xBF, u'ż'}, {0xAF, u'Ż'}};
    UString out(text);
    for (char16_t& c : out)
        for (const auto& m : kMap)
            if (c == m.code) c = m.letter;
    return out;
}

float TPanelEdycjiPsa::namingScale(TMesh* mesh) {
    // Every breed's file has its mouth at one height, so a long, low dog is
    // a big mesh: fit its height and length to the room left of the panel.
    constexpr float kHeight = 261, kLength = 431;  // a beagle's file, shown at kScale
    mesh->GetBounds();
    const float h = std::max(1.f, mesh->max_y - mesh->min_y), l = std::max(1.f, mesh->max_z - mesh->min_z);
    return std::min({kScale, kScale * kHeight / h, kScale * kLength * 1.15f / l});
}

UString TPanelEdycjiPsa::cleanName(UStringView typed) {
    size_t a = typed.find_first_not_of(u' '), b = typed.find_last_not_of(u' ');
    return a == UStringView::npos ? UString() : UString(typed.substr(a, b - a + 1));
}

int TPanelEdycjiPsa::sprawdzImie(UStringView name) {
    const UString wanted = UpperCase(name);
    for (const TDogFilePtr& file : TGame::listaPlikowPsow)
        if (file && UpperCase(file->name) == wanted) return 1;
    return 0;
}

void TPanelEdycjiPsa::prepare() {
    goExit = 0;
    fade = dFade = 0;
    alpha = dAlpha = 1;
    wynik.clear();
    if (wpis) wpis->setTxt(u"");
    dog = createPlayerDogModel();
    if (dog && dog->mesh) {
        const float s = namingScale(dog->mesh);
        ScaleEntity(dog->mesh, s, s, s);
        RotateEntity(dog->mesh, 0, kYaw, 0);
        PositionEntity(dog->mesh, kX, kY, kZ);
        // Its shadow on the rug, under its paws.
        if (gDogManager && dog->_pomRase)
            dog->attachShadow(gDogManager->cien, dog->_pomRase->dodajnikCieniaY, dog->_pomRase->dodajnikCieniaZ);
    }
    idle = 0;
    justShown = true;
    toldName.clear();
    toldFull = false;
    if (GAME && GAME->dog && GAME->dog->model) GAME->dog->model->hideModel();
    if (gDogManager && gDogManager->cien) HideEntity(gDogManager->cien);
}

void TPanelEdycjiPsa::start() {
    ClearKeyboard();
    const UString name = cleanName(typedName());
    if (name.empty()) {
        // Only blanks: say what is wanted rather than take a name no one sees.
        if (gPopUp) gPopUp->mainLoop(txtBrakImienia, this);
        if (wpis) wpis->setTxt(u"");
        return;
    }
    if (sprawdzImie(name)) {
        if (gPopUp) gPopUp->mainLoop(txtJuzJest, this);
        if (wpis) wpis->setTxt(u"");
        return;
    }
    if (!GAME || !GAME->dog) return;
    GAME->dog->name = name;
    GAME->startTime();
    dFade = 1;
    wynik = u"OK";
}

void TPanelEdycjiPsa::goBack() {
    ClearKeyboard();
    wynik.clear();
    alpha = dAlpha = 0;
    if (gPanelNowejGry) gPanelNowejGry->showAll();
}

// Every change of the field, and its being full, on stdout: what the player's
// keys did, as it happened.
void TPanelEdycjiPsa::tellName() {
    if (!wpis || (wpis->getTxt() == toldName && wpis->_full == toldFull)) return;
    toldName = wpis->getTxt();
    toldFull = wpis->_full;
    PrintLine(u"IMIE : " + toldName + (toldFull ? u" (PELNE)" : u""));
}

int TPanelEdycjiPsa::update() {
    _updateFade();
    approachValue(alpha, dAlpha, 0.02f * gFrameDelta);
    if (gui) gui->update();
    // Only a text the filter changed is set again: setting it clears the
    // field's "full", which must stay shown after a refused letter.
    if (wpis && polishLetters(wpis->getTxt()) != wpis->getTxt()) wpis->setTxt(polishLetters(wpis->getTxt()));
    tellName();
    if (dog && dog->mesh) SetAnimTime(dog->mesh, TDogModel::idleFrame(dog->_dogMesh, idle));
    idle += gFrameDelta;
    return 0;
}

int TPanelEdycjiPsa::draw() {
    if (gPanelNowejGry) gPanelNowejGry->drawBackground();
    SetAlpha(alpha);
    DrawImage(img, 0, 0);
    SetAlpha(1);
    End2D();
    RenderWorld();
    Begin2D();
    if (justShown && dog && gMainGame) {
        TScreenBox box;
        if (dogScreenBox(gMainGame->camera, dog->mesh, box)) PrintLine(u"NAMED DOG : " + fromUtf8(describe(box)));
    }
    justShown = false;
    if (gui) gui->draw();
    if (wpis && wpis->_full) {
        SetColor(78, 52, 46);  // warm brown on the cream panel
        drawTextBox(txtLimit, 550, 136, 228, u"LEFT", 0, gFontAklatan12, 0);
        SetColor(255, 255, 255);
    }
    drawTitle(txtImie, 70);
    drawTitle(txtOpis, 154);
    drawTitle(txtCechy, 370);
    if (GAME && GAME->dog) {
        SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
        if (GAME->dog->rase) drawTextBox(GAME->dog->rase->opis, 550, 186, 215, u"LEFT", 0, gFontAklatan14, 2);
        SetColor(255, 255, 255);
        GAME->dog->_drawStats(550, 425, false, 78, 52, 46);  // brown names on the cream panel
    }
    _drawFade(true);
    return 0;
}

bool TPanelEdycjiPsa::react() {
    const bool confirm = KeyHitCount(VK_RETURN) > 0 || (gui && gui->clickedItem(u"ok"));
    // An empty entry, or one of only blanks, gets a message (start).
    if (confirm && wynik.empty()) start();
    if (KeyHitCount(VK_ESCAPE) > 0 || (gui && gui->clickedItem(u"anuluj"))) goBack();
    if (alpha <= 0 && dAlpha <= 0) goExit = 1;
    return goExit == 1;
}

UString TPanelEdycjiPsa::mainLoop() {
    prepare();
    runLoop();
    if (dog) dog->freeMeshes();
    dog = nullptr;
    ClearKeyboard();
    ClearMouse();
    gMouse.clear();
    return wynik;
}
