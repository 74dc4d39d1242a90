#include "toolkit/TDeltaTime.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Window.h"

std::shared_ptr<TDeltaTime> gDeltaTime;
float gFrameDelta = 0;
std::function<void(TQuitRequest)> gQuitHandler;

namespace {
// Never destroyed: timers held by globals (gDeltaTime) leave it during exit,
// after function-level statics are gone.
std::vector<TDeltaTime*>& timerList() {
    static auto* list = new std::vector<TDeltaTime*>;
    return *list;
}

void handleQuitRequest() {
    static bool handling = false;
    if (!gQuitHandler || handling) return;
    const TQuitRequest request = PendingQuitRequest();
    if (request == QUIT_NONE) return;
    ClearQuitRequest();
    handling = true;
    gQuitHandler(request);
    handling = false;
}

// a is later than b on a wrapping clock (readings less than 2^31 ms apart).
bool later(uint32_t a, uint32_t b) { return int32_t(a - b) > 0; }
}  // namespace

TDeltaTime::TDeltaTime() {
    OldTime = CurrTime = CheckTime = ClockMillis();
    timerList().push_back(this);
}

TDeltaTime::~TDeltaTime() { Destroy(); }

std::shared_ptr<TDeltaTime> TDeltaTime::Create(float fps) {
    auto timer = std::make_shared<TDeltaTime>();
    timer->SetFPS(fps);
    return timer;
}

void TDeltaTime::SetFPS(float fps) {
    dFps = fps;
    dDelta = 1000.0f / fps;
}

void TDeltaTime::Update() {
    CurrTime = ClockMillis();
    ElapsedTime = int(CurrTime - OldTime);
    OldTime = CurrTime;
    // The frame that closes a window is counted in neither window.
    if (later(CurrTime, CheckTime)) {
        CheckTime = CurrTime + 1000;
        CurrFps = FPSCounter;
        FPSCounter = 0;
    } else {
        FPSCounter++;
    }
}

float TDeltaTime::CurrDelta() const { return dDelta > 0 ? float(ElapsedTime) / dDelta : 0.0f; }

void TDeltaTime::Destroy() {
    auto& list = timerList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<TDeltaTime*>& TDeltaTime::timers() { return timerList(); }

void frameTick() {
    if (!gDeltaTime) gDeltaTime = TDeltaTime::Create(60);
    gDeltaTime->Update();
    gFrameDelta = gDeltaTime->CurrDelta();
    Poll();
    handleQuitRequest();
}
