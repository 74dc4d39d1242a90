// The main menu's trail of paw prints: prints appear one after another
// (30 frames apart), fade over 100 frames, and a new trail starts when the
// last print has gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"

class TLapa {
public:
    float rot = 0;  // degrees
    float a = 0;    // alpha; above 1 the print is not shown yet
    int x = 0, y = 0;

    // 1 once faded out: the print is to be removed.
    int update();
    void draw() const;

    // The paw picture, loaded by the main menu.
    static TImagePtr lapaImg;
};
using TLapaPtr = std::shared_ptr<TLapa>;

extern std::vector<TLapaPtr> gLapy;

// A new trail, only when the last one has gone.
void spawnPawTrail();
void updatePawTrail();
void drawPawTrail();
