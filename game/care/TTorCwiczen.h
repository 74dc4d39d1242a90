// The practice track in the garden (gTorCwiczen): a long side-scrolling
// strip with ten obstacle slots (GAME->agility). The player buys obstacles
// in the obstacle shop and places them in free slots, demolishes placed
// ones for a full refund, scrolls along the strip with the pointer at the
// screen's edges, and starts a practice run: the dog runs the strip at its
// fitness's speed and takes each obstacle commanded in time by its button
// (now and then gaining fitness), or runs around it. Reaching the end
// counts as the day's track; the strip then glides back to its start.
// A dog too tired to go on ends the visit.
//
// Opened by its entry gScreens.track (the in-game screen's "TOR").
#pragma once

#include <memory>
#include <vector>

#include "game/care/TAgilityRun.h"

class TAgilityObject;

class TTorCwiczen : public TAgilityRun {
public:
    static constexpr int kGroundPiece = 7, kHedgePiece = 3;  // garden decorations
    static constexpr int kGroundPieces = 40;
    static constexpr float kScrollEdge = 50, kScrollStep = 15;  // pointer scrolling
    static constexpr float kDogUnitsPerPixel = 2.3f;  // the dog keeps its place on the ground
    static constexpr float kSlotReach = 250;          // a slot is "close" within this on both axes
    static constexpr float kTunnelRunOut = 600;       // the run goes on this far after a last tunnel

    float _backAlpha = 0;  // the end-of-run snapshot's alpha
    TImagePtr back2;       // that snapshot, or null
    // "begin", "start", "end", "BACK", "CONSTRUCT", "DEMOLISH" (compared
    // ignoring case).
    UString state;
    std::vector<TTrackObjectPtr> trasa;  // the slots still ahead in a run
    int locked = 0;
    int endX = 0;  // the x at which the run ends
    int licz = 0;
    UString stopConstructTxt, nieMaPrzeszkod, zmeczonyPies;
    // Where the free slots are when none is in view, or that none is left.
    UString wolneNaPrawoTxt, wolneNaLewoTxt, brakMiejscaTxt;
    // After a run: how many obstacles were taken (#ZALICZONE# of
    // #WSZYSTKIE#) and what to do next; shown until the player acts.
    UString wynikTxt, wynik;
    // The obstacle held for placing, or the demolishing tool (id
    // "DEMOLISH"), or null; and the slot it points at.
    std::shared_ptr<TAgilityObject> agObject;
    TTrackObjectPtr closest;

    void setup();
    // The visit: prepare, the loop, finish; particles and mouse cleared. 0.
    int mainLoop();
    void prepare() override;
    void finish() override;

    void lock() { locked = 1; }
    void unLock() { locked = 0; }
    // The strip back at its start, the dog at x 0.
    void centerOnDog();
    // The first free (occupied) slot within 250 pixels of the pointer on
    // both axes, in screen terms; null when none.
    TTrackObjectPtr getClosestTO() const;
    TTrackObjectPtr getClosestTO2() const;
    int liczbaPrzeszkod() const;
    // While an obstacle is held and no free slot is on the screen: which way
    // the free slots are, or that every slot is taken; otherwise empty.
    UString freeSlotHint() const;

    void STATE_Begin();
    // A run, or the message that the track has no obstacle.
    void STATE_Start();
    // Every run's end, at the end of the track or with a dog too tired to
    // go on: the day's track is done (the dog spent itself at the track).
    void STATE_End();
    void getNextObstacle();
    void obslugaPrzeszkody();
    void _przeszkoda() { _maPrzebycPrzeszkode = 1; }
    void przeszkoda();
    void omin();
    // The run has passed its last obstacle, or the strip can scroll no
    // further.
    bool endOfTrack() const;
    // The dog is too tired to go on (need 2 below 25).
    bool dogTired() const;
    // The scroll, clamped to the strip ([-(w - 800), 0], 0 for a strip
    // narrower than the screen); the movement made. Outside a run the dog
    // moves with the ground.
    float scrollMap(float dx);
    // Building: the shop, then the bought obstacle held for placing.
    void kupno();
    // Demolishing: the tool held.
    void wyburzanie();
    void placeObject();
    void deleteObject();

    int update() override;
    int draw() override;

protected:
    bool react() override;
    bool commandClicked(const TAgilityObject& obstacle) const override;
    // Placing and demolishing change money and the track: both are kept.
    virtual void save();

private:
    bool is(UStringView name) const;
    void _prepareSelf();
    void _prepareBackGround();
    void _updateState();
    void _updateRun();
    void _updateEnd();
    void _updateGui();
    void _updatePicked();
    void _updateTimeCounter();
    void _drawBack();
    void _drawPicked();
    void _drawStopText();
    void _drawTooltip() const;
    // A line centred on the screen, its top at y, on a dark band.
    void _drawLine(const UString& text, TRGB colour, float y);
    void _controlScroll();
    void _controlMove();
    void _controlConstruct();
    void _controlDemolish();
    void _controlGUI();
    // Drops what is held: back to "begin".
    void stopHolding();
    void priceParticle(const TTrackObject& slot, const UString& text, TRGB colour);
    int takenBefore_ = 0;  // przeszkodyPrzeskoczone when the run began
};
using TTorCwiczenPtr = std::shared_ptr<TTorCwiczen>;

extern TTorCwiczenPtr gTorCwiczen;
