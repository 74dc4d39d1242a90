// Frame timing: movements and fades are written for 60 frames per second and
// scaled by the frame factor, the last frame's milliseconds divided by the
// milliseconds of one frame at the target rate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/QuitRequest.h"

class TDeltaTime {
public:
    // Clock readings are unsigned so that differences survive the 32-bit wrap.
    uint32_t OldTime = 0;     // reading at the previous Update
    int ElapsedTime = 0;      // ms between the last two Updates
    float dFps = 0;           // target frames per second
    float dDelta = 0;         // ms per frame at the target rate
    int CurrFps = 0;          // frames of the last completed one-second window
    int FPSCounter = 0;       // frames counted in the current window
    uint32_t CurrTime = 0;    // reading at the last Update
    uint32_t CheckTime = 0;   // reading at which the current window ends

    // The first frame is measured from the moment the timer is made, not from
    // clock 0, so the first factor of the run is not enormous.
    TDeltaTime();
    ~TDeltaTime();
    TDeltaTime(const TDeltaTime&) = delete;
    TDeltaTime& operator=(const TDeltaTime&) = delete;

    static std::shared_ptr<TDeltaTime> Create(float fps);
    void SetFPS(float fps);
    void Update();
    float CurrDelta() const;
    int FPS() const { return CurrFps; }
    // Takes the timer out of the list of timers (the destructor does too).
    void Destroy();

    static const std::vector<TDeltaTime*>& timers();
};

// The one frame timer (60 fps), made at start-up.
extern std::shared_ptr<TDeltaTime> gDeltaTime;
// The frame factor of the current pass, written only by frameTick.
extern float gFrameDelta;

// Once at the start of every pass of every screen loop: timer update, frame
// factor, one poll of the window system, then a pending quit request (window
// close or signal) handed to gQuitHandler.
void frameTick();

// What a quit request does, whichever screen or dialog is running; start-up
// sets it. It is not called again while it runs (a message it shows runs
// frame ticks of its own); a request made meanwhile waits for the next tick.
extern std::function<void(TQuitRequest)> gQuitHandler;
