// What the in-game screen does over several passes when the player leaves
// the current picture: the screen fades to black, the work (a change of
// place, a nested screen) runs at the black point, and the screen fades back
// in. A photo flashes white instead. The in-game screen holds one pending
// task at a time (TMainGame::task); a new one replaces it.
#pragma once

#include <functional>
#include <memory>

#include "game/shell/TLokacja.h"
#include "platform/Text.h"

class TLocationTask;
using TLocationTaskPtr = std::shared_ptr<TLocationTask>;

class TLocationTask {
public:
    UString id;        // the task kind
    UString data;      // the target location of a change, a screen name (upper case)
    TLocOutPtr locOut; // the exit a change goes through, or null

    // "CHANGE_LOC" + suffix; the exit's target becomes the data.
    static TLocationTaskPtr createChangeLocationTask(const TLocOutPtr& locOut, UStringView suffix);
    static TLocationTaskPtr createGameLostTask();            // "LOST"
    static TLocationTaskPtr createScreenTask(UStringView data);  // "SCREEN", data upper-cased
    static TLocationTaskPtr createLearningTask();            // "LEARN", handled by nothing
    static TLocationTaskPtr createWashingTask();             // "WASHING"
    static TLocationTaskPtr createPlayingTask();             // "PLAYING"
    static TLocationTaskPtr createBrushingTask();            // "BRUSHING"
    static TLocationTaskPtr createFotoTask();                // "FOTO"
    static TLocationTaskPtr createTrofeaTask();              // "TROFEA"
    static TLocationTaskPtr createGoToLearningScreenTask();  // "GO_TO_LEARNING"
    static TLocationTaskPtr createTorTask();                 // "TOR"

    // What the location tasks ask of other parts, lent by the wiring
    // (game/top/Wiring.cpp). Unset, a step is skipped.
    struct THooks {
        // The photo-sale offer, once the flash is over.
        std::function<void()> photoSaleCheck;
        // The run-away dog's profile leaves the saved dogs and GAME becomes
        // an empty game (the saved-dogs chooser).
        std::function<void()> removeLostDog;
    };
    static THooks hooks;
};
