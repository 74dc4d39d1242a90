// The agility contest (gKonkursAgility): the dog runs a course laid out
// anew from the obstacle catalogue, as long as today's contest level asks;
// the player clicks each obstacle's button as it comes near, and the dog
// takes it for its points or runs around it. The clock runs from the
// start shout to the last obstacle. A help window and a three-shout
// countdown come first; the results window, the prize and the podium last.
//
// The contest cannot be left early. It needs its scenery: the ground tile
// (piece 5) and trees and clouds in "data/elementyTlaAgility.dat"; without
// them it says so and does not start.
//
// Opened by its entry gScreens.agilityContest (the location chooser).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/care/TAgilityRun.h"

class TWynikiKonkursuAgility;

class TKonkursAgility : public TAgilityRun {
public:
    static constexpr int ODSTEP_PRZESZKOD = 600;  // the gap after each obstacle
    static constexpr int kGroundPiece = 5;
    static constexpr float kCourseStart = 800, kObstacleY = 410;
    // The trees stand behind the stands, their feet on its top edge: there
    // they never meet an obstacle, which a tree at the course's own foot
    // line did as the two scroll past at their different rates.
    static constexpr float kStandsTreeY = 195;
    // Praise and the countdown rise from above the running dog, clear of it.
    static constexpr float kShoutY = 230;

    TKonkursAgility() { treeY = kStandsTreeY; }

    TGuiPtr gui1;  // the help window's "ok"
    UString state;  // "begin", "prepare", "start", "end", "wyniki", "NIC"
    std::vector<TTrackObjectPtr> track;  // the course in running order
    int obstn = -1;                       // firstObst's index in track
    TTrackObjectPtr aktPrzeszkoda;        // the obstacle taken last, or null
    int maxPoints = 0;                    // the course's points, all taken
    int licz = 0;                         // countdown ticks
    int setne = 0;                        // the hundredths the race stopped at
    UString txtSwietnie[3], txtPunkty, txtHelp, txtStart[4];
    // Why the course cannot be laid out: no ground tile, trees, clouds.
    UString txtNoGround, txtNoTrees, txtNoClouds;

    // What follows the race once its results window (gScreens.agilityResults)
    // has closed, the contest has faded out and the dog is given back, set by
    // the wiring (game/top/Wiring.cpp): the prize, the level fall and the podium
    // (prizeAndPodium). Unset: the contest ends without them.
    struct THooks {
        std::function<void()> afterFinish;
    };
    static inline THooks hooks;

    void setup();
    // Plugs this contest into its results window: the screen drawn behind
    // it, the dog's animation step that runs there, the score and the time.
    void connectResults(TWynikiKonkursuAgility& window);
    // The whole contest; 0.
    int mainLoop();
    // "" when the scenery can be built, else what the player is told.
    UString sceneryProblem() const;

    void prepare() override;
    void _prepareSelf();
    // Ground tiles by today's level: 16, 28, 36, 44 (16 for any other).
    static int _prepareSize(int level);
    void _prepareBackGround();
    void _prepareGui();
    // n = trunc((w - 1600) / 800); n - 1 obstacles from x 800, random kinds
    // but a hoop last, each followed by its width and the gap; none at or
    // past w - 800.
    void _prepareTrack();

    void STATE_Begin();
    void STATE_Prepare();
    void STATE_Start();
    void STATE_End();
    void STATE_Wyniki();
    void getNextObstacle();
    void przeszkoda();
    void omin();
    // The course is done: no obstacle ahead and the last one taken (if
    // any) left more than 600 pixels behind. Prints its reasoning.
    int ostatniaPrzeszkoda();
    // The time text "MM:SS:hh"; outside the race the hundredths are those
    // it stopped at (00 before it).
    UString obliczCzas() const;
    // The hundredths gone of the running second, 0..99.
    int runningHundredths() const;
    // The scroll with its diagnostic line.
    void scrollMap(float d);
    void finish() override;

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    bool is(UStringView name) const;
    void _updateState();
    void _updateRace();
    void _updateTimeCounter();
    void _drawHelp();
    void _drawInfo();
};
using TKonkursAgilityPtr = std::shared_ptr<TKonkursAgility>;

extern TKonkursAgilityPtr gKonkursAgility;
