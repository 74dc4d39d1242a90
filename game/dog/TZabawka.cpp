/*
 * Moves a toy between the player's hand, the air and the ground, and manages its two scene models.
 * holdMe, throwMe and lie set the state, and update acts on it once per frame. A throw fixes its
 * whole curve at release, and update then only advances per along it. The dog takes part through
 * hooks, each tested before use because it may be unset. Models must be loaded before the toy is
 * moved.
 */
#include "game/dog/TZabawka.h"

#include "engine/Commands.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "game/dog/TItemCatalogue.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

TZabawka::THooks TZabawka::hooks;

namespace {

// The engine may have freed scene objects since (ClearWorld): only a listed
// entity is freed.
void freeIfAlive(TEntity*& e) {
    if (!e) return;
    // The stored pointer is only compared, never followed, until the list shows that the entity
    // still exists.
    for (const TEntity* listed : TEntity::entity_list)
        if (listed == e) {
            FreeEntity(e);
            break;
        }
    e = nullptr;
}

float dogY() { return TZabawka::hooks.dogY ? TZabawka::hooks.dogY() : 0.0f; }

// Screen x 400 maps to 0 and x 800 to 1000.
float pointerX() { return float(gMouse.x - 400) * 2.5f; }

}  // namespace

float TZabawka::bezier(float p0, float p1, float p2, float t) {
    // The expanded form of the curve: t = 0 gives p0, t = 1 gives p2, and p1 only bends the path.
    return p0 + 2 * t * (p1 - p0) + t * t * (p0 - 2 * p1 + p2);
}

void TZabawka::update() {
    if (state == u"HOLD") {
        setSmall();
        x = pointerX();
        holdY = (600 - float(gMouse.y) * 0.5f) * 1.2f;
        z = 0;
        PositionEntity(model, x, holdY, 0);
    } else if (state == u"FLY") {
        setSmall();
        per += 0.03f * gFrameDelta;
        if (per >= 1) {
            // Clamped so that the last step lands exactly on the end point, whatever the frame
            // length.
            per = 1;
            state = u"LIE1";
        }
        y = bezier(y1, my, y2, per);
        z = bezier(z1, mz, z2, per);
        PositionEntity(model, x, y, z);
        if (hooks.clearReward) hooks.clearReward();
    } else if (state == u"LIE") {
        state = u"HOLD";
        setSmall();
    }
}

void TZabawka::holdMe() {
    state = u"HOLD";
    if (hooks.goToPlay) hooks.goToPlay();
}

void TZabawka::throwMe() {
    state = u"THROW";
    y1 = holdY;
    z1 = 0;
    y2 = dogY() - 100;
    // With holdY = 400 and the dog at height 0, y runs from 400 to -100 and z from 0 to 400;
    // halfway the toy is at y 275, z 300.
    z2 = my = mz = holdY;
    x = pointerX();
    per = 0;
    PositionEntity(model, x, holdY, 0);
    state = u"FLY";
    if (hooks.goAfterToy) hooks.goAfterToy(x, holdY);
}

void TZabawka::lie(float atX, float atZ) {
    state = u"LIE";
    x = atX;
    y = dogY();
    z = atZ;
    PositionEntity(model, x, y, z);
}

void TZabawka::loadModels(UStringView path) {
    // Frees the earlier pair first, so loading again does not leave its models in the scene.
    freeModels();
    const UString file(path);
    model = LoadAnimMesh(file);
    modelBase = LoadAnimMesh(file);
    const UString up = UpperCase(id);
    if (up != u"SZNOR") {
        ScaleEntity(model, 0.5f, 0.5f, 0.5f);
        ScaleEntity(modelBase, 0.5f, 0.5f, 0.5f);
    }
    if (up == u"PILKA-GUM") {
        if (TTexture* tex = LoadTexture(u"gfx/3d/pilka_gum.png", 1)) {
            EntityTexture(model, tex);
            EntityTexture(modelBase, tex);
        }
    }
    HideEntity(model);
    HideEntity(modelBase);
}

void TZabawka::setSmall() { ScaleEntity(model, smallScale, smallScale, smallScale); }

void TZabawka::setNormal() { ScaleEntity(model, 1, 1, 1); }

void TZabawka::freeModels() {
    freeIfAlive(model);
    freeIfAlive(modelBase);
}

void TZabawka::hideAll() {
    for (const TZabawkaPtr& toy : gListaZabawek) {
        HideEntity(toy->model);
        HideEntity(toy->modelBase);
    }
}
