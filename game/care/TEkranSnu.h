// The sleep screen (gEkranSnu): the dog asleep in its basket in the bedroom
// while the night runs fast, one game minute a frame. The dog wakes by
// itself after 7 to 10 game hours, or when the player clicks or presses
// Escape; it gets up and the screen fades out.
//
// Opened by its entry gScreens.sleep (the in-game screen, when the dog falls
// asleep).
#pragma once

#include <memory>

#include "game/care/TDogStage.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"

class TDog;

class TEkranSnu : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    static constexpr int kUnitsPerFrame = 10;
    static constexpr int kUnitsPerHour = 600;

    TEkranSnu() : TEkran(kFadeStep) {}

    TImagePtr img[3];  // one picture per basket
    UString zlodziejTxt, zlodziek2Txt;
    UString txtWyjscie, txtGodzina;
    int bylJuzZlodziej = 0;
    int n = 0;     // which picture
    int time = 0;  // the game unit at which the dog wakes
    float zFrames = 0;  // 60-Hz frames since the last Z rose from the sleeping dog

    void setup();
    int mainLoop();
    void prepare();
    void finish();
    // The dog wakes (it gets up, and may run off) and the screen fades out.
    void obudzPsa();
    // The picture of the basket standing in the bedroom.
    static int basketPicture();

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    void _drawClock();
    void _drawDog();
    void _updateZs(const TDog& d);
    void moveKeys();

protected:
    TDogStage stage_;
};
using TEkranSnuPtr = std::shared_ptr<TEkranSnu>;

extern TEkranSnuPtr gEkranSnu;
