// The shop and the belongings screen without a window: a small house (a
// kitchen with a fridge, a bathroom and a living room with their cabinets)
// built in memory, catalogue items made in the test, the money account,
// and the cash sound counted through a recording sound backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStuff.h"
#include "game/dog/TStuffPanel.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TLokacja.h"
#include "game/top/Wiring.h"
#include "platform/Pixmap.h"
#include "tests/support/RecordedSound.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

class ShopFixture : public ::testing::Test {
protected:
    int cashSounds = 0;
    std::unique_ptr<TRecordedSound> sound_;

    void SetUp() override {
        gFrameDelta = 1;
        ::testing::internal::CaptureStdout();
        loadEquipment(u"data/none.dat");  // an empty catalogue
        wireEquipment();                  // the locations ask it about their pieces
        ::testing::internal::GetCapturedStdout();
        GAME = std::make_shared<TGame>();
        gCashManager = std::make_shared<TCashManager>();
        gCashManager->kasa = 1000;
        listenForCash();
        house(8, 6, 6);
        gMouse.x = gMouse.y = 0;
        gMouse.leftPressed = gMouse.rightPressed = 0;
        TStuffPanel::panelikImg = CreateImageFromPixmap(TPixmap(92, 88));  // the tile size
    }
    void TearDown() override {
        gListaLokacji.clear();
        gListaWyposarzenia.clear();
        gListaZywnosci.clear();
        gListaInnych.clear();
        gListaSprzetu.clear();
        gListaKosmetykow.clear();
        gListaZabawek.clear();
        TLokacja::equipment = {};
        GAME.reset();
        gCashManager.reset();
        sound_.reset();
        gMouse.leftPressed = gMouse.rightPressed = 0;
        TStuffPanel::panelikImg.reset();
    }

    // The cash sound is effect 5.
    void listenForCash() {
        sound_ = std::make_unique<TRecordedSound>();
        sound_->onPlay = [this](const TSoundPtr&) { ++cashSounds; };
        globalSnd::dzwieki[5] = sound_->token();
    }

    static TWyposarzeniePtr housePiece(const char16_t* id, const char16_t* typ, int capacity) {
        auto w = std::make_shared<TWyposarzenie>();
        w->id = id;
        w->typ = typ;
        w->pojemnosc = capacity;
        gListaWyposarzenia.push_back(w);
        return w;
    }
    static TLokacjaPtr room(const char16_t* id, std::vector<UString> pieces) {
        auto loc = std::make_shared<TLokacja>();
        loc->id = id;
        loc->wyposarzenie = std::move(pieces);
        gListaLokacji.push_back(loc);
        return loc;
    }
    // The three rooms with storage of those capacities (0: no piece at all).
    void house(int fridge, int bathCabinet, int salonCabinet) {
        gListaLokacji.clear();
        gListaWyposarzenia.clear();
        auto add = [](int capacity, const char16_t* id, const char16_t* typ) {
            if (capacity == 0) return std::vector<UString>{};
            housePiece(id, typ, capacity);
            return std::vector<UString>{id};
        };
        room(u"KUCHNIA", add(fridge, u"LODOWKA", u"kuchnia-lodowka"));
        room(u"LAZIENKA", add(bathCabinet, u"SZAFKA-LAZIENKA", u"lazienka-szafka"));
        room(u"SALON", add(salonCabinet, u"SZAFKA-SALON", u"salon-szafka"));
        GAME->lokacja = locationById(u"KUCHNIA");
    }

    static TImagePtr picture() { return CreateImageFromPixmap(TPixmap(30, 30)); }
    static TZywnoscPtr food(const char16_t* id, int price, int portions = 5, const char16_t* cls = u"FOOD") {
        auto f = std::make_shared<TZywnosc>();
        f->id = id;
        f->class_ = cls;
        f->cena = price;
        f->porcje = portions;
        f->img = picture();
        return f;
    }
    static TInnePtr other(const char16_t* typ, int price, int count) {
        auto i = std::make_shared<TInne>();
        i->id = typ;
        i->typ = typ;
        i->cena = price;
        i->ilosc = count;
        return i;
    }
    static TZabawkaPtr toy(const char16_t* id, int price) {
        auto t = std::make_shared<TZabawka>();
        t->id = id;
        t->cena = price;
        t->zywotnosc = 20;
        return t;
    }
    // A shop entry for a house piece (null: one the house catalogue lacks).
    static TSprzetPtr forSale(const char16_t* id, const char16_t* typ, int price, TWyposarzeniePtr piece) {
        auto s = std::make_shared<TSprzet>();
        s->id = id;
        s->typ = typ;
        s->cena = price;
        s->equip = std::move(piece);
        return s;
    }
    void ownFood(int entries) {
        for (int i = 0; i < entries; ++i) GAME->stuff.push_back(stuffFromFood(food(u"OLD", 1)));
    }
};
