/*
 * Moves, fades, draws and removes the short-lived effects held in the shared list gParticles. The
 * add functions append to the list, updateParticles asks each particle whether it has ended and
 * takes out those that have, and drawParticles paints the rest in list order. A plain particle
 * goes from update through _update to updateMe; the can replaces only the last step with its
 * states, while floating text replaces update as a whole. Images are picked by index, so
 * loadParticleImages must run before image particles can show.
 */
#include "game/shell/TParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/shell/TElement.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TGuiObject.h"  // timePassed

std::vector<TParticlePtr> gParticles;
std::vector<TImagePtr> TParticle::obrazki;

namespace {

// About 2 hours 46 minutes, far longer than a can needs: it ends by fading out, not by its
// lifetime.
constexpr int kCanLifeMs = 10000000;
constexpr float kCanTilt = 100;
constexpr uint32_t kPourMs = 1000;

// Wrap-safe "the clock is beyond `due`".
bool clockBeyond(uint32_t due) { return timePassed(ClockMillis(), due); }

// Toward the target, landing on it once within float noise of it: a fade of
// 0.02 per frame from 1 ends on the 50th frame, not the 51st.
void approach(float& value, float target, float step) {
    // The end tests compare with 0 exactly, so a value left a hair above its target would cost one
    // more frame.
    constexpr float kNoise = 1e-6f;
    if (value > target) {
        value -= step;
        if (value < target + kNoise) value = target;
    } else if (value < target) {
        value += step;
        if (value > target - kNoise) value = target;
    }
}

float radians(float degrees) { return degrees * float(std::numbers::pi) / 180.0f; }

TPuszkaPtr addCan(const TObElement& bowl, const TImagePtr& image, int typ) {
    auto can = std::make_shared<TPuszka>();
    // pourDrops adds its own offsets to this corner. For a bowl at 300, 400 the can stands at 275,
    // 340, food drops start at 300, 360 and drink drops at 304, 345.
    can->x = float(bowl.x - 25);
    can->y = float(bowl.y - 60);
    can->img = image;
    can->typ = typ;
    can->n = typ == 1 ? 0 : 1;
    can->lifeTime = ClockMillis() + kCanLifeMs;
    gParticles.push_back(can);
    return can;
}

}  // namespace

void TParticle::_move() {
    const float dt = gFrameDelta;
    approach(a, da, aSpeed * dt);
    approach(s, ds, sSpeed * dt);
    x += ax * dt;
    y += ay * dt;
}

int TParticle::update() {
    // A delayed particle neither moves nor ages. When its time comes, the lifetime is counted
    // afresh from that moment, and movement begins with the next update.
    if (startTime != 0) {
        if (clockBeyond(startTime)) {
            startTime = 0;
            lifeTime = ClockMillis() + uint32_t(time);
        }
        return 0;
    }
    return _update();
}

int TParticle::_update() {
    _move();
    if (clockBeyond(lifeTime)) return 1;
    return updateMe();
}

// Ends early once it is invisible or has no size and is meant to stay so. A value of 0 with a
// higher target is still growing in, so it lives on.
int TParticle::updateMe() { return ((a == 0 && da == 0) || (s == 0 && ds == 0)) ? 1 : 0; }

void TParticle::draw() {
    if (startTime != 0) return;
    SetBlend(blend != 0 ? BLEND_ALPHA : BLEND_LIGHT);
    SetColor(rgb.r, rgb.g, rgb.b);
    SetScale(s, s);
    SetAlpha(a);
    // An index without a loaded image draws nothing.
    if (n >= 0 && n < int(obrazki.size())) DrawImage(obrazki[size_t(n)], x, y);
}

// With the band at 0.15, a fade value of 0.6 is drawn whole and 0.075 at half opacity.
float TTextParticle::shownAlpha(float a) { return std::clamp(a / kFadeBand, 0.0f, 1.0f); }

void TTextParticle::draw() {
    // Must precede the measuring below, which uses the current font.
    SetCurrentFont(font);
    const float left = std::trunc(x - float(StringWidth(text)) / 2);
    const float top = std::trunc(y - float(FontHeight()) / 2);
    SetAlpha(shownAlpha(a));
    SetBlend(BLEND_ALPHA);
    // On a plate, so that it reads over whatever it flies across.
    SetScale(1, 1);
    // The size already includes s, which is why the drawing scale is 1 here and becomes s only for
    // the text.
    drawTextPlate(left, top, float(StringWidth(text)) * s, float(FontHeight()) * s);
    SetScale(s, s);
    SetColor(rgb.r, rgb.g, rgb.b);
    DrawString(text, left, top);
    SetAlpha(1);
}

int TTextParticle::update() {
    _move();
    // A text with a target other than 0 stays in the list until clearParticles.
    return (a == 0 && da == 0) ? 1 : 0;
}

TPuszka::TPuszka() {
    s = ds = 1;
    a = 0;
    // A target of 1 also keeps the end test false while the can is still at alpha 0; it fades in
    // over 50 frames.
    da = 1;
    aSpeed = 0.02f;
}

