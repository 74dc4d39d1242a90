/*
 * Loads the game's sounds and plays them through a replaceable backend. setup fills the effect and
 * track arrays and setupThemes the theme lists; before that the slots are null and nothing sounds.
 * All state is static: the looping effect, the last click and the music each have one remembered
 * channel, which later stop and volume calls act on. aktMuzyka and musicPaused record what became
 * of the music, so that turning it up can resume a paused track or restart a stopped one.
 */
#include "game/shell/globalSnd.h"

#include "game/shell/CatalogueLookup.h"
#include "game/shell/TOptions.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "toolkit/datafile/TKelFile.h"

TSoundPtr globalSnd::dzwieki[globalSnd::kEffects];
TSoundPtr globalSnd::muzyka[globalSnd::kTracks];
TChannel globalSnd::kanalDzwieku = 0;
TChannel globalSnd::kanalKlikniecia = 0;
TChannel globalSnd::kanalMuzyki = 0;
std::vector<TEnvSoundThemePtr> globalSnd::envSoundThemes;
std::vector<TDogSoundThemePtr> globalSnd::dogSoundThemes;
TSoundBackend globalSnd::backend = TSoundBackend::platform();
int globalSnd::aktMuzyka = -1;
bool globalSnd::musicPaused = false;

namespace {

struct TSoundFile {
    const char16_t* path;
    bool loop;
};

// The position in this table is the effect's index, so kShower, kDrinking and kClick must follow
// any reordering. The ten entries fill slots 0 to 9 of the kEffects slots; the rest stay null and
// play nothing.
const TSoundFile kEffectFiles[] = {
    {u"sfx/dzwieki/camera_click.wav", false}, {u"sfx/dzwieki/click.wav", false},
    {u"sfx/dzwieki/click1.wav", false},       {u"sfx/dzwieki/cling.wav", false},
    {u"sfx/dzwieki/drzwi.wav", false},        {u"sfx/dzwieki/kasa.wav", false},
    {u"sfx/dzwieki/oklaski.wav", false},      {u"sfx/dzwieki/page_turn1.wav", false},
    {u"sfx/dzwieki/shower_3.wav", true},      {u"sfx/dzwieki/pies_pije.wav", true},
};

// setup reads exactly kTracks entries, so this list and that constant must change together.
const char16_t* const kMusicFiles[] = {
    u"sfx/music/menu.ogg",   u"sfx/music/outside.ogg", u"sfx/music/house.ogg",
    u"sfx/music/beauty.ogg", u"sfx/music/konkurs.wav", u"sfx/music/agility.ogg",
};

// Each id is both the key for getDogSoundTheme and the folder name under sfx/psy.
const char16_t* const kBarkThemes[] = {u"maly", u"sredni", u"duzy"};

const int kShower = 8, kDrinking = 9, kClick = 1;
const float kQuietShare = 0.4f;  // drinking and environment sounds

void printVolume(float volume) { PrintLine(u"VOLUME : " + FloatToText(volume)); }

// An index out of range gives null just like an unloaded slot, so callers need one test for both.
TSoundPtr effect(int n) {
    return n >= 0 && n < globalSnd::kEffects ? globalSnd::dzwieki[n] : nullptr;
}

// Channel 0 means none, and the backend is not asked about it.
bool channelPlays(TChannel channel) { return channel && globalSnd::backend.playing(channel); }

}  // namespace

TSoundBackend TSoundBackend::platform() {
    TSoundBackend b;
    b.load = [](UStringView path, bool loop) { return LoadSound(path, loop); };
    b.play = [](const TSoundPtr& sound, float volume) { return PlaySound(sound, volume); };
    b.playing = [](TChannel c) { return ChannelPlaying(c); };
    b.stop = [](TChannel c) { StopChannel(c); };
    b.pause = [](TChannel c) { PauseChannel(c); };
    b.resume = [](TChannel c) { ResumeChannel(c); };
    b.setVolume = [](TChannel c, float v) { SetChannelVolume(c, v); };
    return b;
}

TSoundPtr TEnvSoundTheme::getRandomSound() const {
    if (snds.empty()) return nullptr;
    // Draws from 1 to the size and shifts down: with three sounds, a draw of 3 picks index 2. The
    // result can still be null when that file did not load.
    return snds[size_t(RandomInt(1, int(snds.size())) - 1)]->snd;
}

