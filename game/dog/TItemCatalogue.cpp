/*
 * Reads the item catalogues into one list per kind and looks items up there by id. Each loader
 * opens its file through a TCatalogueReader, selects the entries one after another from 1, fills
 * the shared fields with readBase, then adds the fields and images of its own kind. Food, other
 * items and equipment also go into gListaTowarow, which loadCatalogues empties before it runs the
 * loaders. The last two functions work out the factor that shrinks a picture into a given box.
 */
#include "game/dog/TItemCatalogue.h"

#include "game/dog/TStuff.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TLoading.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TZywnoscPtr> gListaZywnosci;
std::vector<TInnePtr> gListaInnych;
std::vector<TSprzetPtr> gListaSprzetu;
std::vector<TKosmetykPtr> gListaKosmetykow;
std::vector<TZabawkaPtr> gListaZabawek;
// Shares its objects with the first three lists rather than copying them, so a change made through
// one list shows in the other.
std::vector<TStuffItemPtr> gListaTowarow;

namespace {

const int kItemImageFlags = IMG_FILTERED | IMG_MIPMAPPED;

TImagePtr itemImage(const UString& path) {
    TImagePtr img = loadImageChecked(path, kItemImageFlags);
    CenterImageHandle(img);
    return img;
}

// One catalogue file: its text file and the key path of entry i.
class TCatalogueReader {
public:
    // Keys are built as top::prefix plus number::key, so the id of the second food entry is read
    // from "zywnosc::art2::id".
    TCatalogueReader(UStringView path, UString top, UString txtKey, UString countKey,
                     UString prefix)
        : file_(loadKelFile(path)), top_(std::move(top)), prefix_(std::move(prefix)) {
        // A missing file holds no entries, so its text file is not needed.
        if (!file_->_grupa) return;
        count_ = file_->countListed(top_ + u"::" + countKey, top_ + u"::" + prefix_);
        // With no entries txt_ stays null; line() is reached only from loops bounded by count(),
        // so it is not used then.
        if (count_ > 0) txt_ = loadTextFileNamedIn(*file_, top_ + u"::" + txtKey);
    }
    int count() const { return count_; }
    // Has to be called before str, num or line: they all read relative to the entry chosen here,
    // and it stays chosen until the next call.
    void select(int i) { entry_ = top_ + u"::" + prefix_ + IntToText(i) + u"::"; }
    UString str(UStringView key) const { return file_->getString(entry_ + UString(key)); }
    float num(UStringView key, int index = 0) const {
        return file_->getFloat(entry_ + UString(key), index);
    }
    // Read as a float and cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    int integer(UStringView key) const { return int(num(key)); }
    // The catalogue entry holds only a number; the words themselves are fetched from the text file
    // by that number.
    UString line(UStringView key) const { return textLine(txt_, integer(key)); }

    // The keys every kind has: id, nr, cena, the name (under nameKey) and opis.
    void readBase(TStuffItem& item, UStringView nameKey) const {
        item.id = str(u"id");
        item.nr = integer(u"nr");
        item.cena = integer(u"cena");
        item.name = line(nameKey);
        item.opis = line(u"opis");
    }

private:
    TKelFilePtr file_;
    UString top_, prefix_, entry_;
    TTxtFilePtr txt_;
    int count_ = 0;
};

}  // namespace

void loadCatalogues() {
    // Emptied here and not in the loaders, because three of them append to it in turn: food first,
    // then other items, then equipment.
    gListaTowarow.clear();
    loadFood();
    loadOtherItems();
    loadShopEquipment();
    loadCosmetics();
    loadToys();
    loadingStep();
}

void loadFood(UStringView path) {
    gListaZywnosci.clear();
    TCatalogueReader r(path, u"zywnosc", u"txt", u"ilosc", u"art");
    for (int i = 1; i <= r.count(); ++i) {
        r.select(i);
        auto f = std::make_shared<TZywnosc>();
        r.readBase(*f, u"name");
        f->klasa = r.integer(u"klasa");
        f->zmianaGlod = r.integer(u"zmianaGlod");
        f->zmianaPragnienie = r.integer(u"zmianaPragnienie");
        f->porcje = r.integer(u"porcje");
        // Stored in upper case, while the typ of the other kinds keeps the file's spelling.
        f->class_ = UpperCase(r.str(u"typ"));
        f->img = itemImage(r.str(u"img"));
        f->animImg = itemImage(r.str(u"animimg"));
        gListaZywnosci.push_back(f);
        gListaTowarow.push_back(f);
    }
}

