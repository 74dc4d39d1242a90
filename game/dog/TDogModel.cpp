/*
 * Moves, animates and draws one dog. setTaskData sets the target, the wanted yaw and the turning
 * direction; move then turns and steps toward the target, while playTaskAnim or playTaskSpecAnim
 * advances the animation frame. These work on the model's fields, and _updateModel writes
 * position, yaw, size and frame to the mesh in use, so it has to run after them for a change to
 * show. freeMeshes ends the model's use of its meshes and of the breed it holds.
 */
#include "game/dog/TDogModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "toolkit/TDeltaTime.h"

namespace {

constexpr float kDegToRad = float(std::numbers::pi / 180.0);

float cosDeg(float a) { return std::cos(a * kDegToRad); }
float sinDeg(float a) { return std::sin(a * kDegToRad); }

void freeKeepingToys(TEntity* e) {
    if (!inScene(e)) return;
    // Children are gathered first, because detaching one inside the counting loop would shift the
    // numbers of the rest. Bones belong to the mesh and go with it.
    std::vector<TEntity*> attached;
    for (int n = 1; n <= CountChildren(e); ++n) {
        TEntity* child = GetChild(e, n);
        if (EntityClass(child) != u"Bone") attached.push_back(child);
    }
    for (TEntity* child : attached) EntityParent(child, nullptr, 1);
    FreeEntity(e);
}

std::vector<UString> words(UStringView text) {
    std::vector<UString> out;
    UString word;
    for (char16_t c : text) {
        if (c == u' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

}  // namespace

float angleFactors[361];

void fillAngleFactors() {
    angleFactors[0] = 1.0f;
    // Speed factor by degrees off course: 50 gives 1.00, 100 gives 0.50, and from 150 up the dog
    // does not advance.
    for (int i = 1; i <= 360; ++i) angleFactors[i] = i < 150 ? float(150 - i) * 0.01f : 0.0f;
}

namespace {
// The table is usable before start-up fills it again.
[[maybe_unused]] const bool kFactorsFilled = (fillAngleFactors(), true);
}  // namespace

float vectorLength(float a, float b) { return std::sqrt(a * a + b * b); }

// Both meshes are hidden first, as either may be on show. `mesh` has to be switched before
// _updateModel, which poses the mesh it points to.
void TDogModel::setNormalModel() {
    HideEntity(normal_mesh);
    HideEntity(trick_mesh);
    mesh = normal_mesh;
    ShowEntity(mesh);
    // At the size the screen last gave: a swap must not resize the dog.
    _updateModel(_factor);
}

void TDogModel::setSztuczkiModel() {
    HideEntity(normal_mesh);
    HideEntity(trick_mesh);
    mesh = trick_mesh;
    ShowEntity(mesh);
    _updateModel(_factor);
}

void TDogModel::showModel() { ShowEntity(mesh); }

void TDogModel::attachShadow(TEntity* shadowModel, float offsetY, float offsetZ) {
    // One shadow per model: a second call does nothing while the first shadow is attached. It
    // becomes a child of the mesh in use at the time.
    if (!shadowModel || !mesh || ownShadow) return;
    ownShadow = CopyEntity(shadowModel, mesh);
    PositionEntity(ownShadow, 0, offsetY * kShadowPerMesh, offsetZ * kShadowPerMesh);
    ScaleEntity(ownShadow, kShadowPerMesh, kShadowPerMesh, kShadowPerMesh);
    ShowEntity(ownShadow);
}
void TDogModel::hideModel() { HideEntity(mesh); }

UString TDogModel::getMeshName() const {
    if (!mesh) return u"";
    if (mesh == normal_mesh) return u"NORMAL MESH";
    if (mesh == trick_mesh) return u"TRICK MESH";
    return u"";
}

void TDogModel::setupModel() {
    ScaleEntity(mesh, scale, scale, scale);
    EntityPickMode(mesh, 2, 1);
}

// Shifts the dog, its target and the task's target together, so heading and remaining path stay
// the same. Without the last step setTaskData would copy the old target back.
void TDogModel::moveAll(float d) {
    x += d;
    dx += d;
    if (_task) _task->dx += d;
}

void TDogModel::setTaskData(const TDogTaskPtr& task) {
    _task = task;
    if (task) {
        dx = task->dx;
        dz = task->dz;
        dyr = task->obliczKat(x, z);
    } else {
        dyr = float(std::atan2(double(dz) - z, double(dx) - x) * 180.0 / std::numbers::pi);
    }
    if (dyr < 0) dyr += 360;
    // Turns the short way round: from yaw 350 to 10 the gap is 340, so mn is 1 and the yaw climbs
    // through 360; from 10 to 350 mn is -1.
    if (std::fabs(dyr - yr) > 180)
        mn = dyr > yr ? -1 : 1;
    else
        mn = dyr > yr ? 1 : -1;
}

int TDogModel::_updateRotation(float f) {
    const float rate = vectorLength(dx - x, dz - z) < 200 ? 6.0f : 4.0f;
    // Within 8 whole degrees the yaw snaps to the wanted one: 92.9 against 100 compares as 92 and
    // does snap. setTaskData then aims again from the present position; until the snap this method
    // leaves the wanted yaw alone.
    if (std::fabs(std::fabs(std::trunc(dyr)) - std::fabs(std::trunc(yr))) <= 8) {
        yr = dyr;
        setTaskData(_task);
        return 1;
    }
    if (yr > 360)
        yr = std::fmod(yr, 360.0f);
    else if (yr < 0)
        yr += 360;
    yr += float(mn) * rate * gFrameDelta * f;
    return 0;
}

int TDogModel::move(float f, float arrival) {
    _actualMoveSpeed = 0;
    _updateRotation(f);
    float diff = std::fabs(dyr - yr);
    if (diff > 360) diff = std::fmod(diff, 360.0f);
    // A yaw set from outside may be anything (even not a number): the table
    // index stays inside it.
    int k = diff >= 0 && diff <= 360 ? int(diff) : 360;
    const int s = int(std::trunc(float(DOG_SPEED) * f));
    const float v = float(s) * angleFactors[k];
    x += v * cosDeg(yr) * gFrameDelta;
    z += v * sinDeg(yr) * gFrameDelta;
    _actualMoveSpeed = int(v);
    // A square, not a circle: with arrival 150 an offset of 140 on both axes is close, though
    // about 198 away.
    isClose = std::fabs(x - dx) <= arrival && std::fabs(z - dz) <= arrival;
    return isClose;
}

int TDogModel::_updateModelMove(float f) { return move(f, 3.0f * DOG_SPEED); }
int TDogModel::_updateModelMove2(float f) { return move(f, 150.0f); }

int TDogModel::_updateAnim(float speed) {
    if (!aktAnim) return 1;
    const UString& id = aktAnim->id;
    const float ff = gFrameDelta;
    // COFAJ2 runs backwards and ends on falling to endTime, so its startTime must be the higher
    // one. A nonzero `speed` is added as given and has to be negative here.
    const bool backwards = SameIgnoringCase(id, u"COFAJ2");
    if (SameIgnoringCase(id, u"COFAJ")) {
        const float t = AnimTime - aktAnim->startTime;
        if (t > 5 && t < 30) {
            x += -3 * cosDeg(yr) * ff;
            z += -3 * sinDeg(yr) * ff;
        }
    } else if (SameIgnoringCase(id, u"KOLKO1")) {
        x -= 5 * ff;
    } else if (SameIgnoringCase(id, u"KOLKO2")) {
        x += 5 * ff;
    } else if (backwards) {
        const float t = AnimTime - aktAnim->endTime;
        if (t > 10 && t < 35) {
            x += 3 * cosDeg(yr) * ff;
            z += 3 * sinDeg(yr) * ff;
        }
    }
    if (speed != 0)
        AnimTime += speed * ff;
    else if (backwards)
        AnimTime -= aktAnim->speed * ff;
    else
        AnimTime += aktAnim->speed * ff;
    const bool ended = backwards ? AnimTime <= aktAnim->endTime : AnimTime >= aktAnim->endTime;
    if (!ended) return 0;
    // Cleared so that the next playTaskAnim for the same name starts it again, which is how an
    // animation loops. `id` refers into the animation and must not be read after this.
    aktAnim = nullptr;
    return 1;
}

void TDogModel::startAnimation(UStringView name) {
    startAnimation(_dogMesh ? _dogMesh->getAnimByID(name) : nullptr);
}

void TDogModel::startAnimation(const TDogAnimationPtr& anim) {
    aktAnim = anim;
    if (!anim) return;
    AnimTime = anim->startTime;
    if (UpperCase(anim->id) == u"SZCZEKAJ") bark();
}

void TDogModel::startSpecAnimation(UStringView name) {
    startSpecAnimation(_dogMesh ? _dogMesh->getSztuczkaAnimByID(name) : nullptr);
}

void TDogModel::startSpecAnimation(const TDogAnimationPtr& anim) {
    aktAnim = anim;
    if (anim) AnimTime = anim->startTime;
}

void TDogModel::setActTrickAnimTime() {
    if (aktAnim) AnimTime = aktAnim->startTime;
}

void TDogModel::_updateModel(float f) {
    if (point) PositionEntity(point, dx, 0, dz);
    if (zaczep) SetAnimTime(zaczep, AnimTime);
    SetAnimTime(mesh, AnimTime);
    // Kept for setNormalModel and setSztuczkiModel, which repeat the last size after a swap.
    _factor = f;
    const float s = f * 0.5f * ms;
    ScaleEntity(mesh, s, s, s);
    PositionEntity(mesh, x, y, z);
    RotateEntity(mesh, xr, yr + float(_dogMesh ? _dogMesh->dodajnikKata : 0), zr);
}

int TDogModel::playTaskAnim(UStringView name, float speed) {
    TDogAnimationPtr anim = _dogMesh ? _dogMesh->getAnimByID(name) : nullptr;
    if (!anim) {
        reportMissing(name, u"There is no animation called '" + UString(name) +
                                u"' for this model.(__updateTaskAnim)");
        return 0;
    }
    if (aktAnim != anim) {
        // startAnimation resets the frame, but STOPCHODZENIA carries on from the frame already
        // reached.
        const float kept = AnimTime;
        startAnimation(anim);
        if (UpperCase(name) == u"STOPCHODZENIA") AnimTime = kept;
        return 0;
    }
    return _updateAnim(speed);
}

// Plays a space-separated list and consumes it word by word: "A B C" becomes "B C" when A ends.
// Returns 1 only when the last word ends; that word stays in `sequence`, so a further call plays
// it again.
int TDogModel::playTaskSpecAnim(UString& sequence, float speed, const std::function<void()>& barkAs) {
    const std::vector<UString> parts = words(sequence);
    TDogAnimationPtr anim =
        _dogMesh && !parts.empty() ? _dogMesh->getSztuczkaAnimByID(parts[0]) : nullptr;
    if (!anim) {
        reportMissing(sequence, u"There is no animation called '" + sequence +
                                    u"' for this model. (__updateTaskSpecAnim)");
        return 0;
    }
    if (aktAnim != anim) {
        startSpecAnimation(anim);
        return 0;
    }
    if (!_updateAnim(speed)) return 0;
    if (parts.size() == 1) return 1;
    sequence.clear();
    for (size_t i = 1; i < parts.size(); ++i) sequence += (i > 1 ? u" " : u"") + parts[i];
    if (UpperCase(parts[1]) == u"DAJGLOS") barkAs ? barkAs() : bark();
    startSpecAnimation(parts[1]);
    return 0;
}

void TDogModel::reportMissing(UStringView name, const UString& message) {
    // The insertion succeeds once per name, ignoring case; without this test the box would open on
    // every call.
    if (reportedMissing_.insert(UpperCase(name)).second) ShowMessageBox(AppTitle(), message);
}

void TDogModel::bark() const {
    if (_pomRase) globalSnd::pies_szczeka(_pomRase->soundTheme);
}

void TDogModel::freeMeshes() {
    // Freed by hand before the meshes: as a child that is not a bone, it would be detached by
    // freeKeepingToys and stay in the scene.
    if (inScene(ownShadow)) FreeEntity(ownShadow);
    ownShadow = nullptr;
    freeKeepingToys(normal_mesh);
    freeKeepingToys(trick_mesh);
    if (inScene(point)) FreeEntity(point);
    normal_mesh = trick_mesh = mesh = nullptr;
    point = nullptr;
    zaczep = nullptr;
    if (_holdsRase && _pomRase) _pomRase->release();
    // With the flag down and the pointers null, a second call frees nothing and the breed is
    // released once.
    _holdsRase = false;
}

float TDogModel::idleFrame(const TDogMeshPtr& set, float frames) {
    TDogAnimationPtr breathe = set ? set->getAnimByID(u"oddychanie") : nullptr;
    TDogAnimationPtr wag = set ? set->getAnimByID(u"ogon") : nullptr;
    if (!breathe || !wag || breathe->speed <= 0 || wag->speed <= 0) return 2;
    // Two breaths, then one wag.
    const float b = (breathe->endTime - breathe->startTime) / breathe->speed;
    const float w = (wag->endTime - wag->startTime) / wag->speed;
    // With a breath from frame 10 to 50 at speed 2 and a wag from 60 to 90 at speed 3, b is 20, w
    // is 10 and the cycle 50. For `frames` 145, t is 45, past both breaths, so the result is 60 +
    // 5 * 3 = 75.
    float t = std::fmod(std::max(frames, 0.f), 2 * b + w);
    if (t < 2 * b) return breathe->startTime + std::fmod(t, b) * breathe->speed;
    return wag->startTime + (t - 2 * b) * wag->speed;
}
