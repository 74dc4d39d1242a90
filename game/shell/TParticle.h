// Short-lived 2D effects over the screens: image particles, floating text
// with an outline, and the pouring can over a bowl. They all live in
// gParticles, which the screens update and draw every frame.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TObElement;

class TParticle {
public:
    TRGB rgb;
    int blend = 0;  // 0 additive light, otherwise alpha
    int n = 0;      // index into obrazki
    float x = 0, y = 0;
    float ax = 0, ay = 0;  // movement per 60-Hz frame
    uint32_t lifeTime = 0;   // clock reading after which it ends
    uint32_t startTime = 0;  // 0 running; else the reading at which it starts
    int time = 0;            // lifetime in ms, counted from the start
    float a = 0, da = 0, aSpeed = 0.02f;
    float s = 0, ds = 0, sSpeed = 0.02f;

    virtual ~TParticle() = default;
    virtual void draw();
    // 1 when the particle has ended and is to be removed.
    virtual int update();

    // Nine images from "gfx/particles/": particle0-2, star, z, woda, banka, med, love.
    static std::vector<TImagePtr> obrazki;

protected:
    virtual int _update();
    virtual int updateMe();
    // Alpha and scale toward their targets, the position along its movement.
    void _move();
};
using TParticlePtr = std::shared_ptr<TParticle>;

class TTextParticle : public TParticle {
public:
    TRGB outRgb;
    UString text;
    TFontPtr font;

    // The opacity the text and its plate are drawn at for the fade value a:
    // whole until a falls into the last kFadeBand, then fading out together.
    // A text faded by a only would pass its life below a readable contrast.
    static constexpr float kFadeBand = 0.15f;
    static float shownAlpha(float a);

    void draw() override;
    // Ignores start and lifetime: ends only once faded out to a target of 0.
    int update() override;
};
using TTextParticlePtr = std::shared_ptr<TTextParticle>;

// The can tilting over a bowl, pouring food or water for one second.
class TPuszka : public TParticle {
public:
    TImagePtr img;
    float r = 0;  // rotation in degrees
    UString state = u"START";  // "START", "WYLEWAJ", "KONIEC"
    int typ = 0;               // 1 food, 0 drink

    TPuszka();
    void draw() override;

protected:
    int updateMe() override;

private:
    void pourDrops();
};
using TPuszkaPtr = std::shared_ptr<TPuszka>;

extern std::vector<TParticlePtr> gParticles;

// A particle started at once; white when rgb is empty.
TParticlePtr addParticle(int n, float x, float y, int lifeMs, float ax, float ay, float a, float da,
                         float s, float ds, float aSpeed, float sSpeed,
                         std::optional<TRGB> rgb = std::nullopt);
TTextParticlePtr addTextParticle(UStringView text, float x, float y, float ax, float ay, float a,
                                 float da, float aSpeed, const TFontPtr& font, TRGB outRgb,
                                 std::optional<TRGB> rgb = std::nullopt);
TPuszkaPtr addFoodCan(const TObElement& bowl, const TImagePtr& image);
TPuszkaPtr addDrinkCan(const TObElement& bowl, const TImagePtr& image);
void clearParticles();
// Updates every particle of the list as it stood; those that ended are
// removed afterwards, so particles added or ended meanwhile are safe.
void updateParticles();
void drawParticles();
void loadParticleImages();