// Counts as silence while gOptions does not exist yet.
float globalSnd::soundVolume() { return gOptions ? gOptions->soundVolume : 0.0f; }
float globalSnd::musicVolume() { return gOptions ? gOptions->musicVolume : 0.0f; }

void globalSnd::setup() {
    int n = 0;
    for (const TSoundFile& f : kEffectFiles) dzwieki[n++] = backend.load(f.path, f.loop);
    for (int t = 0; t < kTracks; ++t) muzyka[t] = backend.load(kMusicFiles[t], true);
}

void setupSounds() { globalSnd::setup(); }

// Rebuilds both lists from nothing, so a second call does not double the themes. Numbering in the
// data file starts at 1: the first sound of the second theme is read from "sounds::z2::s1".
void globalSnd::setupThemes() {
    envSoundThemes.clear();
    dogSoundThemes.clear();
    TKelFilePtr file = loadKelFile(u"data/sounds.dat");
    const int themes = file->countListed(u"sounds::zi", u"sounds::z");
    for (int i = 1; i <= themes; ++i) {
        const UString group = u"sounds::z" + IntToText(i);
        auto theme = std::make_shared<TEnvSoundTheme>();
        theme->id = file->getString(group + u"::id");
        const int count = file->countListed(group + u"::s", group + u"::s");
        for (int j = 1; j <= count; ++j) {
            const UString path = file->getString(group + u"::s" + IntToText(j));
            auto sound = std::make_shared<TEnvSound>();
            sound->snd = backend.load(path, false);
            // The player is told, but the entry is still added with a null sound, so a random pick
            // of it is simply silent.
            if (!sound->snd) ShowMessageBox(AppTitle(), u"Brakuje dzwieku : " + path);
            theme->snds.push_back(sound);
        }
        envSoundThemes.push_back(theme);
    }
    for (const char16_t* id : kBarkThemes) {
        auto theme = std::make_shared<TDogSoundTheme>();
        theme->id = id;
        const UString folder = u"sfx/psy/" + UString(id) + u"/";
        // Array slots count from 0 and files from 1: slot 0 holds szczekanie1.wav.
        for (int k = 0; k < 3; ++k)
            theme->szczekanie[k] = backend.load(folder + u"szczekanie" + IntToText(k + 1) + u".wav",
                                                false);
        theme->bieg = backend.load(folder + u"bieg_po_zabawke.wav", false);
        dogSoundThemes.push_back(theme);
    }
}

void globalSnd::play(int n) {
    const float volume = soundVolume();
    if (volume <= 0) return;
    printVolume(volume);
    const TSoundPtr sound = effect(n);
    if (!sound) return;
    const TChannel channel = backend.play(sound, volume);
    // Only the two looping effects need their channel later, for stopLooping and setSndVolume; the
    // others end by themselves.
    if (n == kShower || n == kDrinking) kanalDzwieku = channel;
}

void globalSnd::playMusic(int n) { startMusic(n, musicVolume()); }

void globalSnd::startMusic(int n, float volume) {
    if (channelPlays(kanalMuzyki)) backend.stop(kanalMuzyki);
    kanalMuzyki = 0;
    musicPaused = false;
    // Recorded before the track is looked up, so setmusicVolume knows what to start even if
    // nothing plays now.
    aktMuzyka = n;
    printVolume(volume);
    const TSoundPtr track = n >= 0 && n < kTracks ? muzyka[n] : nullptr;
    if (!track) return;
    kanalMuzyki = backend.play(track, volume);
    // The stopped channel's handle is kept, which lets setmusicVolume find it not playing and
    // start the track again.
    if (volume <= 0) backend.stop(kanalMuzyki);
}

// The channel and aktMuzyka stay set, so a later setmusicVolume above 0 starts the same track
// anew.
void globalSnd::stopMusic() {
    if (kanalMuzyki) backend.stop(kanalMuzyki);
    musicPaused = false;
}

void globalSnd::click() {
    const TSoundPtr sound = effect(kClick);
    if (!sound) return;
    const float volume = soundVolume();
    kanalKlikniecia = backend.play(sound, volume);
    if (volume <= 0) backend.stop(kanalKlikniecia);
}

