// What the vet and the groomer share: the dog shown large in front of a row
// of treatment buttons read from a data file, a first click that picks a
// treatment and a second click (or "kup") that buys it, the hover label and
// the borrowed dog model.
//
// Not opened itself: the vet (gScreens.vet) and the groomer (gScreens.groomer)
// are its screens.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/dog/TDogModel.h"
#include "game/shell/TBorrowedDog.h"
#include "game/shell/TEkran.h"
#include "game/shell/TParticle.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TGui.h"

// One treatment of a screen's data file.
class TTreatment {
public:
    UString tytul, opis;
    int cena = 0;
    TGuiObjectPtr button;  // the screen's widget named like the id
    UString id;            // upper-cased

    virtual ~TTreatment() = default;
    // The hover label: the title in a dark box right of the button, or
    // centred above it where the buttons stand in a row.
    void drawMyData(bool above = false) const;

    // Fills the common fields from the entry `entry` ("group::lekN").
    void read(const TKelFile& file, const UString& entry, const TTxtFilePtr& txt);
};
using TTreatmentPtr = std::shared_ptr<TTreatment>;

class TTreatmentScreen : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    TTreatmentScreen() : TEkran(kFadeStep) {}

    TGuiPtr gui;
    UString guiPath;
    std::vector<TTreatmentPtr> items;
    TTreatmentPtr picked;  // kept between visits
    TTreatmentPtr overed;  // under the pointer in the last drawn frame
    UString kosztTxt, nieStacTxt;
    UString podpowiedzTytul, podpowiedzTxt;  // in the panel while nothing is picked
    bool labelsAbove = false;                // the hover label's place (drawMyData)

    // Runs the screen; the dog model is given back on every way out. 0.
    int mainLoop();
    // 1 when the balance covers the price of `overed` (1) or `picked` (0).
    int mozna(int which) const;
    // The item whose button is the widget `name`, or null.
    TTreatmentPtr itemOfButton(UStringView name) const;
    // The treatment whose button is under the pointer, if any.
    TTreatmentPtr hoveredItem() const;

    int update() override;
    int draw() override;

    // Buys the picked treatment (the second click, or "kup").
    virtual void buy() = 0;

    // Where a screen shows the picked treatment's texts: the title centred on
    // its info box's band, the description, the price label and the price.
    struct TPickedLayout {
        int titleCx, titleCy, descX, descY, descWidth, costX, costY, priceX, priceY;
    };
    // The same places in every info box (340 x 230, its band 40 high from
    // row 10), for the box's top left corner.
    static constexpr TPickedLayout layoutInBox(int x, int y) {
        return {x + 170, y + 30, x + 16, y + 60, 312, x + 70, y + 140, x + 170, y + 172};
    }

protected:
    // The data file's treatments "group::<entry>1..i" (each made by `make`
    // and read), in file order; gives the text file that "group::txtFile"
    // names.
    TTxtFilePtr readItems(UStringView path, UStringView group, UStringView entry,
                          const std::function<TTreatmentPtr(const TKelFile&, const UString& key)>& make);
    // Loads the widgets and links each item to its button.
    void loadWidgets(UStringView path);
    // The text file's lines for the price label, the money message and the
    // hint (its title, then its text on the next line).
    void readTexts(const TTxtFilePtr& txt, int kosztLine, int nieStacLine, int hintLine);

    virtual void prepare();
    virtual void finish();
    // Whether "kup" and "wyjscie" act in this pass.
    virtual bool buttonsAct() const { return true; }
    virtual void _drawPicked() = 0;
    bool react() override;

    void _updateGui();
    void _updateAnim();
    void _drawGui();
    void _drawDog();
    // The picked treatment's texts (or the hint) at the screen's own places.
    void drawPickedAt(const TPickedLayout& at) const;
    // Spends `price` and shows it paid, rising from beside the price;
    // the figure goes with the screen.
    void pay(int price, const TPickedLayout& at);
    // The message window over this screen.
    void tell(UStringView text);

    TBorrowedDog<TDogModel> kept_;
    // The dog's size factor on the mat: every breed 150 to 260 px high.
    float factor_ = 2;
    void _placeShadow() const;
    UString placeName() const;
    std::vector<TParticlePtr> paid_;  // the figures of pay()
};
