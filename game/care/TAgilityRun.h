// The side-scrolling agility run that the contest and the practice track
// share. The dog keeps its place on the screen (x 400) while the ground,
// the trees (at 0.7 of its speed) and the clouds (at 0.5, drifting with the
// wind) scroll past; the dog runs at a speed set by its fitness. As the
// next obstacle comes near, a ring points at its button: clicked in time,
// the dog takes the obstacle with its animation and earns its points;
// otherwise it steps toward the viewer, runs around it and comes back.
//
// An obstacle picture 0 is drawn behind the dog and picture 1 in front of
// it, except while the dog runs around, when both are behind.
//
// Not opened itself: the practice track (gScreens.track) and the agility
// contest (gScreens.agilityContest) are its screens.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/care/TDogStage.h"
#include "game/care/TElementTla.h"
#include "game/care/TObwodka.h"
#include "game/shell/TEkran.h"
#include "game/shell/TTrackObject.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TAgilityObject;
class TDog;

class TAgilityRun : public TEkran {
public:
    static constexpr float kFadeStep = 0.1f;
    static constexpr float kDogScreenX = 400;  // the course moves past this place
    static constexpr float kTreeY = 271;
    static constexpr float kTrackZ = -200;  // the dog's lane, and where a run-around ends
    static constexpr float kAroundZ = -300;  // the lane in front of the obstacles
    // The dog's factor on the course: a little smaller than in the garden,
    // so that the obstacles' pictures come up to its back.
    static float dogFactor();

    // The scenery: the ground pieces left to right, the trees (layer 0) and
    // clouds (layer 1), the scroll (0 at the start, falling as the dog
    // runs), the strip's width and the clouds' drift direction.
    std::vector<TImagePtr> teren;
    std::vector<TOBElementTlaPtr> layer[2];
    float sx = 0, sy = 0;
    float w = 0;
    float wind = 1;
    float treeY = kTreeY;  // the trees' handles' y, the run's own

    TGuiPtr gui;  // the obstacle buttons and the screen's own
    TObwodkaPtr obwodka;  // the ring now shown, or null
    // The dog model's placement before the screen placed it; the ground
    // is drawn at the kept y.
    float x = 0, y = 0, z = 0, xr = 0, yr = 0, zr = 0, scale = 1;

    TTrackObjectPtr firstObst;  // the next obstacle to meet, or null
    float runSpeed = 0;         // scroll per 60-Hz frame
    float baseSpeed = 4;
    // The speeds of the dog mesh's "skok", "bieg", "bieg", "rampa2" and
    // "skok" animations, read on entry.
    float jumpSpeed = 0, dogRunSpeed = 0, walkOnPlankSpeed = 0, walkOnPlank2Speed = 0,
          circleSpeed = 0;
    float mnoznik = 1;  // the fitness factor, 0.8 .. 1.2
    int omijaj = 0;     // run-around phase 0..3 (0: not running around)
    int blisko = 0;     // the next obstacle is near enough to be commanded
    int _maPrzebycPrzeszkode = 0;  // the player commanded the next obstacle
    int punkty = 0, przeszkody = 0, przeszkodyOminiete = 0, przeszkodyPrzeskoczone = 0;
    int czas = 0;           // whole seconds of running
    uint32_t raceTime = 0;  // clock reading of the next second

    // 0.8 + fitness / 100 x 0.4.
    static float speedFactor(float fitness);
    // The button that commands an obstacle ("poprzeczka", "rampa2",
    // "obrecz", "tunel"), "" for an obstacle without one.
    static UString ringButton(const TAgilityObject& obstacle);

    // The fitness factor and the scroll speed from the dog's trait 2.
    void _updateSpeed();

    // The run's preparation and its end, the track's or the contest's.
    virtual void prepare() = 0;
    virtual void finish() = 0;
    // Wind drift, not scaled by the frame factor, wrapping at the strip's ends.
    void _updateClouds();

protected:
    TAgilityRun() : TEkran(kFadeStep) {}

    // One visit, the same on the track and in the contest: prepare, the
    // loop, finish; then the particles and the pointer are cleared.
    void runVisit();
    // The start both runs share, after the fade and the run's first state:
    // the animation speeds read, the counters and the next obstacle cleared.
    void startRun();
    // Over the ground (prepareGround): the trees, the clouds and the dog
    // placed for the run.
    void prepareLayersAndDog();

    // The dog placed for the run (x 0 in its lane, turned to run right),
    // its everyday mesh at its in-game size, animation "nic".
    void placeDog();
    void giveDogBack() { stage_.leave(); }
    void readAnimationSpeeds();

    // Scenery: `count` ground pieces of `tile` (w their widths' sum, the
    // scroll at 0, a random wind), then trunc(w / 200) trees and
    // trunc(w / 100) clouds of the catalogue's kinds.
    void prepareGround(const TImagePtr& tile, int count);
    void _prepareTrees();
    void _prepareClouds();
    // sx by d; trees by 0.7 d and clouds by 0.5 d.
    void scrollLayers(float d);
    // The ground from trunc(sx) at trunc(y), then the clouds, then the trees.
    void drawScenery() const;

    // Picture 0 of each obstacle (and picture 1 while running around).
    void _drawTrackFirst(const std::vector<TTrackObjectPtr>& list) const;
    // Picture 1 of each, in front of the dog, unless it runs around.
    void _drawTrackSecond(const std::vector<TTrackObjectPtr>& list) const;
    // The scene between the 2D passes; then the dog's place on the screen.
    void _drawDog();
    void _drawRing() const;

    // The model posed with factor 1 and the dog's track shadow.
    void _updateAnim();
    // The next obstacle's distance from the dog's place; null-safe (a huge
    // distance without one).
    float nextDistance() const;
    // The animation's step at the speed its id asks for; 1 when it ended.
    int stepAnimation();
    int stepAnimation(float speed);
    // The current animation's id upper-cased, "" when none plays.
    UString animationId() const;
    // One frame of the run-around; true when its last phase has just
    // ended (the caller moves on to the next obstacle).
    bool stepRunAround();

    // The common part of taking the next obstacle: the ring fades, its
    // points count, the dog plays its animation.
    void takeObstacle();
    // The common part of running around it, counted once per obstacle.
    void runAround();
    // Whether this frame's click commands the next obstacle.
    virtual bool commandClicked(const TAgilityObject& obstacle) const;
    // While the next obstacle is near, a click on its button commands it.
    void commandNext();
    // The ring: made over the next obstacle's button when it comes near,
    // stepped, and dropped once it has faded out.
    void updateRing();
    void fadeRing();
    void createFrame(const TGuiObjectPtr& widget);

    static TDog* dog();
    TDogStage stage_;
};
