/*
 * Fills gListaDanychStanow, the list that holds the picture and texts of the dog's state icons.
 * loadStates opens the two files and passes them to loadStatesFrom, which loads the shared images
 * and then builds one entry per numbered group. findStateData searches that list, so it finds
 * nothing until the load has run.
 */
#include "game/dog/TStateData.h"

#include "engine/Commands.h"
#include "engine/TSprite.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TLoading.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

TImagePtr TStateData::tloStanu;
UString TStateData::infoTxt;
TImagePtr TStateData::ramkaNapisu[3];

std::vector<TStateDataPtr> gListaDanychStanow;

namespace {
constexpr int kImageFlags = 6;
constexpr int kInfoLine = 33;

TImagePtr loadCentred(UStringView path) {
    TImagePtr img = loadImageChecked(path, kImageFlags);
    // TState draws the background and the icon at the same point, so both need a centred handle to
    // lie on each other.
    if (img) CenterImageHandle(img);
    return img;
}
}  // namespace

void loadStatesFrom(const TKelFile& dat, const TTxtFile& txt, bool withSprites) {
    TStateData::tloStanu = loadCentred(u"gfx/gui/stany/back.png");
    // The label's frame is drawn from its left top corner.
    const char16_t* const frame[3] = {u"gfx/gui/stany/ramka_lewa.png", u"gfx/gui/stany/ramka_srodek.png",
                                      u"gfx/gui/stany/ramka_prawa.png"};
    for (int k = 0; k < 3; ++k) TStateData::ramkaNapisu[k] = loadImageChecked(frame[k], kImageFlags);
    // Emptied first, so that a second load replaces the entries instead of doubling them.
    gListaDanychStanow.clear();
    const int count = dat.countListed(u"stany::ilosc", u"stany::stan");
    for (int n = 1; n <= count; ++n) {
        // Groups count from 1, so the first is stany::stan1::, and its name and opis are line
        // numbers into txt.
        const UString group = u"stany::stan" + IntToText(n) + u"::";
        auto d = std::make_shared<TStateData>();
        const UString img = dat.getString(group + u"img");
        if (withSprites) d->sprite = LoadSprite(img, 1);
        d->img = loadCentred(img);
        d->name = textLine(txt, int(dat.getFloat(group + u"name")));
        d->opis = textLine(txt, int(dat.getFloat(group + u"opis")));
        d->id = dat.getString(group + u"id");
        d->nr = n;
        // Hidden at once, since TState draws the 2D image instead.
        if (d->sprite) HideEntity(d->sprite);
        gListaDanychStanow.push_back(d);
    }
    TStateData::infoTxt = textLine(txt, kInfoLine);
}

void loadStates() {
    TTxtFilePtr txt = loadTextFile(u"txt/stany.txt");
    TKelFilePtr dat = loadKelFile(u"data/stany.dat");
    loadStatesFrom(*dat, *txt, true);
    loadingStep();
}

TStateDataPtr findStateData(UStringView id) { return findById(gListaDanychStanow, id); }
