// The calendar (gKalendarz): the diary of the game, one page per game day
// with its number, a short text about the dog and up to four thumbnails of
// the photos taken that day, beside the coming contests and today's contest.
// From it the player leafs through the days, opens the photo album and the
// window of the player's contest levels.
//
// It is also the factory of game days: GAME.dodajDzien (at a new game, each
// midnight and by the developer key) asks it for the new day, and making a
// day makes the first coming contest of the clock today's contest.
//
// Opened by its entry gScreens.calendar (the in-game screen's "kalendarz").
#pragma once

#include <memory>

#include "game/shell/TDzienKalendarza.h"
#include "game/shell/TEkran.h"
#include "toolkit/gui/TGui.h"

class TKalendarz : public TEkran {
public:
    static constexpr int kThumbs = 4;  // photos shown of a day
    static constexpr float kThumbScale = 0.05f, kPreviewScale = 0.3f;
    static constexpr float kPreviewStep = 0.02f;  // per 60-Hz frame, from -1

    TGuiPtr gui;  // "data/gui_kalendarz.gui": prev, next, ok, foto, konkursy
    TFotoPtr overFoto;     // the thumbnail under the pointer
    float overAlpha = -1;  // the enlarged preview shows once this is above 0
    // Lines 1, 2, 3, 5 and 7 of "txt/kalendarz.txt".
    UString tytul, konkursyTxt, dniZycia, dzisiejszyKonkurs, fotyDzisiaj;
    UString dTxt[4];  // lines 13..16 of "txt/time.txt": the coming days' labels
    TDzienKalendarzaPtr aktDay;  // the page shown

    int update() override;
    int draw() override;

    // The texts and the screen file, once at start-up (one loading dot).
    virtual void setup();
    virtual void _updateGui();
    virtual void _updateOver();
    virtual void _drawGui();
    virtual void _drawBack();
    virtual void _drawNajblizsze();
    virtual void _drawAktualny();
    // The page's heading for day nr, from dniZycia.
    UString dayTitle(int nr) const;
    // The day text with the dog's breed and name filled in.
    virtual UString przetworz(UStringView text) const;
    virtual void _drawAktualnyFoty();
    virtual void _drawOverFoto(float x, float y);
    virtual void _drawDzisiejszy();
    virtual void prepare();
    // The modal calendar; returns 0.
    virtual int mainLoop();
    virtual void nextDay();
    virtual void prevDay();
    // The record of a new game day; only GAME.dodajDzien calls it, and makes
    // the result today.
    virtual TDzienKalendarzaPtr createNewDay();
    // Today's contest becomes the first coming one (the day is unchanged:
    // days store no contest).
    virtual TDzienKalendarzaPtr przyporzadkujKonkurs(const TDzienKalendarzaPtr& day);
    // The developer key's day: GAME.dodajDzien at once.
    virtual void DEBUG_addDay();

    // Where aktDay stands in GAME.dni; -1 when it is not there.
    int aktIndex() const;
    // The thumbnail rectangle i (0..3), which is also the shadow's place
    // less (3, 3).
    static float thumbX(int i) { return 210.0f + 50.0f * i; }
    static constexpr float kThumbY = 300;

protected:
    bool react() override;

private:
    void reloadGui();
};
using TKalendarzPtr = std::shared_ptr<TKalendarz>;

extern TKalendarzPtr gKalendarz;
