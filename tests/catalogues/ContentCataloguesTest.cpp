// The real catalogues of the assembled program folder: everything loads
// without a missing picture, and the ids and values the game relies on are
// there. Skipped in builds without content (the sanitizer build).
#include <gtest/gtest.h>

#include <set>

#include "CatalogueFixture.h"
#include "game/top/Wiring.h"

namespace {

// Loads the complete real catalogues once for the whole suite and then checks them for missing
// pictures, unknown references, required ids and usable values. What the loaders print is captured
// during that single load and searched by the first test. The tests only read the shared lists, so
// they can run in any order. Builds without content skip every test and leave the lists untouched.
class RealCatalogues : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite's set-up runs even when each test is going to be skipped, so it needs its own
        // check besides the one in SetUp.
        if (!FURBEL_WITH_CONTENT) return;
        // The loaders use relative paths, so the working folder moves to the game's folder. The
        // old one is kept because other suites may run later in the same process.
        oldCwd = CurrentDir();
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        // Both streams are captured over the whole load, since some problems are told on stderr
        // and others on stdout.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        // Start-up order: obstacles, equipment, items, decorations, tricks.
        loadAgilityObjects();
        loadEquipment();
        wireEquipment();
        loadCatalogues();
        wireItemClasses();
        loadGardenElementData();
        wireGardenDecorations();
        loadTricks();
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
    }
    static void TearDownTestSuite() {
        if (!FURBEL_WITH_CONTENT) return;
        // The lists are global and would carry the real entries into later suites.
        clearAllCatalogues();
        ChangeDir(oldCwd);
    }
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT) GTEST_SKIP() << "no program folder content in this build";
    }
    // Upper-cases the ids, as expectIds does with the wanted ones, so the comparison ignores case.
    // Ids that differ only in case become one entry of the set.
    template <class List>
    static std::set<UString> ids(const List& list) {
        std::set<UString> s;
        for (const auto& e : list) s.insert(UpperCase(e->id));
        return s;
    }
    static void expectIds(const std::set<UString>& have, std::initializer_list<const char*> want) {
        for (const char* id : want) EXPECT_TRUE(have.count(UpperCase(U8(id)))) << id;
    }
    // Static, because the suite's set-up runs before there is a test object to hold them.
    static inline std::string oldCwd, out, err;
};

TEST_F(RealCatalogues, LoadWithoutMissingFilesOrEntries) {
    // Looks for particular phrases instead of demanding silence, so other messages do not fail the
    // test. The full text is shown on failure because it names the picture concerned.
    EXPECT_EQ(err.find("Couldn't load image file"), std::string::npos) << err;
    EXPECT_EQ(err.find("Can't find equipment"), std::string::npos) << err;
    EXPECT_EQ(out.find("NOT FOUND"), std::string::npos);
    EXPECT_EQ(out.find("Nie znaleziono pliku"), std::string::npos);
    // Exact counts: adding or removing a catalogue entry means changing the number here.
    EXPECT_EQ(gListaZywnosci.size(), 6u);
    EXPECT_EQ(gListaInnych.size(), 2u);
    EXPECT_EQ(gListaWyposarzenia.size(), 15u);
    EXPECT_EQ(gListaSprzetu.size(), gListaWyposarzenia.size());  // every entry is for sale
    EXPECT_EQ(gListaKosmetykow.size(), 10u);
    EXPECT_EQ(gListaZabawek.size(), 5u);
    EXPECT_EQ(gAgilityObjects.size(), 4u);
    EXPECT_EQ(gListaSztuczek.size(), 11u);
    // A lower bound, unlike the others: further decorations may be added without touching this
    // test.
    EXPECT_GE(gGardenElementData.size(), 2u);
}

