// The shop (gZakupy): tiles of five item catalogues, a basket filled by
// clicks while the money and the house's storage allow, and "buy", which
// turns the basket into owned items, film, treats or placed equipment.
//
// Opened by its entry gScreens.shop (the in-game screen's "SCREEN" SHOPPING).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/dog/TStuffPanel.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TLokacja;
class TInne;
class TSprzet;

class TZakupy : public TEkran {
public:
    static constexpr float kFadeStep = 0.08f;
    static constexpr int kColumns = 4, kTiles = 16;
    // The detail panel's column: its first label's top, a label plate's
    // height and the gap after a value; the tabs' labels under their pictures.
    static constexpr int kDetailTop = 266, kLabelPlate = 26, kDetailGap = 6, kTabLabelGap = 2;
    // Categories, by the button that selects each.
    enum { ZYWNOSC = 0, SPRZET = 1, KOSMETYKI = 2, INNE = 4, ZABAWKI = 5 };

    TZakupy() : TEkran(kFadeStep) {}

    TGuiPtr gui;        // "data/gui_zakupy.gui"
    TImagePtr back;     // "gfx/gui/zakupy/back.jpg"
    TImagePtr secBack;  // the detail panel "gfx/gui/zakupy/panel.png"
    std::vector<TStuffPanelPtr> panele;
    TStuffPanelPtr overed, picked;
    std::vector<TStuffItemPtr> zakupy;  // the basket: one entry per click
    TDim panelDim;
    int kategoria = 0;
    int sumakosztow = 0;
    UString porcjetxt, coToTxt, cenaTxt, opisTxt, sumaTxt, tytulTxt, brakKasyTxt, posiadaszTxt,
        chceszSprzedacTxt, zywnoscTxt, inneTxt, sprzetTxt, kosmetykiTxt, zabawkiTxt,
        txtMaloMiejscaNaZywnosc, txtMaloMiejscaNaKosmetyk, txtMaloMiejscaNaZabawke;
    UString txtNieDoKupienia;  // equipment the house catalogue lacks

    void setup();
    int mainLoop();
    void prepare();
    void setCategory(int k);
    // The catalogue items of the category; in the equipment category only
    // the current room's pieces.
    std::vector<TStuffItemPtr> categoryItems(int k) const;

    int update() override;
    int draw() override;

    // The hovered item fits the money left beside the basket (told when not).
    int canBuyPicked();
    void addPicked();
    void removePicked();
    // "FOOD", "KOSMETYKI" or "ZABAWKI" when the basket with what is owned
    // overfills that storage, else "".
    UString checkIlosc() const;
    int haveEquipType(const TStuffItem& item) const;
    int haveEquip(const TStuffItem& item) const;
    // The basket becomes the player's; it is empty afterwards.
    void buy();
    void buyEquipment(const TSprzet& sprzet);
    void buySpecial(const TInne& inne);

    // The hover label of a button: a dark box and the text centred on it.
    static void DRAW_OVER_TXT(const TGuiObject& widget, UStringView text);

    // The dialogs over this screen (a test answers them).
    virtual void tell(UStringView text);
    virtual int pytanieOSprzedaz(const TStuffItem& item);

    // Film bought here goes into the camera (filmBought, the wiring's).
    static void addFilm(int films);
    static inline std::function<void(int films)> filmBought;

protected:
    bool react() override;

private:
    std::shared_ptr<TLokacja> location() const;
    void _createPanelsList(const std::vector<TStuffItemPtr>& list);
    void pay(int price, bool withSound);
    void _drawBack() const;
    void _drawPanels() const;
    void _drawHowMany(const TStuffPanel& tile) const;
    void _drawPicked() const;
    // A label and its value at y; the y of what follows.
    static int _drawDetail(UStringView label, UStringView value, int y);
    void _drawOveredGUI() const;
    void _drawSuma() const;
};
using TZakupyPtr = std::shared_ptr<TZakupy>;

extern TZakupyPtr gZakupy;
