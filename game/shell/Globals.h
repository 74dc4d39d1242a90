// The shell's program-wide objects: made once at start-up (createGlobals, in
// this order), set up by setupAll, alive for the whole run. Only GAME and
// gGameTime are ever replaced.
//
// Adding a screen or manager: declare it here (forward class + extern), make
// it in createGlobals and call its setup in its stage of setupAll (both in
// Startup.cpp), in the order start-up needs.
#pragma once

#include <list>
#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TLoading;               extern std::shared_ptr<TLoading> gLoading;
class TOptions;               extern std::shared_ptr<TOptions> gOptions;
class TGame;                  extern std::shared_ptr<TGame> GAME;
class TMainGame;              extern std::shared_ptr<TMainGame> gMainGame;
class TMainMenu;              extern std::shared_ptr<TMainMenu> gMainMenu;
class TPrzedmioty;            extern std::shared_ptr<TPrzedmioty> gPrzedmioty;
class TGameTime;              extern std::shared_ptr<TGameTime> gGameTime;
class TZakupy;                extern std::shared_ptr<TZakupy> gZakupy;
class TWeterynarz;            extern std::shared_ptr<TWeterynarz> gWeterynarz;
class TKosmetyczka;           extern std::shared_ptr<TKosmetyczka> gKosmetyczka;
class TKalendarz;             extern std::shared_ptr<TKalendarz> gKalendarz;
class TAparat;                extern std::shared_ptr<TAparat> gAparat;
class TEkranSnu;              extern std::shared_ptr<TEkranSnu> gEkranSnu;
class TSprzedazFot;           extern std::shared_ptr<TSprzedazFot> gSprzedazFot;
class TTorCwiczen;            extern std::shared_ptr<TTorCwiczen> gTorCwiczen;
class TKupnoAgility;          extern std::shared_ptr<TKupnoAgility> gKupnoAgility;
class TDaneKonkursow;         extern std::shared_ptr<TDaneKonkursow> gDaneKonkursow;
class TKonkursPieknosci;      extern std::shared_ptr<TKonkursPieknosci> gKonkursPieknosci;
class TKonkursPosluszenstwa;  extern std::shared_ptr<TKonkursPosluszenstwa> gKonkursPosluszenstwa;
class TKonkursAgility;        extern std::shared_ptr<TKonkursAgility> gKonkursAgility;
class TPodium;                extern std::shared_ptr<TPodium> gPodium;
class TPuzzle;                extern std::shared_ptr<TPuzzle> gPuzzle;
class TPanelLokacji;          extern std::shared_ptr<TPanelLokacji> gPanelLokacji;
class TPanelKonkursu;         extern std::shared_ptr<TPanelKonkursu> gPanelKonkursu;
class TPanelTrofeow;          extern std::shared_ptr<TPanelTrofeow> gPanelTrofeow;
class TPanelZabawek;          extern std::shared_ptr<TPanelZabawek> gPanelZabawek;
class TPanelChoroby;          extern std::shared_ptr<TPanelChoroby> gPanelChoroby;
class TPanelUczenia;          extern std::shared_ptr<TPanelUczenia> gPanelUczenia;
class TPanelNowejGry;         extern std::shared_ptr<TPanelNowejGry> gPanelNowejGry;
class TPanelPrzeciagania;     extern std::shared_ptr<TPanelPrzeciagania> gPanelPrzeciagania;
class TPanelEdycjiPsa;        extern std::shared_ptr<TPanelEdycjiPsa> gPanelEdycjiPsa;
class TPanelWyboruPsa;        extern std::shared_ptr<TPanelWyboruPsa> gPanelWyboruPsa;
class TKapiel;                extern std::shared_ptr<TKapiel> gKapiel;
class TSzczotkowanie;         extern std::shared_ptr<TSzczotkowanie> gSzczotkowanie;
class TAutorzy;               extern std::shared_ptr<TAutorzy> gAutorzy;
class TDogManager;            extern std::shared_ptr<TDogManager> gDogManager;
class TCashManager;           extern std::shared_ptr<TCashManager> gCashManager;
class TTekstManager;          extern std::shared_ptr<TTekstManager> gTekstManager;
class TWynikiKonkursuPieknosci;     extern std::shared_ptr<TWynikiKonkursuPieknosci> gWynikiKonkursuPieknosci;
class TWynikiKonkursuPosluszenstwa; extern std::shared_ptr<TWynikiKonkursuPosluszenstwa> gWynikiKonkursuPosluszenstwa;
class TWynikiKonkursuAgility;       extern std::shared_ptr<TWynikiKonkursuAgility> gWynikiKonkursuAgility;
class TPopUp;                 extern std::shared_ptr<TPopUp> gPopUp;
class TYesOrNo;               extern std::shared_ptr<TYesOrNo> gYesOrNo;
class TOfiarowanieTrofeum;    extern std::shared_ptr<TOfiarowanieTrofeum> gOfiarowanieTrofeum;
class TTrofea;                extern std::shared_ptr<TTrofea> gTrofea;
class TStatePopUp;            extern std::shared_ptr<TStatePopUp> gStatePopUp;
class TPauza;                 extern std::shared_ptr<TPauza> gPauza;
class THelpUczenia;           extern std::shared_ptr<THelpUczenia> gHelpUczenia;
class TPoradaUczenia;         extern std::shared_ptr<TPoradaUczenia> gPoradaUczenia;
// gMouse is the toolkit's (toolkit/gui/TMouse.h).
// The lists gParticles, gGardenElementData, gListaChorob, gTrofeaDane and
// gLapy start empty and belong to the headers of their element classes.

// The per-user folder with "/" separators, set by createUserFolders.
extern UString gUserFolder;

// Fonts, named by file and pixel size. The 10a/b/c and 12a/b fonts are
// separate loads on purpose: different screens read different copies.
extern TFontPtr gFontAklatan12, gFontAklatan14, gFontAklatan18, gFontAklatan20,
    gFontAklatan24, gFontAklatan30, gFontAklatan36, gFontAklatan42;
extern TFontPtr gFontBlueHigh10a, gFontBlueHigh10b, gFontBlueHigh10c;
extern TFontPtr gFontBlueHigh12a, gFontBlueHigh12b;

// Loads the fonts from fonts/ of the program folder.
void loadFonts();
