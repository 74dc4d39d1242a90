// The catalogue of the dog's states ("data/stany.dat" with the texts of
// "txt/stany.txt"): what each state icon shows and says.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TSprite;

class TStateData {
public:
    TSprite* sprite = nullptr;  // the icon as a hidden 3D sprite; owned by the engine
    int nr = 0;                 // from 1, in file order
    UString id;                 // compared ignoring case
    TImagePtr img;              // handle centred
    UString name, opis;

    // Shared by every icon.
    static TImagePtr tloStanu;     // the background under every icon
    static UString infoTxt;        // the label's hint line
    static TImagePtr ramkaNapisu[3];  // label frame: left, stretchable middle, right
};
using TStateDataPtr = std::shared_ptr<TStateData>;

extern std::vector<TStateDataPtr> gListaDanychStanow;

// Start-up: reads the catalogue, its texts and images; one loading step.
void loadStates();
// The catalogue from files already parsed: `dat` the "stany" data file, the
// texts from `txt`; images are read through the reporting loader.
class TKelFile;
class TTxtFile;
void loadStatesFrom(const TKelFile& dat, const TTxtFile& txt, bool withSprites);
// The entry whose id equals `id` ignoring case, or null.
TStateDataPtr findStateData(UStringView id);
