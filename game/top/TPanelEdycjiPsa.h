// The new game's naming screen (gPanelEdycjiPsa): the new dog shown large
// with its breed's description and traits, and the entry its name is typed
// into. A name no saved dog has (ignoring letter case) is taken.
//
// Opened by a direct call within game/top: the new game (TPanelNowejGry) names
// its dog through it.
#pragma once

#include <memory>

class TMesh;

#include "game/dog/TDogModel.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TTextEntry.h"

class TPanelEdycjiPsa : public TEkran {
public:
    static constexpr int kMaxNameLength = 13;

    TGuiPtr gui;      // "data/gui_edycjaPsa.gui" plus the entry
    TTextEntryPtr wpis;
    TImagePtr img;
    float alpha = 0, dAlpha = 0;
    TDogModelPtr dog;  // this screen's copy of the new dog
    int goExit = 0;
    UString wynik;  // "OK" once the dog has its name
    UString txtImie, txtOpis, txtCechy, txtBrakImienia, txtJuzJest;
    UString txtLimit;          // shown while the entry is full
    void tellName();
    float idle = 0;            // 60-Hz frames the dog has idled
    bool justShown = false;    // report the dog after the first render
    UString toldName;          // the field as last printed
    bool toldFull = false;
    // Where the dog stands: whole on the rug left of the panel (our dogs
    // are smaller than the 1.3 the carousel's numbers imply here).
    static constexpr float kScale = 2.2f, kX = -850, kY = -786, kZ = -147, kYaw = 35;
    // kScale, or less for a breed whose file is taller or longer.
    static float namingScale(TMesh* mesh);

    TPanelEdycjiPsa() : TEkran(0.02f) {}

    void setup();
    // "OK" when GAME's dog got its name, else empty.
    UString mainLoop();
    void prepare();
    // Takes the typed name unless a saved dog has it already.
    void start();
    void goBack();
    // 1 when a saved dog has `name`, compared upper-cased.
    static int sprawdzImie(UStringView name);
    // Polish letters typed as their Windows-1250 codes become the letters.
    static UString polishLetters(UStringView text);
    // The name as it will be kept: without leading and trailing blanks.
    static UString cleanName(UStringView typed);

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    UString typedName() const { return wpis ? wpis->getTxt() : UString(); }
};
using TPanelEdycjiPsaPtr = std::shared_ptr<TPanelEdycjiPsa>;

extern TPanelEdycjiPsaPtr gPanelEdycjiPsa;
