/*
 * Turns the frame just drawn into a photo joined to a calendar day, at the cost of one film, and
 * runs the album that shows those photos. The days in GAME->dni own the order of the photos;
 * kolekcja is only a paging of them, so prepare must rebuild it after a photo leaves its day.
 * While the album runs, _updateFotos records what the pointer is over, react acts on that record,
 * and the draw methods use it for highlights. The single view runs a loop of its own inside react
 * and leafs through the same flat list from which the pages are cut.
 */
#include "game/contests/TAparat.h"

#include <algorithm>

#include "game/contests/TKalendarz.h"
#include "game/contests/TPuzzle.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TAparatPtr gAparat;

namespace {

const int kCameraSound = 0;
const int kLabelGap = 6;
const TRGB kHoney{0xF2, 0xB8, 0x4B};  // the buttons' face

// The day that holds the photo, or null.
TDzienKalendarzaPtr dayOf(const TFotoPtr& photo) {
    // The search compares pointers, not pictures, so it finds the day only for the very TFoto
    // object that the day holds.
    if (!GAME) return nullptr;
    for (const TDzienKalendarzaPtr& day : GAME->dni)
        if (day && std::find(day->zdjecia.begin(), day->zdjecia.end(), photo) != day->zdjecia.end())
            return day;
    return nullptr;
}

void setWidgetAlpha(const TGui& gui, float a) {
    for (const TGuiObjectPtr& w : gui._listaObiektow) w->_alpha = w->_dAlpha = a;
}

// A label of a page slot drawn as a button, as the game's buttons look: a
// honey pill in a warm-brown rim with the word in brown, lighter while the
// pointer is over it. The label's rectangle is the pill's straight part.
void drawLabel(const TAparat::TLabel& label, UStringView text, bool over) {
    // Half the height comes off each end for the round caps: a label 68 wide and 20 high at x 266
    // gives a straight part from 276, 48 wide.
    const float h = float(label.h), x = float(label.x) + h / 2, y = float(label.y);
    const float w = float(label.w) - h;
    SetAlpha(1);
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    drawPill(x, y, w, h);
    const TRGB face = over ? palette::kHoneyLight : kHoney;
    SetColor(face.r, face.g, face.b);
    // Two pixels less above and below leave the brown pill showing as the rim.
    drawPill(x, y + 2, w, h - 4);
    // This must be the font labelAt measured with, or the word would not fit its pill.
    SetCurrentFont(gFontAklatan14);
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    DrawString(text, float(label.x + label.w / 2 - StringWidth(text) / 2),
               float(label.y + (label.h - FontHeight()) / 2));
    SetColor(255, 255, 255);
}

}  // namespace

// Has to run before the album opens, because the loop uses gui and specGUI without testing them
// for null. makeFoto also needs it for the text of its failure message.
void TAparat::setup() {
    img = LoadImageFile(u"gfx/gui/galeria/tlo_album.png");
    gui = loadGui(u"data/gui_album.gui");
    specGUI = loadGui(u"data/gui_album_spec.gui");
    const TTxtFilePtr texts = loadTextFile(u"txt/kalendarz.txt");
    title = textLine(texts, 4);
    usun = textLine(texts, 8);
    pytanie = textLine(texts, 9);
    niezapisanaTxt = textLine(texts, 10);
    uluz = textLine(texts, 11);
}

// --- the camera ------------------------------------------------------------------

void TAparat::makeFoto() {
    const TPixmap picture = GrabBackBuffer();
    auto photo = std::make_shared<TFoto>();
    // Filtered, not masked: a photo's black pixels are part of it.
    photo->img = CreateImageFromPixmap(picture, IMG_FILTERED);
    const UStringView dogName = GAME && GAME->dog ? UStringView(GAME->dog->name) : UStringView();
    // The tests run left to right, so addPhoto is called only with a game and a non-empty picture.
    // On any failure the method returns before the film count and justTaken change.
    if (!GAME || picture.empty() || !GAME->addPhoto(photo, picture, dogName)) {
        PrintLine(u"FOTO NIE ZAPISANE");
        if (gPopUp) gPopUp->mainLoop(niezapisanaTxt, inGameScreen());
        return;
    }
    // The count is not tested here: the caller must have seen jestFilm() above 0.
    --klisza;
    justTaken = photo;
    globalSnd::play(kCameraSound);
    // Saving comes last, when the photo has joined its day and the film has been counted.
    saveGameInPlay();
}