void loadOtherItems(UStringView path) {
    gListaInnych.clear();
    TCatalogueReader r(path, u"inne", u"txt", u"i", u"in");
    for (int i = 1; i <= r.count(); ++i) {
        r.select(i);
        auto o = std::make_shared<TInne>();
        r.readBase(*o, u"tytul");
        o->img = itemImage(r.str(u"img"));
        o->typ = r.str(u"typ");
        // Only the comparison uses the upper-cased copy, so "film" and "FILM" both match while
        // o->typ stays as written. Other types leave ilosc at its default.
        const UString typ = UpperCase(o->typ);
        if (typ == u"FILM" || typ == u"KOSCI") o->ilosc = r.integer(u"porcje");
        gListaInnych.push_back(o);
        gListaTowarow.push_back(o);
    }
}

void loadShopEquipment(UStringView path) {
    gListaSprzetu.clear();
    TCatalogueReader r(path, u"equipment", u"txtFile", u"ilosc", u"equip");
    for (int i = 1; i <= r.count(); ++i) {
        r.select(i);
        auto s = std::make_shared<TSprzet>();
        r.readBase(*s, u"name");
        s->img = itemImage(r.str(u"buyimg"));
        s->typ = r.str(u"typ");
        // The lookup needs the id that readBase has just filled in, so it cannot move above that
        // call.
        s->equip = findEquipment(s->id);
        gListaSprzetu.push_back(s);
        gListaTowarow.push_back(s);
    }
}

void loadCosmetics(UStringView path) {
    gListaKosmetykow.clear();
    TCatalogueReader r(path, u"kosmetyki", u"txtFile", u"ilosc", u"kosm");
    for (int i = 1; i <= r.count(); ++i) {
        r.select(i);
        auto k = std::make_shared<TKosmetyk>();
        r.readBase(*k, u"nazwa");
        // Kept as a fraction here; loadToys reads the same key as a whole number.
        k->zywotnosc = r.num(u"zywotnosc");
        k->img = itemImage(r.str(u"img"));
        k->typ = r.str(u"typ");
        gListaKosmetykow.push_back(k);
    }
}

void loadToys(UStringView path) {
    // The models are freed by hand before the list lets go: a toy still referenced elsewhere would
    // outlive the clear and keep them.
    for (const TZabawkaPtr& old : gListaZabawek) old->freeModels();
    gListaZabawek.clear();
    TCatalogueReader r(path, u"zabawki", u"txtFile", u"ilosc", u"toy");
    for (int i = 1; i <= r.count(); ++i) {
        r.select(i);
        auto t = std::make_shared<TZabawka>();
        r.readBase(*t, u"nazwa");
        t->zywotnosc = r.integer(u"zywotnosc");
        t->img = itemImage(r.str(u"img"));
        t->typ = r.str(u"typ");
        t->smallScale = r.num(u"small");
        t->loadModels(r.str(u"model"));
        gListaZabawek.push_back(t);
    }
}

TZywnoscPtr findFood(UStringView id) { return findById(gListaZywnosci, id); }
TKosmetykPtr findCosmetic(UStringView id) { return findById(gListaKosmetykow, id); }
TZabawkaPtr findToy(UStringView id) { return findById(gListaZabawek, id); }
TInnePtr findOtherItem(UStringView id) { return findById(gListaInnych, id); }
TSprzetPtr findShopEquipment(UStringView id) { return findById(gListaSprzetu, id); }

// Never enlarges: a picture that already fits gets 1. Otherwise the longer side sets the factor, a
// square counting as tall: 200 by 100 into 100 by 100 gives 0.5, drawn as 100 by 50.
float fitScale(int imgW, int imgH, int w, int h) {
    if (imgW <= w && imgH <= h) return 1.0f;
    if (imgW > imgH) return imgW > w ? float(w) / float(imgW) : 1.0f;
    return imgH > h ? float(h) / float(imgH) : 1.0f;
}

float fitImageScale(const TImagePtr& img, int w, int h) {
    const float s = fitScale(ImageWidth(img), ImageHeight(img), w, h);
    // The factor goes to SetScale for both axes as well as to the caller, so a call made only to
    // measure has this effect too.
    SetScale(s, s);
    return s;
}
