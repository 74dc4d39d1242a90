// The vet (gWeterynarz), chosen in the location chooser: the dog shown
// large, the vaccination, the check-up and one cure per disease, each paid
// from the player's money. A cure is sold only for a disease the dog has.
//
// Opened by its entry gScreens.vet (the location chooser).
#pragma once

#include <memory>
#include <vector>

#include "game/care/TTreatmentScreen.h"
#include "game/shell/TParticle.h"

class TMedicalItem : public TTreatment {};

class TWeterynarz : public TTreatmentScreen {
public:
    UString niePotrzebaTxt;  // "your dog does not need this"
    // After a check-up: what the dog has (#CHOROBY# the diseases' names),
    // or that it is healthy.
    UString diagnozaTxt, zdrowyTxt;

    // Start-up: the treatments, their widgets and the texts.
    void setup(UStringView dataPath = u"data/weterynarz.dat",
               UStringView guiPath = u"data/gui_weterynarz.gui");

    // Pays and applies the picked treatment when it is affordable and
    // needed; tells the player otherwise.
    void buy() override;
    // The vaccination and the check-up always; a cure while the dog has
    // its disease.
    int potrzebnyZabieg() const;
    // The picked treatment's effect on the dog, and the medicine falling.
    void wykonajZabieg();
    // The check-up's finding: the dog's diseases by name, or healthy.
    UString diagnoza() const;

protected:
    // The medicine still falling ends with the screen.
    void finish() override;
    void _drawPicked() override;

private:
    std::vector<TParticlePtr> leki_;
};
using TWeterynarzPtr = std::shared_ptr<TWeterynarz>;

extern TWeterynarzPtr gWeterynarz;
