#include "game/shell/Globals.h"

#include "game/care/TEkranSnu.h"
#include "game/care/THelpUczenia.h"
#include "game/care/TKapiel.h"
#include "game/care/TKosmetyczka.h"
#include "game/care/TKupnoAgility.h"
#include "game/care/TPanelChoroby.h"
#include "game/care/TPanelPrzeciagania.h"
#include "game/care/TPanelUczenia.h"
#include "game/care/TPanelZabawek.h"
#include "game/care/TSzczotkowanie.h"
#include "game/care/TZakupy.h"
#include "game/care/TWeterynarz.h"
#include "game/contests/TAparat.h"
#include "game/contests/TDaneKonkursow.h"
#include "game/contests/TKalendarz.h"
#include "game/contests/TKonkursPieknosci.h"
#include "game/contests/TKonkursPosluszenstwa.h"
#include "game/contests/TOfiarowanieTrofeum.h"
#include "game/care/TTorCwiczen.h"
#include "game/contests/TKonkursAgility.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TPanelTrofeow.h"
#include "game/contests/TPodium.h"
#include "game/contests/TPuzzle.h"
#include "game/contests/TSprzedazFot.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/contests/TTekstManager.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TPrzedmioty.h"
#include "game/shell/TAutorzy.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TLoading.h"
#include "game/shell/TMainGame.h"
#include "game/shell/TMainMenu.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPanelEdycjiPsa.h"
#include "game/shell/TPanelLokacji.h"
#include "game/shell/TPanelNowejGry.h"
#include "game/shell/TPanelWyboruPsa.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TStatePopUp.h"
#include "game/shell/TYesOrNo.h"

UString gUserFolder;

TFontPtr gFontAklatan12, gFontAklatan14, gFontAklatan18, gFontAklatan20, gFontAklatan24,
    gFontAklatan30, gFontAklatan36, gFontAklatan42;
TFontPtr gFontBlueHigh10a, gFontBlueHigh10b, gFontBlueHigh10c;
TFontPtr gFontBlueHigh12a, gFontBlueHigh12b;

void createGlobals() {
    // In start-up order.
    gLoading = std::make_shared<TLoading>();
    gOptions = std::make_shared<TOptions>();
    GAME = std::make_shared<TGame>();
    gMainGame = std::make_shared<TMainGame>();
    gMainMenu = std::make_shared<TMainMenu>();
    gPrzedmioty = std::make_shared<TPrzedmioty>();
    gGameTime = std::make_shared<TGameTime>();
    gZakupy = std::make_shared<TZakupy>();
    gWeterynarz = std::make_shared<TWeterynarz>();
    gKosmetyczka = std::make_shared<TKosmetyczka>();
    gKalendarz = std::make_shared<TKalendarz>();
    gAparat = std::make_shared<TAparat>();
    gEkranSnu = std::make_shared<TEkranSnu>();
    gSprzedazFot = std::make_shared<TSprzedazFot>();
    gTorCwiczen = std::make_shared<TTorCwiczen>();
    gKupnoAgility = std::make_shared<TKupnoAgility>();
    gDaneKonkursow = std::make_shared<TDaneKonkursow>();
    gKonkursPieknosci = std::make_shared<TKonkursPieknosci>();
    gKonkursPosluszenstwa = std::make_shared<TKonkursPosluszenstwa>();
    gKonkursAgility = std::make_shared<TKonkursAgility>();
    gPodium = std::make_shared<TPodium>();
    gPuzzle = std::make_shared<TPuzzle>();
    gPanelLokacji = std::make_shared<TPanelLokacji>();
    gPanelKonkursu = std::make_shared<TPanelKonkursu>();
    gPanelTrofeow = std::make_shared<TPanelTrofeow>();
    gPanelZabawek = std::make_shared<TPanelZabawek>();
    gPanelChoroby = std::make_shared<TPanelChoroby>();
    gPanelUczenia = std::make_shared<TPanelUczenia>();
    gPanelNowejGry = std::make_shared<TPanelNowejGry>();
    gPanelPrzeciagania = std::make_shared<TPanelPrzeciagania>();
    gPanelEdycjiPsa = std::make_shared<TPanelEdycjiPsa>();
    gPanelWyboruPsa = std::make_shared<TPanelWyboruPsa>();
    gKapiel = std::make_shared<TKapiel>();
    gSzczotkowanie = std::make_shared<TSzczotkowanie>();
    gAutorzy = std::make_shared<TAutorzy>();
    gDogManager = std::make_shared<TDogManager>();
    gCashManager = std::make_shared<TCashManager>();
    gTekstManager = std::make_shared<TTekstManager>();
    gWynikiKonkursuPieknosci = std::make_shared<TWynikiKonkursuPieknosci>();
    gWynikiKonkursuPosluszenstwa = std::make_shared<TWynikiKonkursuPosluszenstwa>();
    gWynikiKonkursuAgility = std::make_shared<TWynikiKonkursuAgility>();
    gPopUp = std::make_shared<TPopUp>();
    gYesOrNo = std::make_shared<TYesOrNo>();
    gOfiarowanieTrofeum = std::make_shared<TOfiarowanieTrofeum>();
    gTrofea = std::make_shared<TTrofea>();
    gStatePopUp = std::make_shared<TStatePopUp>();
    gPauza = std::make_shared<TPauza>();
    gHelpUczenia = std::make_shared<THelpUczenia>();
    gPoradaUczenia = std::make_shared<TPoradaUczenia>();
}

namespace {
TFontPtr aklatan(int size) { return LoadFont(u"fonts/aklatan.ttf", size, 4); }
TFontPtr blueHigh(int size) { return LoadFont(u"fonts/bluehigh.ttf", size, 4); }
}  // namespace

void loadFonts() {
    gFontAklatan12 = aklatan(12);
    gFontAklatan14 = aklatan(14);
    gFontAklatan18 = aklatan(18);
    gFontAklatan20 = aklatan(20);
    gFontAklatan24 = aklatan(24);
    gFontAklatan30 = aklatan(30);
    gFontAklatan36 = aklatan(36);
    gFontAklatan42 = aklatan(42);
    gFontBlueHigh10a = blueHigh(10);
    gFontBlueHigh10b = blueHigh(10);
    gFontBlueHigh10c = blueHigh(10);
    gFontBlueHigh12a = blueHigh(12);
    gFontBlueHigh12b = blueHigh(12);
    // No screen reads bluehigh at any other size, so no other loads are made.
}