// --- pages -------------------------------------------------------------------------

std::vector<TFotoPtr> TAparat::createAllPhotosList() const {
    // Null days and null photos are skipped, so the pages fill without gaps and leafing never
    // lands on an empty entry.
    std::vector<TFotoPtr> all;
    if (!GAME) return all;
    for (const TDzienKalendarzaPtr& day : GAME->dni)
        if (day)
            for (const TFotoPtr& photo : day->zdjecia)
                if (photo) all.push_back(photo);
    return all;
}

void TAparat::prepare(const TDzienKalendarzaPtr& day) {
    // The pages are built anew each time, so a page pointer kept from before no longer matches any
    // entry of kolekcja; only its number carries over.
    aktStrona.reset();
    kolekcja.clear();
    const std::vector<TFotoPtr> all = createAllPhotosList();
    for (size_t i = 0; i < all.size(); ++i) {
        // With six photos, i = 4 opens the second page, nr 1, and i = 5 gives slot 1, which is row
        // 0, column 1 of that page.
        if (i % 4 == 0) {
            kolekcja.push_back(std::make_shared<TStronaAlbumu>());
            kolekcja.back()->nr = int(kolekcja.size()) - 1;
        }
        const size_t slot = i % 4;
        kolekcja.back()->zdjecia[slot / 2][slot % 2] = all[i];
    }
    // Given a day, no page is current after this; usunImage relies on setStronaByNr to choose one.
    if (!day && !kolekcja.empty()) aktStrona = kolekcja.front();
}

int TAparat::pageIndex() const {
    const auto it = std::find(kolekcja.begin(), kolekcja.end(), aktStrona);
    return aktStrona && it != kolekcja.end() ? int(it - kolekcja.begin()) : -1;
}

void TAparat::nextPage() {
    const int i = pageIndex();
    // Both steps stop at the ends instead of wrapping, and -1 from pageIndex leaves aktStrona
    // alone.
    if (i >= 0 && i + 1 < int(kolekcja.size())) aktStrona = kolekcja[size_t(i + 1)];
}

void TAparat::prevPage() {
    const int i = pageIndex();
    if (i > 0) aktStrona = kolekcja[size_t(i - 1)];
}

void TAparat::setStronaByNr(int n) {
    for (const TStronaAlbumuPtr& page : kolekcja)
        if (page->nr == n) {
            aktStrona = page;
            return;
        }
    // Reached when the number no longer exists. With five photos, deleting the fifth while page 1
    // is shown leaves only page 0, which is then taken; with no photos left the current page is
    // null.
    aktStrona = kolekcja.empty() ? nullptr : kolekcja.back();
}

// --- the album ----------------------------------------------------------------------

int TAparat::mainLoop(const TDzienKalendarzaPtr& day) {
    prepare(day);
    // Keys pressed before the album opened must not reach react, where Escape leaves it.
    ClearKeyboard();
    runLoop();
    // Dropping the hover pointers stops them from keeping a photo alive after the album has
    // closed.
    overed = overUsun = overUluz = nullptr;
    return 0;
}

bool TAparat::react() {
    if (gui->clickedItem(u"next")) {
        nextPage();
        globalSnd::pageTurn();
    }
    if (gui->clickedItem(u"prev")) {
        prevPage();
        globalSnd::pageTurn();
    }
    const bool exit = gui->clickedItem(u"exit");
    // One click does one thing: "exit" wins over the photos, and a photo wins over its labels.
    // Each branch holds its own pointer, so the photo stays alive even when usunImage takes it out
    // of its day.
    if (!exit && gMouse.leftPressed) {
        if (const TFotoPtr photo = overed) {
            showImage(photo, 0);
        } else if (const TFotoPtr photo = overUsun) {
            usunImage(photo);
        } else if (const TFotoPtr photo = overUluz) {
            uluzImage(photo);
            // Its last click must not act here.
            clearDialogInput(false);
        }
    }
    return KeyHitCount(VK_ESCAPE) > 0 || exit;
}

int TAparat::update() {
    _updateGui();
    _updateFotos();
    return 0;
}

