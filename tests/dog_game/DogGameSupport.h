// Shared helpers of the dog tests: message boxes captured from stderr, an
// injected frame factor, and a sound desk that records what it plays.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/dog/TDogAnimation.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "toolkit/TDeltaTime.h"

// Runs `body` headless and returns what its message boxes printed.
template <class F>
std::string messageBoxesOf(F&& body) {
    setenv("FURBEL_HEADLESS", "1", 1);
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

// Sets gFrameDelta for one scope.
class TFrameFactor {
public:
    explicit TFrameFactor(float f) : old_(gFrameDelta) { gFrameDelta = f; }
    ~TFrameFactor() { gFrameDelta = old_; }

private:
    float old_;
};

inline TDogAnimationPtr dogAnim(const char16_t* id, float start, float end, float speed) {
    auto a = std::make_shared<TDogAnimation>();
    a->id = id;
    a->startTime = start;
    a->endTime = end;
    a->speed = speed;
    return a;
}

// Sounds are tokens; every play is recorded by the sound's path.
class TSoundRecorder {
public:
    std::vector<std::shared_ptr<int>> owners;
    std::vector<std::string> loaded, played;

    TSoundBackend backend() {
        TSoundBackend b;
        b.load = [this](UStringView path, bool) -> TSoundPtr {
            owners.push_back(std::make_shared<int>(int(loaded.size())));
            loaded.push_back(toUtf8(path));
            return TSoundPtr(owners.back(), reinterpret_cast<TSound*>(owners.back().get()));
        };
        b.play = [this](const TSoundPtr& s, float) {
            played.push_back(loaded[size_t(*reinterpret_cast<int*>(s.get()))]);
            return TChannel(played.size());
        };
        b.playing = [](TChannel) { return false; };
        b.stop = b.pause = b.resume = [](TChannel) {};
        b.setVolume = [](TChannel, float) {};
        return b;
    }
};
