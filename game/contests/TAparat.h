// The camera and the photo album (gAparat). The camera takes the in-game
// picture as a photo, one film each, and joins it to today's calendar day.
// The album shows the photos of every day four to a page; from it the player
// views one photo full-screen and leafs through all of them, deletes a photo
// from its day after a question, or plays the jigsaw with it.
//
// Opened by its entries gScreens.hasFilm and gScreens.takePhoto (the in-game
// screen's camera), and by a direct call within game/contests from the
// calendar's "foto".
#pragma once

#include <memory>
#include <vector>

#include "game/shell/TDzienKalendarza.h"
#include "game/shell/TEkran.h"
#include "game/shell/TFoto.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

// One album page: its running number from 0 and up to four photos by row
// and column (empty slots null).
class TStronaAlbumu {
public:
    int nr = 0;
    TFotoPtr zdjecia[2][2];  // [row][column]
};
using TStronaAlbumuPtr = std::shared_ptr<TStronaAlbumu>;

class TAparat : public TEkran {
public:
    static constexpr float kPhotoScale = 0.3f;  // an 800 x 600 photo is 240 x 180
    static constexpr float kZoomStep = 0.05f;   // per 60-Hz frame

    TImagePtr img;      // "gfx/gui/galeria/tlo_album.png"
    TGuiPtr gui;        // "data/gui_album.gui": next, prev, exit
    TGuiPtr specGUI;    // "data/gui_album_spec.gui": the single view's prev, next, exit
    std::vector<TStronaAlbumuPtr> kolekcja;
    TStronaAlbumuPtr aktStrona;
    TFotoPtr overed, overUsun, overUluz;  // under the pointer: photo, delete label, jigsaw label
    int klisza = 0;  // films left
    // The photo taken in the current flash, until the sale offer has seen
    // it: the offer is made only for a photo taken just before.
    TFotoPtr justTaken;
    // Lines 4, 8, 9 and 11 of "txt/kalendarz.txt"; line 10 tells that a
    // photo could not be stored.
    UString title, usun, pytanie, uluz, niezapisanaTxt;

    int update() override;
    int draw() override;

    virtual void setup();
    // Takes the photo from the picture just drawn (the in-game screen has
    // drawn the place and the dog). A photo that cannot be stored uses no
    // film and joins no day; the player is told.
    virtual void makeFoto();
    // The films left; the in-game screen takes a photo only when above 0.
    virtual int jestFilm() const { return klisza > 0 ? klisza : 0; }
    // Film bought in the shop.
    void addFilm(int films) { klisza += films; }
    virtual void _updateGui();
    virtual void _updateFotos();
    virtual void _drawBack();
    virtual void _drawGui();
    virtual void _drawFotos();
    virtual void prepareAfterRemove() {}
    // Every photo of every calendar day, days in order.
    virtual std::vector<TFotoPtr> createAllPhotosList() const;
    // The pages, four photos each; the first is shown when no day is given.
    virtual void prepare(const TDzienKalendarzaPtr& day);
    // The album; returns 0.
    virtual int mainLoop(const TDzienKalendarzaPtr& day);
    // After the question: the photo leaves its day (its file and its number
    // stay), and the page of the same number is shown again.
    virtual void usunImage(const TFotoPtr& photo);
    // The jigsaw with the photo.
    virtual void uluzImage(const TFotoPtr& photo);
    virtual void drawSpecGUI();
    virtual TFotoPtr showPrevPhoto(const TFotoPtr& photo) const;
    virtual TFotoPtr showNextPhoto(const TFotoPtr& photo) const;
    // The single-photo view, zooming in from and out to the album or, when
    // fromCalendar is 1, the calendar.
    virtual void showImage(TFotoPtr photo, int fromCalendar);
    virtual void drawFoto(const TFotoPtr& photo);
    virtual void alphaIN(const TFotoPtr& photo, int fromCalendar);
    virtual void alphaOUT(const TFotoPtr& photo, int fromCalendar);
    virtual void nextPage();
    virtual void prevPage();
    virtual void setStronaByNr(int n);

    // The slot labels are buttons: the word with kLabelPad each side and
    // kLabelPadY above and below, in a pill whose round ends take half its
    // height more each side.
    static constexpr int kLabelPad = 4, kLabelPadY = 3;
    // A page slot's top-left corner and its labels' rectangles (the whole
    // button, the part a click takes).
    static float slotX(int c) { return 140.0f + 340.0f * c; }
    static float slotY(int r) { return 65.0f + 250.0f * r; }
    struct TLabel {
        int x = 0, y = 0, w = 0, h = 0;
    };
    TLabel usunLabel(int r, int c, TFoto& photo) const;
    TLabel uluzLabel(int r, int c, TFoto& photo) const;
    // The button of `text` centred on x `centre` under the photo of row r.
    static TLabel labelAt(float centre, int r, TFoto& photo, UStringView text);
    int pageIndex() const;  // of aktStrona in kolekcja, -1 without one

protected:
    bool react() override;

private:
    // One frame of the zoom between the screen behind and the full view.
    void zoomFrame(const TFotoPtr& photo, int fromCalendar, float a);
};
using TAparatPtr = std::shared_ptr<TAparat>;

extern TAparatPtr gAparat;