void TAparat::_updateGui() {
    const int i = pageIndex();
    const bool hasPage = i >= 0;
    for (const char16_t* name : {u"next", u"prev"})
        if (TGuiObjectPtr w = gui->getItem(name)) w->setState(1, hasPage ? 1 : 0);
    // The first page puts "prev" back to 0 and the last page "next"; a single page is both, so
    // neither stays on.
    if (hasPage) {
        if (i == 0) {
            if (TGuiObjectPtr w = gui->getItem(u"prev")) w->setState(1, 0);
        }
        if (i + 1 == int(kolekcja.size())) {
            if (TGuiObjectPtr w = gui->getItem(u"next")) w->setState(1, 0);
        }
    }
    gui->update();
}

TAparat::TLabel TAparat::labelAt(float centre, int r, TFoto& photo, UStringView text) {
    // The font is set first because height and width are measured in it. At font height 14 a word
    // 40 wide gives h = 20 and w = 40 + 8 + 20 = 68, so centre 300 puts x at 266. Under an 800 x
    // 600 photo in row 0, y is 65 + 180 + 6 = 251.
    SetCurrentFont(gFontAklatan14);
    const int h = FontHeight() + 2 * kLabelPadY, w = StringWidth(text) + 2 * kLabelPad + h;
    return {int(centre - float(w) / 2), int(slotY(r) + photo.height() * kPhotoScale + kLabelGap), w, h};
}

TAparat::TLabel TAparat::usunLabel(int r, int c, TFoto& photo) const {
    // A quarter of the way along the photo: an 800-wide one in column 0 is shown 240 wide, so the
    // centre is 140 + 60 = 200.
    return labelAt(slotX(c) + photo.width() * kPhotoScale / 4, r, photo, usun);
}

TAparat::TLabel TAparat::uluzLabel(int r, int c, TFoto& photo) const {
    // Dividing by 1.25 is four fifths of the way along: 140 + 192 = 332 for the same photo.
    return labelAt(slotX(c) + photo.width() * kPhotoScale / 1.25f, r, photo, uluz);
}

void TAparat::_updateFotos() {
    // Cleared on every pass, so without a page, or with the pointer elsewhere, a click finds
    // nothing to act on.
    overed = overUsun = overUluz = nullptr;
    if (!aktStrona) return;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const TFotoPtr& photo = aktStrona->zdjecia[r][c];
            if (!photo) continue;
            if (gMouse.inRect(int(slotX(c)), int(slotY(r)), int(photo->width() * kPhotoScale),
                              int(photo->height() * kPhotoScale)))
                overed = photo;
            // The rectangles come from the same functions that _drawFotos uses, so the clickable
            // area is the button as drawn.
            const TLabel del = usunLabel(r, c, *photo), jig = uluzLabel(r, c, *photo);
            if (gMouse.inRect(del.x, del.y, del.w, del.h)) overUsun = photo;
            if (gMouse.inRect(jig.x, jig.y, jig.w, jig.h)) overUluz = photo;
        }
}

int TAparat::draw() {
    _drawBack();
    _drawGui();
    _drawFotos();
    return 0;
}

void TAparat::_drawBack() {
    resetDrawState();
    DrawImage(img, 0, 0);
}

void TAparat::_drawGui() { gui->draw(); }

void TAparat::_drawFotos() {
    if (aktStrona) {
        PrintLine(u"AKT STRONA OK");
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                const TFotoPtr& photo = aktStrona->zdjecia[r][c];
                if (!photo) continue;
                SetScale(kPhotoScale, kPhotoScale);
                const int grey = photo == overed ? 200 : 255;
                SetColor(grey, grey, grey);
                DrawImage(photo->image(), slotX(c), slotY(r));
                // The scale must be back at 1 before the labels, which are laid out in screen
                // pixels.
                SetScale(1, 1);
                drawLabel(usunLabel(r, c, *photo), usun, overUsun == photo);
                drawLabel(uluzLabel(r, c, *photo), uluz, overUluz == photo);
            }
    }
    SetScale(1, 1);
    SetCurrentFont(gFontAklatan24);
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    DrawString(title, float(400 - StringWidth(title) / 2), 25);
    SetColor(255, 255, 255);
}

void TAparat::usunImage(const TFotoPtr& photo) {
    // Any answer but 1, or no dialog to ask with, leaves the photo where it is.
    if (!gYesOrNo || gYesOrNo->mainLoop(pytanie, this, gFontAklatan14, u"JUSTIFY") != 1) return;
    const TDzienKalendarzaPtr day = dayOf(photo);
    // dayOf returns a day only if it holds the photo, so the find cannot give end() to erase.
    if (day) day->zdjecia.erase(std::find(day->zdjecia.begin(), day->zdjecia.end(), photo));
    // The number is read before prepare, which resets aktStrona.
    const int nr = aktStrona ? aktStrona->nr : 0;
    prepare(day);
    setStronaByNr(nr);
    prepareAfterRemove();
}

