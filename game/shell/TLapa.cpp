/*
 * Lays, ages and draws one trail of prints in gLapy. spawnPawTrail creates the whole trail at once
 * and does nothing while prints remain; the staggered appearance comes from starting alphas above
 * 1, which updatePawTrail lowers by the frame time until a print drops below 0 and is removed.
 */
#include "game/shell/TLapa.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TPalette.h"

std::vector<TLapaPtr> gLapy;
TImagePtr TLapa::lapaImg;

namespace {

constexpr float kStep = 30;
constexpr float kSideAngle = 40;
constexpr float kFadePerFrame = 0.01f;
constexpr float kDelayPerPrint = 0.3f;

float radians(float degrees) { return degrees * float(std::numbers::pi) / 180.0f; }

}  // namespace

int TLapa::update() {
    a -= kFadePerFrame * gFrameDelta;
    return a < 0 ? 1 : 0;
}

void TLapa::draw() const {
    if (a > 1) return;
    SetAlpha(a);
    SetColor(palette::kBrownSoft.r, palette::kBrownSoft.g, palette::kBrownSoft.b);
    SetRotation(rot);
    DrawImage(lapaImg, float(x), float(y));
    SetColor(255, 255, 255);
    SetRotation(0);
}

void spawnPawTrail() {
    if (!gLapy.empty()) return;
    const float dir = float(RandomInt(0, 359));
    const float startX = float(RandomInt(0, 800));
    const float startY = float(RandomInt(300, 600));
    const int count = RandomInt(4, 7);
    int side = RandomInt(0, 1);
    for (int i = 1; i <= count; ++i) {
        // Prints alternate 40 degrees to either side of the walking direction: with dir 0 the
        // offsets are (22, 19) and (22, -19).
        const float sideDir = radians(side == 1 ? dir + kSideAngle : dir - kSideAngle);
        const int ox = int(kStep * std::cos(sideDir));
        const int oy = int(kStep * std::sin(sideDir));
        auto paw = std::make_shared<TLapa>();
        paw->x = int(startX + std::cos(radians(dir)) * kStep * float(i - 1) + float(ox));
        paw->y = int(startY + std::sin(radians(dir)) * kStep * float(i - 1) + float(oy));
        // Starting alphas run 1, 1.3, 1.6 and so on, so at 0.01 a frame the third print waits 60
        // frames.
        paw->a = 1.0f + kDelayPerPrint * float(i - 1);
        paw->rot = dir;
        gLapy.push_back(paw);
        side = 1 - side;
    }
}

void updatePawTrail() {
    // The copy keeps the prints alive, so the raw pointers in gone stay valid during the erase.
    const std::vector<TLapaPtr> standing = gLapy;
    std::vector<TLapa*> gone;
    for (const TLapaPtr& paw : standing)
        if (paw->update()) gone.push_back(paw.get());
    std::erase_if(gLapy, [&](const TLapaPtr& paw) {
        return std::find(gone.begin(), gone.end(), paw.get()) != gone.end();
    });
}

void drawPawTrail() {
    for (const TLapaPtr& paw : gLapy) paw->draw();
}
