/*
 * Keeps the volumes and the window mode in a text file and lets the player change them over
 * another screen. LoadOptions fills the fields from defaults and then from the file; openScreen
 * and setup read those fields, so loading comes first. While mainLoop runs, react turns clicks
 * into new field values that go at once to the sound code or the window, and checkDots redraws the
 * volumes as dots. The file is written once the loop has ended.
 */
#include "game/shell/TOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/Commands.h"
#include "game/shell/Globals.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TMouse.h"

TOptionsPtr gOptions;

namespace {

const float kDefaultSound = 0.5f, kDefaultMusic = 0.9f;
const int kDefaultMode = 1;

// A missing key, or a value that is no number (an edited "nan"), keeps what
// the field held.
float readValue(const TKelFile& file, UStringView key, float fallback) {
    const float v = file.findEntry(key) ? file.getFloat(key) : fallback;
    return std::isnan(v) ? fallback : v;
}

float readVolume(const TKelFile& file, UStringView key, float fallback) {
    // NaN has to be gone before this clamp: it fails both comparisons and would pass through
    // unchanged.
    return std::clamp(readValue(file, key, fallback), 0.0f, 1.0f);
}

// Only a window (2) differs from full screen, and the switch toggles between
// 1 and 2: any other value is full screen. Compared before any conversion,
// as a huge value has no int.
int readMode(const TKelFile& file, int fallback) {
    // Truncated, so 2.7 still means a window and 1.9 means full screen.
    const float v = std::trunc(readValue(file, u"opcje::mode", float(fallback)));
    return v == 2.0f ? 2 : 1;
}

// Gives the mode to apply without touching the stored one, so the player's own choice is what gets
// saved.
int effectiveMode(int mode) { return FileKind(u"screen.txt") != 0 ? 2 : mode; }

}  // namespace

void TOptions::defaultData() {
    help = 0;
    soundVolume = kDefaultSound;
    musicVolume = kDefaultMusic;
    debugMode = 0;
    mode = kDefaultMode;
    aa = 0;
}

UString TOptions::optionsPath() { return gUserFolder + u"/data/opcje.dat"; }

// The block and key names must match those LoadOptions asks for, such as opcje::sound; help,
// debugMode and aa are not written.
UString TOptions::optionsText() const {
    return u"opcje { \n\tsound = " + FloatToText(soundVolume) + u"\n\tmusic = " +
           FloatToText(musicVolume) + u"\n\tmode = " + IntToText(mode) + u"\n\t} \n \n";
}

bool TOptions::saveOptions() { return WriteLatin1File(optionsPath(), optionsText()); }

void TOptions::LoadOptions() {
    // Must come first: each field's present value is the fallback for its key, and the defaults
    // are what a missing file is created from.
    defaultData();
    if (FileKind(optionsPath()) == 0) saveOptions();
    TKelFilePtr file = loadKelFile(optionsPath());
    soundVolume = readVolume(*file, u"opcje::sound", soundVolume);
    musicVolume = readVolume(*file, u"opcje::music", musicVolume);
    mode = readMode(*file, mode);
}

void openGameScreen(int mode) {
    // Changes only the parameter; the mode field of TOptions stays as it was.
    if (FileKind(u"screen.txt") != 0) mode = 2;
    Graphics3D(800, 600, 32, mode, 60);
    if (!WindowIsOpen()) {
        ShowMessageBox(AppTitle(), u"Couldn't open the game window.");
        EndProgram(1);
    }
    Poll();
    SetBlend(BLEND_ALPHA);
}

void TOptions::openScreen() {
    openGameScreen(mode);
    SetBlend(BLEND_SOLID);
    SetBlend(BLEND_ALPHA);
}

void TOptions::setup(UStringView url) {
    guiUrl = UString(url);
    Gui = loadGui(url);
    TImagePtr full = LoadImageFile(u"gfx/gui/opcje/kropa.png", IMG_MASKED | IMG_FILTERED | IMG_MIPMAPPED);
    TImagePtr empty =
        LoadImageFile(u"gfx/gui/opcje/kropa-empty.png", IMG_MASKED | IMG_FILTERED | IMG_MIPMAPPED);
    if (full) CenterImageHandle(full);
    if (empty) CenterImageHandle(empty);
    // Each place holds a full and an empty dot on top of each other, and checkDots shows one of
    // the two. The columns run from x 296 to 503 in steps of 23.
    for (int i = 0; i < 10; ++i) {
        const int x = 296 + 23 * i;
        const UString n = IntToText(i);
        dotOn1[i] = createSimpleButton(u"dotMusicOn" + n, full, x, 200, 1, 0);
        dotOn2[i] = createSimpleButton(u"dotSoundOn" + n, full, x, 290, 1, 0);
        dotOff1[i] = createSimpleButton(u"dotMusicOf" + n, empty, x, 200, 1, 0);
        dotOff2[i] = createSimpleButton(u"dotSoundOf" + n, empty, x, 290, 1, 0);
        Gui->addItem(dotOn1[i]);
        Gui->addItem(dotOn2[i]);
        Gui->addItem(dotOff1[i]);
        Gui->addItem(dotOff2[i]);
    }
    checkDots();
}

