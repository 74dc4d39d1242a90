// The beauty contest (gKonkursPieknosci): the dog poses in close-up while
// grooming items fall down the left of the screen; each one clicked before
// it falls out counts. The clicks and the dog's coat, cleanliness and
// condition make the score the results window ranks.
//
// Opened by its entry gScreens.beautyContest (the location chooser).
#pragma once

#include <memory>
#include <vector>

#include "game/care/TDogStage.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TDim.h"
#include "toolkit/gui/TGui.h"


// One falling item; dim.x, dim.y is its centre.
class TItem {
public:
    TImagePtr img;  // handle at its centre
    TDim dim;
    float rot = 0, rotSpeed = 0;  // degrees, and degrees per 60-Hz frame
    float speed = 0;              // pixels per 60-Hz frame

    // Falls and turns one frame; 1 when the pointer is over its picture.
    int update();
    // Below the screen and not hovered: missed.
    bool fellOut() const { return dim.y > 650; }
    void draw(bool hovered) const;
};
using TItemPtr = std::shared_ptr<TItem>;

class TKonkursPieknosci : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    TKonkursPieknosci() : TEkran(kFadeStep) {}

    // The layout of one level's items.
    struct TLevel {
        int rows, perRow, spacing;
        int items() const { return rows * perRow; }
        // The rivals' best score: trunc((rows div 3 + 15) * 0.7).
        int maxPoints() const;
    };
    // Levels 0..3; any other level is laid out as level 0.
    static TLevel levelTable(int level);

    TImagePtr back;  // "gfx/konkursy/pieknosci/_back.jpg"
    TImagePtr bar;   // loaded, not drawn
    TDogStage stage;  // the dog, borrowed for the contest
    std::vector<TItemPtr> items;        // still in play, in falling order
    std::vector<TImagePtr> itemsBase;  // the ten item pictures
    TItemPtr over;                     // under the pointer this frame
    int licznik = 0;                   // items clicked
    TGuiPtr gui;                       // "data/gui_konkurspieknosci.gui": "ok"
    UString txtPrzedmioty, txtTrafione, txtStart, txtHelp, txtTytul;
    int gameStart = 0;  // 1 while the items fall

    void setup();
    // The whole contest, from the help window to the finish step.
    int mainLoop();
    void prepare();
    void _prepareDog();
    void _prepareItems();
    void start();
    void destroy(const TItemPtr& item);
    void podiumGo();
    void finish();

    int update() override;
    int draw() override;
    void _updateAnim();
    void _updateItems();
    void _updatePreGame();

    void _drawBack();
    void _drawItems();
    void _drawBar();
    void _drawGui();

protected:
    bool react() override;

private:
    TImagePtr _prepareImg() const;
    void _shadowKeys();
};
using TKonkursPieknosciPtr = std::shared_ptr<TKonkursPieknosci>;

extern TKonkursPieknosciPtr gKonkursPieknosci;
