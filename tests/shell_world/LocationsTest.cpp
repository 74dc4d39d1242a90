/*
 * Tests how the shell world loads its element and place catalogues, links them and answers
 * questions about them. The first fixture writes small data, text and picture files, loads the
 * elements and leaves it to the tests to load the places, which refer to elements, equipment and
 * other places by id. Broken references are left out and reported once, so the tests read stderr
 * as well as the resulting lists. Catalogues, equipment hooks, game time and mouse are shared
 * global state, so the order of resets and loads matters. A second fixture runs the loaders on the
 * generated program folder and is skipped when that is absent.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "WorldFixture.h"
#include "game/shell/TElement.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLocationPanel.h"
#include "game/shell/TLokacja.h"
#include "platform/Text.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TMouse.h"

namespace {

// The bowl's point1 has fractions, which shows how coordinates are converted. SPANIE and WANNA
// name a picture that the fixture does not write. The numbers in name and opis are lines of
// txt/el.txt counted from 1, so 1 gives "Bowl".
const char* const kElements = R"(elementy {
	txt = "txt/el.txt"
	ilosc = 3
	elem1 {
		id = "MISKA-JEDZENIE"
		nr = 1
		ady = 0
		name = 1
		opis = 2
		img = "gfx/bowl.png"
		txtxy = 3, -20
		point1 = -73.9, -215.2
		point2 = 10, 20
	}
	elem2 {
		id = "SPANIE"
		nr = 2
		ady = 0
		name = 1
		opis = 2
		img = "gfx/none.png"
		txtxy = 0, 0
		point1 = 455, -82
		point2 = 455, -82
	}
	elem3 {
		id = "WANNA"
		nr = 3
		ady = 40
		name = 1
		opis = 2
		img = "gfx/none.png"
		txtxy = 0, 0
		point1 = 0, 0
		point2 = 0, 0
	}
}
)";

// Two places: a room with two background parts of different widths, an
// exit to the garden and one to a place that does not exist, a bowl named in
// lower case and an element type no catalogue has; and the garden.
const char* const kLocations = R"(lokacje {
	ilosc = 2
	lokacja1 {
		txt = "txt/loc.txt"
		imgParts = 2
		img1 = "gfx/wide.png"
		img2 = "gfx/narrow.png"
		startPosition = 0, 0
		centrum = 12.8, -40.5
		id = "Pokoj"
		sounds = "dom"
		tytul = 1
		opis = 2
		Box = -450, -350, 450, 550
		exits = 2
		elements = 3
		elem1 = "miska-jedzenie 260 330"
		elem2 = "FONTANNA 1 2"
		elem3 = "WANNA 100 200"
		equip = 2
		eq1 = "SZAFKA"
		eq2 = "LODOWKA"
		exit1 {
			box = 10, 240, 60, 120
			kier = 0
			tekstPos = 30, 370, 2
			tekst = 3
			name = "left"
			goto = "ogrod"
			przerzuc = -350, -100, 90
		}
		exit2 {
			box = 740, 240, 60, 120
			kier = 1
			tekstPos = 770, 370, 2
			tekst = 3
			name = "right"
			goto = "NIGDZIE"
			przerzuc = 350, -100, -90
		}
	}
	lokacja2 {
		txt = "txt/loc.txt"
		imgParts = 1
		img1 = "gfx/narrow.png"
		startPosition = 0, 0
		centrum = 0, 0
		id = "OGROD"
		sounds = "ogrod"
		tytul = 1
		opis = 2
		Box = -1, -2, 3, 4
		exits = 0
		elements = 0
		equip = 0
	}
}
)";

// Tiles are tied to places by id: OGROD is among the places above, ZNIKNIETY is not.
const char* const kTiles = R"(locs {
	ilosc = 2
	loc1 {
		img = "gfx/narrow.png"
		cat = 2
		position = 200, 150
		id = "OGROD"
	}
	loc2 {
		img = "gfx/narrow.png"
		cat = 0
		position = 400, 150
		id = "ZNIKNIETY"
	}
}
)";

// Places are not loaded in SetUp, because a test may first install equipment hooks or rewrite
// data/loc.dat. A test that uses gListaLokacji has to call load() before it.
class WorldLocations : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        write("data/el.dat", kElements);
        write("data/loc.dat", kLocations);
        write("data/tiles.dat", kTiles);
        write("txt/el.txt", "Bowl\nA bowl\n");
        write("txt/loc.txt", "Room\nA room\nTo the garden\n");
        picture("gfx/bowl.png", 40, 20);
        picture("gfx/wide.png", 300, 10);
        picture("gfx/narrow.png", 100, 10);
        // The memory of what was already reported outlives a load. Without these resets a message
        // told in one test would stay silent in the next, and the counts would depend on test
        // order.
        resetElementReports();
        resetLocationReports();
        TLokacja::equipment = {};
        // A place's update() writes bylSpacer through this pointer, so it has to exist before the
        // exit tests call update().
        gGameTime = std::make_shared<TGameTime>();
        // Elements come before places: loadLocations looks up each elemN entry in this catalogue
        // and drops the types it cannot find.
        loadElements(u"data/el.dat");
    }
    void TearDown() override {
        // Hooks installed by a test capture its locals by reference, so they must not stay set for
        // the next one.
        TLokacja::equipment = {};
        gListaLokacji.clear();
        gListaElementow.clear();
        gGameTime.reset();
        ProgramFolderTest::TearDown();
    }
    // Loads the fixture and returns what the message boxes said.
    std::string load() {
        ::testing::internal::CaptureStderr();
        // The boxes' text arrives on stderr. GoogleTest allows one stderr capture at a time, so a
        // caller must not have its own open around load().
        loadLocations(u"data/loc.dat", u"data/tiles.dat");
        return ::testing::internal::GetCapturedStderr();
    }
    // Counts occurrences, overlapping ones included, since the search resumes one character after
    // each hit. Comparing the count with 1 catches both a missing and a repeated report.
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

// Conversion drops the fraction towards zero: -73.9 becomes -73 and -215.2 becomes -215, where
// rounding down would give -74 and -216.
TEST_F(WorldLocations, ElementCatalogueReadsTypesAndTruncatesPoints) {
    ASSERT_EQ(gListaElementow.size(), 3u);
    const TElementPtr bowl = findElement(u"miska-jedzenie");
    ASSERT_TRUE(bowl);
    EXPECT_EQ(bowl->name, u"Bowl");
    EXPECT_EQ(bowl->opis, u"A bowl");
    EXPECT_EQ(bowl->tx, 3);
    EXPECT_EQ(bowl->ty, -20);
    EXPECT_EQ(ImageWidth(bowl->img), 40);
    EXPECT_EQ(bowl->point[0].x, -73);
    EXPECT_EQ(bowl->point[0].y, -215);
    EXPECT_EQ(bowl->point[1].x, 10);
    EXPECT_EQ(findElementByNr(2), findElement(u"SPANIE"));
    EXPECT_FALSE(findElement(u"SPANIE")->img);  // a missing picture is no error
    EXPECT_FALSE(findElement(u"NOPE"));
}

// Loading goes on past a broken reference: only the exit, element or tile concerned is dropped,
// and its neighbours keep their order.
TEST_F(WorldLocations, LoadsPlacesInFileOrderAndSkipsBrokenReferencesReportingEachOnce) {
    const std::string reports = load();
    ASSERT_EQ(gListaLokacji.size(), 2u);
    const TLokacjaPtr room = gListaLokacji[0];
    EXPECT_EQ(room->id, u"Pokoj");
    EXPECT_EQ(room->tytul, u"Room");
    // The centre is truncated like the element points: 12.8 gives 12 and -40.5 gives -40.
    EXPECT_EQ(room->cx, 12);
    EXPECT_EQ(room->cy, -40);
    // Box = -1, -2, 3, 4 is stored in file order, so index 3 holds the 4.
    EXPECT_FLOAT_EQ(gListaLokacji[1]->moveBox[3], 4);

    // The exit to a missing place is gone; the one to "ogrod" stays.
    ASSERT_EQ(room->outs.size(), 1u);
    // The exit keeps the target as the file spells it, although the place's own id is "OGROD";
    // whoever follows whereTo needs a lookup that ignores case.
    EXPECT_EQ(room->outs[0]->whereTo, u"ogrod");
    EXPECT_EQ(room->outs[0]->txt, u"To the garden");
    EXPECT_FLOAT_EQ(room->outs[0]->newPos[2], 90);
    EXPECT_EQ(count(reports, "There is no location with id NIGDZIE!"), 1);

    // The unknown element type is left out; a lower-case type id matches.
    ASSERT_EQ(room->elementy.size(), 2u);
    EXPECT_EQ(room->elementy[0]->typeId(), u"MISKA-JEDZENIE");
    EXPECT_EQ(room->elementy[0]->x, 260);
    EXPECT_EQ(room->elementy[0]->y, 330);
    // The getter returns the very object in the list, not a copy, so a change made through it is
    // seen by the place.
    EXPECT_EQ(room->_getMiskaJedzenie(), room->elementy[0]);
    EXPECT_FALSE(room->_getMiskaPicie());
    EXPECT_EQ(count(reports, "There is no element with id FONTANNA!"), 1);

    // The tile of a missing place is left out.
    ASSERT_EQ(gLocationPanels.size(), 1u);
    EXPECT_EQ(gLocationPanels[0]->_lokacja, gListaLokacji[1]);
    EXPECT_EQ(gLocationPanels[0]->category, 2);
    EXPECT_EQ(count(reports, "There is no location with id ZNIKNIETY!"), 1);

    // A second load meets the same faults without telling them again.
    EXPECT_EQ(load(), "");
}

// A successful lookup prints one OK line to stdout. Three lookups with two hits leave exactly two
// lines, so the miss on "salon" adds nothing there.
TEST_F(WorldLocations, FindLocationIgnoresCaseAndSaysOk) {
    load();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(findLocation(u"ogrod"), gListaLokacji[1]);
    EXPECT_EQ(findLocation(u"POKOJ"), gListaLokacji[0]);
    EXPECT_FALSE(findLocation(u"salon"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "OK\nOK\n");
}

// The background width is the number of parts times the width of the first. Centring puts the
// middle of that width at 400 and moves the exits along with it.
TEST_F(WorldLocations, BackgroundPartsAreAllAsWideAsTheFirstAndCentringShiftsExits) {
    load();
    TLokacja& room = *gListaLokacji[0];
    EXPECT_EQ(room.tlo.getWidth(), 600);  // 300 + 100 counted as 2 x 300
    // Centring must put this value back to the -450 of the file's Box, so a place that was left
    // scrolled starts afresh.
    room.moveBox[0] = 5;                    // moved since loading
    room.wysrodkuj();
    EXPECT_FLOAT_EQ(room.x, 100);  // 400 - 600 / 2
    // Both horizontal entries of the box are shifted by x = 100: 10 becomes 110 and 60 becomes
    // 160. The vertical 240 stays.
    EXPECT_EQ(room.outs[0]->box[0], 110);
    EXPECT_EQ(room.outs[0]->box[2], 160);
    EXPECT_EQ(room.outs[0]->box[1], 240);
    EXPECT_FLOAT_EQ(room.moveBox[0], -450);

    // With no parts there is no first picture to measure, and a first part may also be null. Both
    // cases have to give 0.
    TTlo none;
    EXPECT_EQ(none.getWidth(), 0);
    none.img = {nullptr, nullptr};  // parts that failed to load
    EXPECT_EQ(none.getWidth(), 0);
}

// update() pairs exits with widgets by name: an exit called "left" turns on the widget with the id
// "left" and hands it the exit's text. A widget without an exit is turned off.
TEST_F(WorldLocations, ExitWidgetsFollowTheExitsUnlessAToyIsInPlay) {
    load();
    TGui gui;
    for (const char16_t* name : {u"left", u"right", u"up"}) {
        auto w = std::make_shared<TGuiObject>();
        w->_id = name;
        gui.addItem(w);
    }
    // Both flags must be set to count as shown, so a check for false passes when either one is
    // off.
    auto shown = [&](const char16_t* name) { return gui.getItem(name)->_v && gui.getItem(name)->_a; };

    gListaLokacji[0]->update(&gui, false);
    EXPECT_TRUE(shown(u"left"));
    EXPECT_EQ(gui.getItem(u"left")->opis, u"To the garden");
    EXPECT_FALSE(shown(u"right"));  // its exit led nowhere
    EXPECT_FALSE(shown(u"up"));

    gListaLokacji[0]->update(&gui, true);
    EXPECT_FALSE(shown(u"left"));

    // This turns "left" on again after the toy turned it off; otherwise the garden's update would
    // have nothing to hide and the last check would prove nothing.
    gListaLokacji[0]->update(&gui, false);
    gListaLokacji[1]->update(&gui, false);  // the garden has no exits
    EXPECT_FALSE(shown(u"left"));
}

// Bare places with only an id are enough here: the kind of a place follows from its id, whatever
// the case of its letters. The garden answers spacer() with 1 yet leaves bylSpacer alone, so the
// two must not be merged.
TEST(WorldLocationKinds, WalksSpecialPlacesAndTheDailyWalkFlag) {
    struct Case {
        const char16_t* id;
        int spacer, normal, walkFlag;
    };
    const Case cases[] = {
        {u"SALON", 0, 1, 0},      {u"ogrod", 1, 1, 0},  // the garden is no walk
        {u"PARK", 1, 1, 1},       {u"laka", 1, 1, 1},        {u"JEZIORO", 1, 1, 1},
        {u"Sypialnia", 0, 1, 0},  {u"WETERYNARZ", 0, 0, 0},  {u"KOSMETYCZKA", 0, 0, 0},
        {u"KONKURSPIEKNOSCI", 0, 0, 0}, {u"KONKURSPOSLUSZENSTWA", 0, 0, 0},
        {u"KONKURSAGILITY", 0, 0, 0},
    };
    gGameTime = std::make_shared<TGameTime>();
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.id));
        TLokacja loc;
        loc.id = c.id;
        // JEZIORO leaves a 1 here, which must not be taken for the result of Sypialnia in the next
        // row.
        gGameTime->bylSpacer = 0;
        // A null gui is allowed: the walk flag is still set and no widget is touched.
        loc.update(nullptr, false);
        EXPECT_EQ(loc.spacer(), c.spacer);
        EXPECT_EQ(loc._isNormal(), c.normal);
        EXPECT_EQ(gGameTime->bylSpacer, c.walkFlag);
    }
    gGameTime.reset();
}

// A place stores only the ids of its pieces and asks the hooks for the rest. SZAFKA and SZAFKA2
// are different pieces of one type, spelled in different case, which separates questions about a
// piece from questions about a type.
TEST_F(WorldLocations, EquipmentIsKeptByIdAndAskedOfTheCatalogue) {
    const std::map<UString, UString> types = {{u"SZAFKA", u"pokoj-szafka"},
                                              {u"LODOWKA", u"kuchnia-lodowka"},
                                              {u"SZAFKA2", u"POKOJ-SZAFKA"}};
    TLokacja::equipment.known = [&](UStringView id) { return types.count(UpperCase(id)) > 0; };
    // at() throws for an id that is not in the map, so asking about PIANINO works only if known is
    // consulted before typeOf.
    TLokacja::equipment.typeOf = [&](UStringView id) { return types.at(UpperCase(id)); };
    int restored = 0;
    // Only number 8 succeeds and is counted; the other numbers centring asks for fail, which
    // brings out their reports.
    TLokacja::equipment.restoreSpot = [&](int nr) { return nr == 8 ? (++restored, true) : false; };
    // The hooks above have to be set before load(), which drops entries that known rejects. Here
    // the second piece is renamed to an id outside the map.
    write("data/loc.dat", std::string(kLocations).replace(std::string(kLocations).find("LODOWKA"), 7, "PIANINO"));

    const std::string reports = load();
    TLokacja& room = *gListaLokacji[0];
    EXPECT_EQ(room.wyposarzenie, std::vector<UString>{u"SZAFKA"});
    EXPECT_EQ(count(reports, "There is no equipment with id PIANINO!"), 1);
    EXPECT_EQ(room._haveEquip(u"szafka"), 1);
    EXPECT_EQ(room._haveEquip(u"SZAFKA2"), 0);
    EXPECT_EQ(room._haveEquipType(u"szafka2"), 1);  // same type, other piece
    EXPECT_EQ(room._haveEquipType(u"LODOWKA"), 0);
    EXPECT_EQ(room._haveEquipType(u"PIANINO"), 0);  // no entry: no type to have
    // The type is compared without regard to case and the id of the owned piece comes back; the
    // result is empty when no piece of that type is owned.
    EXPECT_EQ(room.getPosiadaneByType(u"Pokoj-Szafka"), u"SZAFKA");
    EXPECT_EQ(room.getPosiadaneByType(u"kuchnia-lodowka"), u"");
    EXPECT_EQ(locationById(u"pokoj").get(), &room);

    // Centring restores the garden pieces' spots; the missing numbers are
    // told once however often the chooser centres.
    ::testing::internal::CaptureStderr();
    room.wysrodkuj();
    room.wysrodkuj();
    const std::string centring = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(restored, 2);
    EXPECT_EQ(count(centring, "There is no equipment with number 9!"), 1);
    EXPECT_EQ(count(centring, "There is no equipment with number 11!"), 1);

    // A new game gets the house as the file has it.
    room.wyposarzenie = {u"LODOWKA", u"SZAFKA2"};
    auto food = std::make_shared<int>(1);  // stands in for an owned item
    // This pointer shares ownership of the int but points at no real TStuff. It may be tested for
    // null and released, never dereferenced.
    room.elementy[0]->_whatsInside = std::shared_ptr<TStuff>(food, reinterpret_cast<TStuff*>(food.get()));
    // The list goes back to what loading accepted, so PIANINO does not return, and the bowl is
    // emptied as well.
    restoreLocations();
    EXPECT_EQ(room.wyposarzenie, std::vector<UString>{u"SZAFKA"});
    EXPECT_FALSE(room.elementy[0]->_whatsInside);
}

// The far edges belong to the area: the bowl at 260, 330 has a 40 x 20 picture, so 300, 350 still
// hits and 301, 350 does not. The bed likewise runs from 450 to 682 across, whatever its picture.
TEST_F(WorldLocations, HoverAreas) {
    load();
    TObElement bed;
    bed._element = findElement(u"SPANIE");  // no picture: the fixed area still counts
    TObElement bowl = *gListaLokacji[0]->elementy[0];
    // An element without a type has no area and must answer 0 rather than reach through the null
    // type.
    TObElement typeless;
    struct Case {
        int x, y, bed, bowl;
    };
    const Case cases[] = {
        {450, 265, 1, 0}, {682, 337, 1, 0}, {683, 337, 0, 0}, {449, 300, 0, 0},
        {260, 330, 0, 1}, {300, 350, 0, 1}, {301, 350, 0, 0}, {259, 340, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        gMouse.x = c.x;
        gMouse.y = c.y;
        EXPECT_EQ(bed.isOver(), c.bed);
        EXPECT_EQ(bowl.isOver(), c.bowl);
        EXPECT_EQ(typeless.isOver(), 0);
    }
    TObElement wanna = *gListaLokacji[0]->elementy[1];  // a tub without a picture
    // The pointer is exactly on the tub's own position, yet without a picture there is no size to
    // hit. Only the bed has an area of its own.
    gMouse.x = 100, gMouse.y = 200;
    EXPECT_EQ(wanna.isOver(), 0);

    // Of two elements under the pointer the earlier in the list is hovered.
    TLokacja& room = *gListaLokacji[0];
    // The copy has the same position and type, so both cover 270, 340 and only list order decides.
    // Once the first is erased, the copy must be found.
    auto second = std::make_shared<TObElement>(*room.elementy[0]);
    room.elementy.push_back(second);
    gMouse.x = 270, gMouse.y = 340;
    EXPECT_EQ(room.elementUnderPointer(), room.elementy[0]);
    room.elementy.erase(room.elementy.begin());
    EXPECT_EQ(room.elementUnderPointer(), second);
    gMouse.x = 0, gMouse.y = 0;
    EXPECT_FALSE(room.elementUnderPointer());
}

// The real catalogues of the program folder, as the game's code needs them.
class WorldContent : public ::testing::Test {
protected:
    // Stays empty when SetUp skips. TearDown runs even then, and the empty value tells it that
    // there is no folder to go back to.
    std::string oldCwd;
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT || !fs::exists(fs::path(FURBEL_GAME_DIR) / "data/lokacje.dat"))
            GTEST_SKIP() << "the program folder is not generated in this build";
        oldCwd = CurrentDir();
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        // Messages already told in this process would be suppressed, and the check for an empty
        // stderr could then pass in spite of missing entries.
        resetElementReports();
        resetLocationReports();
    }
    void TearDown() override {
        gListaLokacji.clear();
        gListaElementow.clear();
        gLocationPanels.clear();
        if (!oldCwd.empty()) ChangeDir(oldCwd);
    }
};

TEST_F(WorldContent, CataloguesHoldEveryPlaceAndElementTheGameNeeds) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // Same order as in the fixture above, since places refer to elements. Stdout is captured and
    // thrown away because lookups print their OK lines there.
    loadElements();
    loadLocations();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing may be reported missing";

    for (const char16_t* id :
         {u"MISKA-JEDZENIE", u"MISKA-PICIE", u"TROFEA", u"TOR", u"WANNA", u"SPANIE"}) {
        SCOPED_TRACE(toUtf8(id));
        ASSERT_TRUE(findElement(id));
        EXPECT_TRUE(findElement(id)->img);
    }

    // The sets are compared for equality, so an extra place fails as much as a missing one.
    // Spelling counts too: "Sypialnia" is not "SYPIALNIA" here.
    const std::set<UString> required = {
        u"SALON", u"KUCHNIA", u"LAZIENKA", u"Sypialnia", u"OGROD", u"PARK", u"LAKA", u"JEZIORO",
        u"WETERYNARZ", u"KOSMETYCZKA", u"KONKURSPIEKNOSCI", u"KONKURSPOSLUSZENSTWA",
        u"KONKURSAGILITY"};
    std::set<UString> ids;
    for (const TLokacjaPtr& loc : gListaLokacji) {
        SCOPED_TRACE(toUtf8(loc->id));
        ids.insert(loc->id);  // as written: the bedroom is compared exactly
        ASSERT_FALSE(loc->tlo.img.empty());
        EXPECT_TRUE(loc->tlo.img[0]);
        EXPECT_GT(loc->tlo.getWidth(), 0);
        // textLine without a file gives the text used when there is no line, so a title equal to
        // it was not found in its text file.
        EXPECT_NE(loc->tytul, textLine(nullptr, 0));
        // Collected per place, because update() pairs exits and widgets by name: two exits called
        // "left" in one place would compete for a single widget.
        std::set<UString> names;
        for (const TLocOutPtr& out : loc->outs) {
            EXPECT_TRUE(out->name == u"left" || out->name == u"right" || out->name == u"up");
            EXPECT_TRUE(names.insert(out->name).second) << "one exit per widget";
            EXPECT_NE(out->txt, textLine(nullptr, 0));
        }
    }
    EXPECT_EQ(ids, required);

    const TLokacjaPtr bedroom = locationById(u"SYPIALNIA");
    // The bed has to be the first element, not merely present, and the list must be known to be
    // non-empty before index 0 is read.
    ASSERT_FALSE(bedroom->elementy.empty());
    EXPECT_EQ(bedroom->elementy[0]->typeId(), u"SPANIE");
    const TDim bed = bedroom->elementy[0]->_element->point[0];
    EXPECT_FALSE(bed.x == 0 && bed.y == 0) << "the sleeping place is never at (0,0)";
    EXPECT_TRUE(locationById(u"KUCHNIA")->_getMiskaJedzenie());
    EXPECT_TRUE(locationById(u"KUCHNIA")->_getMiskaPicie());
    EXPECT_TRUE(locationById(u"LAZIENKA")->elementOfType(u"WANNA"));
    EXPECT_TRUE(locationById(u"OGROD")->elementOfType(u"TOR"));
    bool gardenRight = false;
    for (const TLocOutPtr& out : locationById(u"OGROD")->outs) gardenRight |= out->name == u"right";
    EXPECT_TRUE(gardenRight);
    bool trophies = false;
    // Any place may hold the trophies; one is enough.
    for (const TLokacjaPtr& loc : gListaLokacji) trophies |= bool(loc->elementOfType(u"TROFEA"));
    EXPECT_TRUE(trophies);

    // One chooser tile per place, each with its picture and the frame's box.
    ASSERT_EQ(gLocationPanels.size(), required.size());
    std::set<UString> tiled;
    for (const TLocationPanelPtr& tile : gLocationPanels) {
        tiled.insert(tile->_lokacja->id);
        EXPECT_TRUE(tile->img);
        EXPECT_GT(tile->dim.w, 0);
        EXPECT_GE(tile->category, 0);
        EXPECT_LE(tile->category, 3);
    }
    EXPECT_EQ(tiled, required);
}

// setup() fills the texts from the program folder. Each must be non-empty and differ from the text
// textLine gives without a file.
TEST_F(WorldContent, ClockTextsAreThere) {
    TGameTime clock;
    clock.setup();
    for (const UString* text : {&clock.glodnyTxt, &clock.spragnionyTxt, &clock.kapielTxt, &clock.dTxt[3]}) {
        EXPECT_FALSE(text->empty());
        EXPECT_NE(*text, textLine(nullptr, 0));
    }
}

}  // namespace