TEST_F(RealCatalogues, ItemsTheScreensNeed) {
    std::set<UString> classes, otherTypes;
    for (const auto& f : gListaZywnosci) {
        classes.insert(f->class_);
        EXPECT_GT(f->porcje, 0) << toUtf8(f->id);
        EXPECT_TRUE(f->img && f->animImg) << toUtf8(f->id);
        // This text in place of a name means that the entry's text number lies past the end of the
        // text file.
        EXPECT_NE(f->name, u"(BEYOND TEXT ARRAY LENGTH!)");
    }
    // Equality of sets demands that both classes occur and that no third one does, so a misspelt
    // type in the food file fails here.
    EXPECT_EQ(classes, (std::set<UString>{u"FOOD", u"WATER"}));
    for (const auto& o : gListaInnych) {
        otherTypes.insert(UpperCase(o->typ));
        // The loader fills this count for film and treats and leaves it at 0 for other types, so
        // an entry with any other type fails here as well.
        EXPECT_GT(o->ilosc, 0) << toUtf8(o->id);
    }
    EXPECT_TRUE(otherTypes.count(u"FILM") && otherTypes.count(u"KOSCI"));
    expectIds(ids(gListaKosmetykow), {"ZWYKLEMYDLO", "MYDLOZAPACHOWE", "MYDLOLUKSUSOWE",
                                      "PSIEPERFUMY", "szczotka1", "szczotka6"});
    // Uses are stored with a fraction but handed to the owner as a whole number, so anything below
    // 1 would give an item with no uses at all.
    for (const auto& k : gListaKosmetykow) EXPECT_GE(int(k->zywotnosc), 1) << toUtf8(k->id);
    expectIds(ids(gListaZabawek), {"SZNOR", "PILKA-GUM"});
    for (const auto& t : gListaZabawek) {
        EXPECT_TRUE(t->model && t->modelBase) << toUtf8(t->id);
        EXPECT_GT(t->zywotnosc, 0);
        // This is the scale setSmall gives the model; at zero the toy would vanish.
        EXPECT_GT(t->smallScale, 0);
    }
    // A shop entry without its house entry could be bought but not placed, so both the reference
    // and the picture are required.
    for (const auto& s : gListaSprzetu) EXPECT_TRUE(s->equip && s->img) << toUtf8(s->id);
}

TEST_F(RealCatalogues, EquipmentTypesNumbersAndStorage) {
    std::set<UString> types;
    for (const auto& e : gListaWyposarzenia) types.insert(UpperCase(e->typ));
    for (const char* t : {"kuchnia-lodowka", "lazienka-wanna", "lazienka-szafka", "lazienka-dywan",
                          "sypialnia-koszyk", "salon-szafka", "ogrod-rampa2",
                          "ogrod-poprzeczka1", "ogrod-obrecz", "ogrod-tunel"})
        EXPECT_TRUE(types.count(UpperCase(U8(t)))) << t;
    expectIds(ids(gListaWyposarzenia), {"WANNA", "DYWANIK", "KOSZYK"});
    // Numbers 8 to 11 are the garden pieces: each must have found its obstacle by the end of its
    // type, and none has a picture of its own.
    for (int nr = 8; nr <= 11; ++nr) {
        TWyposarzeniePtr e = equipmentByNr(nr);
        ASSERT_TRUE(e) << nr;
        EXPECT_TRUE(e->agilityO) << nr;  // the garden obstacles
        EXPECT_FALSE(e->img);
    }
    for (const auto& e : gListaWyposarzenia) {
        const UString typ = UpperCase(e->typ);
        // Storage is recognised by the end of the type. A cupboard or fridge with capacity 0 would
        // hold nothing.
        if (EndsWith(typ, u"-SZAFKA") || EndsWith(typ, u"-LODOWKA")) {
            EXPECT_GT(e->pojemnosc, 0) << toUtf8(e->id);
        }
        // A piece is drawn either through its obstacle or from its own picture; with neither it
        // would be invisible.
        if (!e->agilityO) { EXPECT_TRUE(e->img) << toUtf8(e->id); }
    }
}

TEST_F(RealCatalogues, ObstaclesTricksAndDecorations) {
    expectIds(ids(gAgilityObjects), {"POPRZECZKA1", "RAMPA2", "OBRECZ", "TUNEL"});
    for (const auto& a : gAgilityObjects) {
        // Only the back picture is required, as an obstacle may do without a front one.
        EXPECT_TRUE(a->img[0]) << toUtf8(a->id);
        EXPECT_GE(a->punkty, 3);
        EXPECT_GT(a->width, 0);
        EXPECT_FALSE(a->animacja.empty());
    }
    expectIds(ids(gListaSztuczek), {"dajGlos", "siad", "podajLewa", "podajPrawa", "sluzyc",
                                    "waruj", "dwieLapy", "chowajSie", "cofaj", "zdechlPies",
                                    "czolganie"});
    // Using at() makes an empty list throw here instead of reading past its end. The first icon's
    // width is the measure for the others.
    const int iconWidth = ImageWidth(gListaSztuczek.at(0)->img);
    for (const auto& t : gListaSztuczek) {
        ASSERT_TRUE(t->img) << toUtf8(t->id);
        EXPECT_EQ(ImageWidth(t->img), iconWidth) << toUtf8(t->id);  // one spacing for all
        EXPECT_GT(t->score, 0);
        EXPECT_FALSE(t->animName.empty());
    }
    // Decorations are asked for by these numbers, whatever their order in the file.
    for (int id : {7, 3}) {
        TElementDataPtr e = findGardenElementData(id);
        ASSERT_TRUE(e) << id;
        EXPECT_TRUE(e->img) << id;
    }
}

}  // namespace