// Counts whole tenths reached: 0.57 gives 5.7 and so 5 dots, anything below 0.1 gives none, and
// the loop's bound caps the result at 10.
int TOptions::dotsFor(float volume) {
    const float tenths = volume * 10.0f;
    int dots = 0;
    for (int i = 1; i <= 10; ++i)
        if (tenths >= float(i)) dots = i;
    return dots;
}

void TOptions::checkDots() {
    const int music = dotsFor(musicVolume), sound = dotsFor(soundVolume);
    for (int i = 0; i < 10; ++i) {
        const TButtonPtr rows[4] = {dotOn1[i], dotOff1[i], dotOn2[i], dotOff2[i]};
        // Same order as rows. The full and empty conditions are opposites, so with 9 dots of music
        // places 0 to 8 are full and place 9 is empty.
        const bool shown[4] = {i < music, i >= music, i < sound, i >= sound};
        for (int r = 0; r < 4; ++r)
            if (rows[r]) rows[r]->setState(shown[r] ? 1 : 0, 0);
    }
}

float TOptions::stepVolume(float volume, int direction) {
    // Rounds to the nearest tenth before stepping, so an uneven value from the file falls into
    // line: 0.57 becomes 6 tenths, then 0.5 going down or 0.7 going up. The bounds are long
    // because std::clamp needs one type for all three arguments.
    const long tenths = std::clamp(std::lround(volume * 10.0f) + direction, 0L, 10L);
    return float(tenths) / 10.0f;
}

// The four volume handlers share this order: store the stepped value, pass it to the sound code so
// it is heard at once, then refresh the dots from the field.
void TOptions::_minusMusic() {
    musicVolume = stepVolume(musicVolume, -1);
    globalSnd::setmusicVolume(musicVolume);
    checkDots();
}

void TOptions::_plusMusic() {
    musicVolume = stepVolume(musicVolume, +1);
    globalSnd::setmusicVolume(musicVolume);
    checkDots();
}

void TOptions::_minusSound() {
    soundVolume = stepVolume(soundVolume, -1);
    globalSnd::setSndVolume(soundVolume);
    checkDots();
}

void TOptions::_plusSound() {
    soundVolume = stepVolume(soundVolume, +1);
    globalSnd::setSndVolume(soundVolume);
    checkDots();
}

void TOptions::_switchScreen() {
    // The field toggles even while screen.txt holds the window at mode 2; the choice then shows
    // once that file is gone.
    mode = mode == 1 ? 2 : 1;
    // The window changes mode in place: the GL context, and every texture
    // loaded into it, survives.
    SetWindowMode(effectiveMode(mode));
    Reset2DState();
}

int TOptions::update() {
    if (Gui) Gui->update();
    return 0;
}

int TOptions::draw() {
    drawScreenBehind(ekran);
    // The screen behind may leave its own colour, alpha, scale and blend, so they are set anew
    // before the buttons are drawn.
    Reset2DState();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetBlend(BLEND_ALPHA);
    if (Gui) Gui->draw();
    return 0;
}

bool TOptions::react() {
    // Without a Gui there is no button to leave by, so the loop is told to end.
    if (!Gui) return true;
    if (Gui->clickedItem(u"minus1")) _minusMusic();
    if (Gui->clickedItem(u"minus2")) _minusSound();
    if (Gui->clickedItem(u"plus1")) _plusMusic();
    if (Gui->clickedItem(u"plus2")) _plusSound();
    // Both buttons toggle; neither stands for a fixed mode.
    if (Gui->clickedItem(u"yes") || Gui->clickedItem(u"no")) _switchScreen();
    // Read into locals so that the short-circuit of || skips none of these calls.
    const bool ok = Gui->clickedItem(u"ok") != 0;
    const bool enter = KeyHitCount(VK_RETURN) > 0;
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    return ok || enter || escape;
}

int TOptions::mainLoop(TEkran* screen) {
    ekran = screen;
    // The volumes may have changed since setup placed the dots.
    checkDots();
    runLoop();
    const bool saved = saveOptions();
    gMouse.clear();
    clearDialogInput(false);
    // A borrowed pointer, dropped so that it can't outlive the caller's screen.
    ekran = nullptr;
    return saved ? 0 : -1;
}