void TAparat::uluzImage(const TFotoPtr& photo) {
    if (!gPuzzle) return;
    gPuzzle->setPhoto(photo);
    gPuzzle->mainLoop();
}

// --- the single view -------------------------------------------------------------------

TFotoPtr TAparat::showPrevPhoto(const TFotoPtr& photo) const {
    const std::vector<TFotoPtr> all = createAllPhotosList();
    const auto it = std::find(all.begin(), all.end(), photo);
    // The first photo, or one no longer in any day, is returned unchanged, so the view simply
    // stays on it.
    return it == all.end() || it == all.begin() ? photo : *(it - 1);
}

TFotoPtr TAparat::showNextPhoto(const TFotoPtr& photo) const {
    const std::vector<TFotoPtr> all = createAllPhotosList();
    const auto it = std::find(all.begin(), all.end(), photo);
    return it == all.end() || it + 1 == all.end() ? photo : *(it + 1);
}

void TAparat::drawFoto(const TFotoPtr& photo) {
    resetDrawState();
    if (photo) DrawImage(photo->image(), 0, 0);
}

void TAparat::drawSpecGUI() {
    specGUI->update();
    specGUI->draw();
    resetDrawState();
}

void TAparat::zoomFrame(const TFotoPtr& photo, int fromCalendar, float a) {
    Cls();
    frameTick();
    // Without a calendar object the album is drawn behind, whatever fromCalendar says.
    if (fromCalendar == 1 && gKalendarz)
        gKalendarz->draw();
    else
        draw();
    setWidgetAlpha(*specGUI, a);
    resetDrawState();
    if (const TImagePtr& picture = photo ? photo->image() : nullptr) {
        // The handle is moved to the centre so that the picture grows around (400, 300): at a =
        // 0.5 an 800 x 600 photo covers 400 x 300 from (200, 150). The old handle is put back
        // because the album and drawFoto draw the same image and need its usual one.
        const float hx = picture->handleX, hy = picture->handleY;
        CenterImageHandle(picture);
        SetScale(a, a);
        SetAlpha(a);
        DrawImage(picture, 400, 300);
        SetImageHandle(picture, hx, hy);
    }
    resetDrawState();
    drawSpecGUI();
    Flip(-1);
}

void TAparat::alphaIN(const TFotoPtr& photo, int fromCalendar) {
    // At a frame delta of 1 the zoom takes about 20 frames. The loop ends without drawing a = 1,
    // so the buttons are set to full alpha below and showImage draws the first full frame.
    for (float a = 0; a < 1;) {
        zoomFrame(photo, fromCalendar, a);
        a = std::min(1.0f, a + kZoomStep * gFrameDelta);
    }
    setWidgetAlpha(*specGUI, 1);
}

void TAparat::alphaOUT(const TFotoPtr& photo, int fromCalendar) {
    // The last value, 0, is not drawn either; the screen behind appears alone with its own next
    // frame.
    for (float a = 1; a > 0;) {
        zoomFrame(photo, fromCalendar, a);
        a = std::max(0.0f, a - kZoomStep * gFrameDelta);
    }
}

// The photo is taken by value because leafing replaces it; the zoom out then shows the photo last
// viewed, not the one that was clicked.
void TAparat::showImage(TFotoPtr photo, int fromCalendar) {
    alphaIN(photo, fromCalendar);
    // Keys pressed during the zoom are dropped, so an early Escape does not end the view at once.
    ClearKeyboard();
    for (bool done = false; !done;) {
        Cls();
        frameTick();
        gMouse.update();
        drawFoto(photo);
        drawSpecGUI();
        gMouse.draw();
        Flip(-1);
        if (specGUI->clickedItem(u"prev")) photo = showPrevPhoto(photo);
        if (specGUI->clickedItem(u"next")) photo = showNextPhoto(photo);
        // Escape leaves the view like "exit" (it would otherwise wait and
        // close the screen behind as soon as the view has ended).
        done = specGUI->clickedItem(u"exit") || KeyHitCount(VK_ESCAPE) > 0;
    }
    alphaOUT(photo, fromCalendar);
    // Input left from this view must not act on the screen behind it.
    clearDialogInput(true);
}