// Runs after _move, in three states: tilt by one degree per frame to 100, pour for a second, then
// tilt back while fading out.
int TPuszka::updateMe() {
    const UString st = UpperCase(state);
    if (st == u"START") {
        r += 1.0f * gFrameDelta;
        if (r > kCanTilt) {
            r = kCanTilt;
            state = u"WYLEWAJ";
            // Reuses the lifetime field as a clock reading; the casts to int and back keep all 32
            // bits.
            time = int(ClockMillis() + kPourMs);  // when the pouring ends
        }
    } else if (st == u"WYLEWAJ") {
        if (clockBeyond(uint32_t(time))) {
            state = u"KONIEC";
            // Starts the fade-out. At 0.02 per frame it takes 50 frames, so the can is gone when
            // it has turned back to about 50 degrees.
            da = 0;
        } else {
            pourDrops();
        }
    } else if (st == u"KONIEC") {
        r -= 1.0f * gFrameDelta;
    }
    return (a == 0 && da == 0) ? 1 : 0;
}

void TPuszka::pourDrops() {
    for (int k = 0; k < 3; ++k) {
        float sx = std::trunc(x + 25), sy = std::trunc(y + 20);
        if (typ == 0) sx += 4, sy -= 15;
        // Between right and down, as y grows downwards. The two speeds are drawn separately, so
        // the real angles spread somewhat beyond this range.
        const float dir = radians(float(RandomInt(50, 70)));
        const float mx = std::cos(dir) * RandomFloat(3.0f, 5.0f);
        const float my = std::sin(dir) * RandomFloat(3.0f, 5.0f);
        const TRGB colour = typ == 1
                                ? TRGB{RandomInt(110, 120), RandomInt(75, 85), RandomInt(0, 10)}
                                : TRGB{0, RandomInt(200, 255), RandomInt(200, 255)};
        // Fades from 0.5 by 0.03 per frame, so a drop is gone after 17 frames, long before its
        // 5000 ms. Blend 1 replaces the additive default.
        addParticle(0, sx, sy, 5000, mx, my, 0.5f, 0, 1.0f, 1.5f, 0.03f, 0.03f, colour)->blend = 1;
    }
}

void TPuszka::draw() {
    // Its own blend: the can must not take the additive mode of a sparkle
    // drawn before it.
    SetBlend(BLEND_ALPHA);
    SetScale(1, 1);
    SetAlpha(a);
    SetColor(255, 255, 255);
    SetRotation(r);
    DrawImage(img, x, y, 0);
    // The other particles don't set a rotation and would be drawn tilted.
    SetRotation(0);
}

TParticlePtr addParticle(int n, float x, float y, int lifeMs, float ax, float ay, float a, float da,
                         float s, float ds, float aSpeed, float sSpeed, std::optional<TRGB> rgb) {
    auto p = std::make_shared<TParticle>();
    p->n = n;
    p->x = x, p->y = y;
    p->lifeTime = ClockMillis() + uint32_t(lifeMs);
    // Kept beside lifeTime so that a caller can set startTime on the returned particle and still
    // get the full duration.
    p->time = lifeMs;
    p->ax = ax, p->ay = ay;
    p->a = a, p->da = da, p->aSpeed = aSpeed;
    p->s = s, p->ds = ds, p->sSpeed = sSpeed;
    p->rgb = rgb.value_or(TRGB{});
    gParticles.push_back(p);
    return p;
}

TTextParticlePtr addTextParticle(UStringView text, float x, float y, float ax, float ay, float a,
                                 float da, float aSpeed, const TFontPtr& font, TRGB outRgb,
                                 std::optional<TRGB> rgb) {
    auto p = std::make_shared<TTextParticle>();
    p->text = UString(text);
    p->x = x, p->y = y;
    p->ax = ax, p->ay = ay;
    p->a = a, p->da = da, p->aSpeed = aSpeed;
    // The base class starts at scale 0, which would leave the text without size.
    p->s = p->ds = 1;
    p->font = font;
    p->outRgb = outRgb;
    p->rgb = rgb.value_or(TRGB{});
    gParticles.push_back(p);
    return p;
}

TPuszkaPtr addFoodCan(const TObElement& bowl, const TImagePtr& image) {
    return addCan(bowl, image, 1);
}

TPuszkaPtr addDrinkCan(const TObElement& bowl, const TImagePtr& image) {
    return addCan(bowl, image, 0);
}

void clearParticles() { gParticles.clear(); }

void updateParticles() {
    // A copy, because a pouring can appends drops to gParticles during this loop. It also keeps
    // the objects alive for the raw pointers in ended, even if the list is cleared meanwhile.
    const std::vector<TParticlePtr> standing = gParticles;
    std::vector<TParticle*> ended;
    for (const TParticlePtr& p : standing)
        if (p->update()) ended.push_back(p.get());
    if (ended.empty()) return;
    std::erase_if(gParticles, [&](const TParticlePtr& p) {
        return std::find(ended.begin(), ended.end(), p.get()) != ended.end();
    });
}

void drawParticles() {
    // Walks the list itself, so a draw method must not add or remove particles.
    for (const TParticlePtr& p : gParticles) p->draw();
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
}

void loadParticleImages() {
    static const char16_t* const kFiles[] = {u"particle0.png", u"particle1.png", u"particle2.png",
                                             u"star.png",      u"z.png",         u"woda.png",
                                             u"banka.png",     u"med.png",       u"love.png"};
    // Indices depend on the file order, star being 3 and love 8; a second load must start from an
    // empty list.
    TParticle::obrazki.clear();
    for (const char16_t* file : kFiles) {
        TImagePtr img =
            LoadImageFile(UString(u"gfx/particles/") + file, IMG_FILTERED | IMG_MIPMAPPED);
        CenterImageHandle(img);
        TParticle::obrazki.push_back(img);
    }
}
