#include "game/dog/TState.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "game/shell/Globals.h"
#include "game/shell/TParticle.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {
constexpr float kAlphaStep = 0.02f, kScaleStep = 0.01f, kRotationStep = 2.0f;
constexpr float kRiseStep = 0.2f, kFlightStep = 0.02f, kMoveStep = 1.0f;
constexpr float kSnapDistance = 3.0f;
constexpr int kHalfIcon = 20;
constexpr int kStarImage = 3;
// The flight's sparkles: small stars that twinkle out beside the icon. They
// start once the icon has cleared the panels of the lower right (a fifth of
// the flight), so that they never lie over the needs' labels, and they are
// blended, not added, so that stars on stars never white out what is under
// them.
constexpr float kSparkleFrom = 0.2f;
constexpr float kSparkleNear = 14, kSparkleFar = 22;  // from the icon's centre
constexpr float kSparkleDrift = 0.4f;                 // per frame, each axis
constexpr float kSparkleAlpha = 0.85f, kSparkleFade = 0.04f;
constexpr float kSparkleScale = 0.45f, kSparkleEnd = 0.15f, kSparkleShrink = 0.015f;
constexpr int kSparkleLifeMs = 700;
const TRGB kSparkleColours[] = {palette::kHoneyLight, palette::kCream, palette::kTealLight,
                                palette::kBerryLight};

// Moves v towards target by step without passing it.
float approach(float v, float target, float step) {
    if (v < target) return std::min(v + step, target);
    if (v > target) return std::max(v - step, target);
    return v;
}

TDim at(float x, float y) {
    TDim d;
    d.x = x, d.y = y;
    return d;
}
}  // namespace

TState::TState() {
    dim = at(kStartX, kStartY);
    mDim = at(400, 0);
}

int TState::update() {
    _updateState();
    _updateAlpha();
    _updateScale();
    return _updateOver();
}

void TState::_updateState() {
    if (state == u"START") {
        dim.y -= kRiseStep * gFrameDelta;
        x = dim.x, y = dim.y;
        mDim = at(400, 0);
        per = 0;
        if (s == 1 && a == 1) _setFlying();
    } else if (state == u"FLY") {
        if (per >= kSparkleFrom) _updateMyParticles();
        _updateMovement();
    } else if (state == u"MOVE") {
        const float diff = dDim.x - dim.x;
        if (diff != 0) dim.x += (diff > 0 ? 1.0f : -1.0f) * kMoveStep * gFrameDelta;
        if (std::fabs(dim.x - dDim.x) >= kSnapDistance) {
            PrintLine(u"NO  - " + FloatToText(dim.x));
        } else {
            dim = dDim;
            state = u"STOP";
            PrintLine(u"OK - " + FloatToText(dim.x) + u", " + FloatToText(dDim.x));
        }
    }
}

void TState::_setFlying() {
    state = u"FLY";
    dDim = _pomocniczeDim;
    w = std::fabs(dim.x - dDim.x);
    h = std::fabs(dim.y - dDim.y);
    r = 180;
    dr = 270;
    xo = dDim.x;
    yo = dim.y;
}

// A quadratic curve from the start through the control point to the slot.
void TState::_updateMovement() {
    per += kFlightStep * gFrameDelta;
    const float t = per;
    x = dim.x + 2 * t * (mDim.x - dim.x) + t * t * (dim.x - 2 * mDim.x + dDim.x);
    y = dim.y + 2 * t * (mDim.y - dim.y) + t * t * (dim.y - 2 * mDim.y + dDim.y);
    if (t >= 1) {
        state = u"STOP";
        dim = dDim;
    }
}

void TState::_updateAlpha() { a = approach(a, da, kAlphaStep * gFrameDelta); }
void TState::_updateScale() { s = approach(s, ds, kScaleStep * gFrameDelta); }
void TState::_updateRotation() { r = approach(r, dr, kRotationStep * gFrameDelta); }

void TState::_updateMyParticles() const {
    if (RandomInt(0, 1) == 0) return;  // every other frame or so: a trail, not a cloud
    const float angle = float(RandomDouble(0, 2 * std::numbers::pi));
    const float far = float(RandomDouble(kSparkleNear, kSparkleFar));
    const float px = x + far * std::cos(angle), py = y + far * std::sin(angle);
    const float ax = float(RandomDouble(-kSparkleDrift, kSparkleDrift));
    const float ay = float(RandomDouble(-kSparkleDrift, kSparkleDrift));
    const TRGB colour = kSparkleColours[RandomInt(0, int(std::size(kSparkleColours)) - 1)];
    TParticlePtr p = addParticle(kStarImage, px, py, kSparkleLifeMs, ax, ay, kSparkleAlpha, 0,
                                 kSparkleScale, kSparkleEnd, kSparkleFade, kSparkleShrink, colour);
    p->blend = 1;
}

int TState::_updateOver() const {
    TDim c;
    if (state == u"START" || state == u"MOVE") c = dim;
    else if (state == u"STOP") c = dDim;
    else return 0;
    const int cx = int(c.x), cy = int(c.y);
    return gMouse.x >= cx - kHalfIcon && gMouse.x < cx + kHalfIcon && gMouse.y >= cy - kHalfIcon &&
                   gMouse.y < cy + kHalfIcon
               ? 1
               : 0;
}

TDim TState::getMyDim() const {
    if (state == u"FLY") return at(std::trunc(x), std::trunc(y));
    if (state == u"STOP") return dDim;
    return dim;
}

void TState::draw() const {
    const TDim p = state == u"FLY" ? at(x, y) : getMyDim();
    SetColor(255, 255, 255);
    SetAlpha(a);
    SetScale(s, s);
    DrawImage(TStateData::tloStanu, p.x, p.y);
    if (_stateData) DrawImage(_stateData->img, p.x, p.y);
    SetScale(1, 1);
    SetBlend(BLEND_ALPHA);
}

void TState::_drawInfo() const {
    if (!_stateData) return;
    // Beside the icon, not on it: the pointer over the icon never covers the
    // label's start.
    TDim p = getMyDim();
    p.x += 24;
    const UString& name = _stateData->name;
    const UString& info = TStateData::infoTxt;
    SetCurrentFont(gFontAklatan12);
    int wd = StringWidth(info);
    SetCurrentFont(gFontAklatan24);
    wd = std::max(wd, StringWidth(name));

    SetAlpha(1);
    SetScale(1, 1.3f);
    DrawImage(TStateData::ramkaNapisu[0], p.x, p.y);
    SetScale(float(wd), 1.3f);
    DrawImage(TStateData::ramkaNapisu[1], p.x + 15, p.y);
    SetScale(1, 1.3f);
    DrawImage(TStateData::ramkaNapisu[2], p.x + wd + 15, p.y);
    SetScale(1, 1);

    const int tx = int(std::trunc(p.x + 15)), ty = int(std::trunc(p.y + 1));
    // The name and its hint on plates, so that they read over any room.
    SetCurrentFont(gFontAklatan24);
    drawTextPlate(float(tx), float(ty), float(StringWidth(name)), float(FontHeight()));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(name, float(tx), float(ty));
    SetCurrentFont(gFontAklatan12);
    drawTextPlate(float(tx), float(ty + 24), float(StringWidth(info)), float(FontHeight()));
    SetColor(palette::kHoneyLight.r, palette::kHoneyLight.g, palette::kHoneyLight.b);
    DrawString(info, float(tx), float(ty + 24));
    SetColor(255, 255, 255);
}