// Does nothing while the remembered channel plays, so repeated calls do not stack loops. Shower
// and drinking share that channel, so neither starts here over the other.
void globalSnd::startLooping(int n, float volume) {
    if (soundVolume() <= 0 || channelPlays(kanalDzwieku)) return;
    const TSoundPtr sound = effect(n);
    if (!sound) return;
    kanalDzwieku = backend.play(sound, volume);
}

void globalSnd::stopLooping() {
    if (channelPlays(kanalDzwieku)) backend.stop(kanalDzwieku);
}

// At a sound volume of 0.5 drinking plays at 0.4 * 0.5 = 0.2.
void globalSnd::pies_pije() { startLooping(kDrinking, kQuietShare * soundVolume()); }
void globalSnd::showerOn() { startLooping(kShower, soundVolume()); }

void globalSnd::pies_szczeka(const TDogSoundThemePtr& theme) {
    if (soundVolume() <= 0 || !theme) return;
    // The bark is drawn before its file is checked, so a missing one means silence this time, not
    // another bark.
    const int k = RandomInt(0, 2);
    if (!theme->szczekanie[k]) return;
    theme->chn[k] = backend.play(theme->szczekanie[k], 1.0f);
}

// Lets the theme's last sound finish first; playEnvExactly starts a new one regardless.
void globalSnd::playEnv(const TEnvSoundThemePtr& theme) {
    if (soundVolume() <= 0 || !theme || channelPlays(theme->chn)) return;
    playEnvExactly(theme);
}

void globalSnd::playEnvExactly(const TEnvSoundThemePtr& theme) {
    if (soundVolume() <= 0 || !theme) return;
    const TSoundPtr sound = theme->getRandomSound();
    if (!sound) return;
    theme->chn = backend.play(sound, kQuietShare * soundVolume());
}

// No current theme is recorded, so every theme's channel is checked.
void globalSnd::clearActSoundTheme() {
    for (const TEnvSoundThemePtr& theme : envSoundThemes)
        if (channelPlays(theme->chn)) backend.stop(theme->chn);
}

void globalSnd::setSndVolume(float v) {
    if (!kanalDzwieku) return;
    backend.setVolume(kanalDzwieku, v);
    // Stopping is final here: raising the volume later does not bring the loop back, only a new
    // start does.
    if (v <= 0) backend.stop(kanalDzwieku);
}

// Follows the music volume as it changes. Going from 0.5 to 0 pauses the track, and going back to
// 0.5 resumes it where it was; a track that is neither paused nor playing starts from its
// beginning.
void globalSnd::setmusicVolume(float v) {
    if (!kanalMuzyki) {
        if (v <= 0) return;
        // With no track chosen so far, the menu music, track 0, is used.
        startMusic(aktMuzyka >= 0 ? aktMuzyka : 0, v);
        if (kanalMuzyki) backend.setVolume(kanalMuzyki, v);
        return;
    }
    if (v <= 0) {
        backend.setVolume(kanalMuzyki, 0);
        backend.pause(kanalMuzyki);
        musicPaused = true;
        return;
    }
    if (musicPaused) {
        backend.resume(kanalMuzyki);
        musicPaused = false;
    } else if (!backend.playing(kanalMuzyki) && aktMuzyka >= 0) {
        // Started while the music was silent, and so stopped: start it anew.
        startMusic(aktMuzyka, v);
    }
    // Tested again because startMusic leaves the channel at 0 when the track has no sound.
    if (kanalMuzyki) backend.setVolume(kanalMuzyki, v);
}

TDogSoundThemePtr globalSnd::getDogSoundTheme(UStringView id) {
    return findById(dogSoundThemes, id);
}

TEnvSoundThemePtr globalSnd::getEnvSoundTheme(UStringView id) {
    return findById(envSoundThemes, id);
}

void globalSnd::changePlaceMusic(bool wasHouse, bool isHouse) {
    if (wasHouse && !isHouse) playMusic(1);
    else if (!wasHouse && isHouse) playMusic(2);
}

// Drops the references and handles without asking the backend to stop anything. The backend itself
// stays, so a replacement set by a test survives.
void globalSnd::reset() {
    for (TSoundPtr& s : dzwieki) s.reset();
    for (TSoundPtr& s : muzyka) s.reset();
    kanalDzwieku = kanalKlikniecia = kanalMuzyki = 0;
    envSoundThemes.clear();
    dogSoundThemes.clear();
    aktMuzyka = -1;
    musicPaused = false;
}
