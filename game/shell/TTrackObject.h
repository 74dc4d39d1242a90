// One of the ten slots of the practice track, holding an obstacle or none.
// The obstacle catalogue (TAgilityObject) and drawing belong to the track's
// own code; the game state makes the ten empty slots of every new game.
#pragma once

#include <memory>

class TAgilityObject;

class TTrackObject {
public:
    std::shared_ptr<TAgilityObject> agilityO;  // null: an empty slot
    float x = 0, y = 0;                        // position on the track strip
    int nr = 0;                                // 1..10
};
using TTrackObjectPtr = std::shared_ptr<TTrackObject>;
