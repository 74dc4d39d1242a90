// The sound desk: effects and music tracks by index, the environment sound
// themes of the locations and the bark themes of the dogs, played at the
// volumes of the options (gOptions). Barks alone keep the channel's default
// volume and are only silenced by a sound volume of 0.
//
// Effects: 0 camera, 1 click, 2 and 3 unused, 4 door, 5 cash, 6 applause,
// 7 page turn, 8 shower (loops), 9 drinking (loops).
// Music:   0 menu, 1 outside, 2 house, 3 beauty, 4 obedience, 5 agility.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Sound.h"
#include "platform/Text.h"

class TEnvSound {
public:
    TSoundPtr snd;  // null when its file did not load
};
using TEnvSoundPtr = std::shared_ptr<TEnvSound>;

class TEnvSoundTheme {
public:
    UString id;
    std::vector<TEnvSoundPtr> snds;
    TChannel chn = 0;
    // A random sound of the theme; null for a theme without sounds.
    TSoundPtr getRandomSound() const;
};
using TEnvSoundThemePtr = std::shared_ptr<TEnvSoundTheme>;

class TDogSoundTheme {
public:
    TChannel chn[3] = {0, 0, 0};
    TSoundPtr szczekanie[3];  // three barks
    TSoundPtr bieg;           // running after a toy
    UString id;
};
using TDogSoundThemePtr = std::shared_ptr<TDogSoundTheme>;

// What the desk asks of the sound service; the platform's by default.
struct TSoundBackend {
    std::function<TSoundPtr(UStringView path, bool loop)> load;
    std::function<TChannel(const TSoundPtr& sound, float volume)> play;
    std::function<bool(TChannel)> playing;
    std::function<void(TChannel)> stop, pause, resume;
    std::function<void(TChannel, float)> setVolume;

    static TSoundBackend platform();
};

class globalSnd {
public:
    static constexpr int kEffects = 50;
    static constexpr int kTracks = 6;

    static TSoundPtr dzwieki[kEffects];
    static TSoundPtr muzyka[kTracks];
    static TChannel kanalDzwieku;     // the last looping effect (shower or drinking)
    static TChannel kanalKlikniecia;  // the last click
    static TChannel kanalMuzyki;      // the current music
    static std::vector<TEnvSoundThemePtr> envSoundThemes;
    static std::vector<TDogSoundThemePtr> dogSoundThemes;

    static TSoundBackend backend;  // tests replace it

    static void setup();        // effects and music
    static void setupThemes();  // "data/sounds.dat" and the three bark themes

    static void play(int n);
    static void playMusic(int n);
    static void stopMusic();
    static void click();
    static void oklaski() { play(6); }
    static void drzwi() { play(4); }
    static void pageTurn() { play(7); }
    static void pies_pije();
    static void pies_przestalPic() { stopLooping(); }
    static void pies_je() {}
    static void pies_przestalJesc() {}
    static void showerOn();
    static void showerOff() { stopLooping(); }
    static void pies_szczeka(const TDogSoundThemePtr& theme);
    static void playEnv(const TEnvSoundThemePtr& theme);
    static void playEnvExactly(const TEnvSoundThemePtr& theme);
    static void clearActSoundTheme();
    static void setSndVolume(float v);
    static void setmusicVolume(float v);
    static TDogSoundThemePtr getDogSoundTheme(UStringView id);
    static TEnvSoundThemePtr getEnvSoundTheme(UStringView id);

    // A change of place: from the house to outside the outside music, from
    // outside into the house the house music; otherwise the music goes on.
    static void changePlaceMusic(bool wasHouse, bool isHouse);

    // Forgets every sound and channel (tests).
    static void reset();

private:
    static float soundVolume();
    static float musicVolume();
    // Track n on a new music channel at `volume` (stopped at once when 0).
    static void startMusic(int n, float volume);
    static void startLooping(int n, float volume);
    static void stopLooping();
    // The track last started: a stopped track is started anew when the
    // music is turned up again, a paused one resumed.
    static int aktMuzyka;
    static bool musicPaused;
};

// Start-up's last loading step: the effects and the music.
void setupSounds();
