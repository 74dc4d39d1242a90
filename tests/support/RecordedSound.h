// The sound desk without a sound device: sounds are stand-in tokens, and
// the tests hear what is played and stopped through a recording backend.
// The options are made with full sound volume (the desk plays nothing at 0).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/shell/TOptions.h"
#include "game/shell/globalSnd.h"

class TRecordedSound {
public:
    // Every play, with the sound played; a playing channel reports playing
    // until stopped.
    std::function<void(const TSoundPtr&)> onPlay;
    bool playing = false;

    TRecordedSound() {
        globalSnd::reset();
        gOptions = std::make_shared<TOptions>();
        gOptions->defaultData();
        gOptions->soundVolume = gOptions->musicVolume = 1;
        TSoundBackend b;
        b.play = [this](const TSoundPtr& s, float) {
            playing = true;
            if (onPlay) onPlay(s);
            return TChannel(1);
        };
        b.playing = [this](TChannel) { return playing; };
        b.stop = [this](TChannel) { playing = false; };
        b.pause = b.resume = [](TChannel) {};
        b.setVolume = [](TChannel, float) {};
        globalSnd::backend = b;
    }
    ~TRecordedSound() {
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        gOptions.reset();
    }
    TRecordedSound(const TRecordedSound&) = delete;
    TRecordedSound& operator=(const TRecordedSound&) = delete;

    // A stand-in sound, told apart from the others by its address.
    TSoundPtr token() {
        tokens_.push_back(std::make_shared<int>(0));
        return TSoundPtr(tokens_.back(), reinterpret_cast<TSound*>(tokens_.back().get()));
    }

private:
    std::vector<std::shared_ptr<int>> tokens_;
};
