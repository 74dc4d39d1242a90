// The five item catalogues read at start-up from data/, their look-ups, and
// the drawing scale the item tiles use.
#pragma once

#include <vector>

#include "game/dog/TStuffItem.h"
#include "game/dog/TZabawka.h"

extern std::vector<TZywnoscPtr> gListaZywnosci;   // food and water
extern std::vector<TInnePtr> gListaInnych;        // film and treats
extern std::vector<TSprzetPtr> gListaSprzetu;     // equipment for sale
extern std::vector<TKosmetykPtr> gListaKosmetykow;
extern std::vector<TZabawkaPtr> gListaZabawek;
// Food, other goods and equipment in loading order; nothing reads it.
extern std::vector<TStuffItemPtr> gListaTowarow;

// All five in order (food, other goods, equipment, cosmetics, toys), then
// one loading-screen step. Equipment needs the house-equipment catalogue.
void loadCatalogues();
void loadFood(UStringView path = u"data/zywnosc.dat");
void loadOtherItems(UStringView path = u"data/inne.dat");
void loadShopEquipment(UStringView path = u"data/wyposarzenie.dat");
void loadCosmetics(UStringView path = u"data/kosmetyki.dat");
// Also run for every new dog: fresh toy models (the old ones are freed).
void loadToys(UStringView path = u"data/zabawki.dat");

// Ignoring case; null when none.
TZywnoscPtr findFood(UStringView id);
TKosmetykPtr findCosmetic(UStringView id);
TZabawkaPtr findToy(UStringView id);
TInnePtr findOtherItem(UStringView id);
TSprzetPtr findShopEquipment(UStringView id);

// The scale that shows img in a w x h box, also set as the drawing scale.
// Only the longer side is fitted, so a box that is not square can be
// overfilled along the other side (the photo offer relies on it).
float fitImageScale(const TImagePtr& img, int w, int h);
// The same rule on plain sizes, for callers without an image.
float fitScale(int imgW, int imgH, int w, int h);
