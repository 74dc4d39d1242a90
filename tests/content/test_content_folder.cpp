// The assembled program folder holds every file the game names and every
// data and screen file passes the rules of its reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ContentLint.h"
#include "platform/Files.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TGuiFatal.h"
#include "toolkit/gui/TVexAnimation.h"

namespace {

// The lists lie in the source tree, not in the program folder that the fixture changes into, so
// their paths are built from FURBEL_SOURCE_DIR.
std::string listFile(const char* name) { return std::string(FURBEL_SOURCE_DIR) + "/tests/content/" + name; }

// Puts each problem on its own indented line below the failure message. The lint tests also search
// the result for the expected wording.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}

// Content paths in these tests are relative, such as "data/stany.dat", and resolve only because
// SetUp makes the program folder the current directory. A test that reads game files therefore has
// to use this fixture.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
    }
    // Returns "folder/name" paths, the form in which the tests write file names, so results can be
    // compared with literals such as "data/gui_main.gui". The extension is matched with its case,
    // and a name that consists of the extension alone is left out.
    static std::vector<std::string> filesIn(const std::string& folder, const std::string& ext) {
        std::vector<std::string> out;
        for (const UString& n : ListDirectory(fromUtf8(folder))) {
            std::string s = toUtf8(n);
            if (s.size() > ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0)
                out.push_back(folder + "/" + s);
        }
        return out;
    }
    // A rejected file shows as a null _grupa on the returned object. Tests check it before they
    // read values through str and num.
    static TKelFilePtr dat(const std::string& path) { return loadKelFile(fromUtf8(path)); }
    // `path` names nested groups joined by "::" and ends in the key; `i` picks one value of an
    // entry that lists several, counted from 0.
    static std::string str(const TKelFilePtr& f, const std::string& path, int i = 0) {
        return toUtf8(f->getString(fromUtf8(path), i));
    }
    // Values are read as floats and cut towards zero, so 7.9 would count as 7. That suits the
    // counts, line numbers and ids read here.
    static int num(const TKelFilePtr& f, const std::string& path, int i = 0) {
        return int(f->getFloat(fromUtf8(path), i));
    }
};

// Checks the list of unfinished files from both sides: a path may be absent only while it is
// listed, and it must leave the list once the file exists. The list thus cannot hide a file that
// disappears later.
TEST_F(ContentFolder, FixedPathsExistExceptThoseNotYetMade) {
    auto fixed = readListFile(listFile("fixed_paths.txt"));
    auto notYet = readListFile(listFile("not_yet_made.txt"));
    // readListFile returns an empty list when the file cannot be opened, and the loops below would
    // then pass without checking anything. The lower bound turns that into a failure.
    ASSERT_GT(fixed.size(), 200u);
    std::set<std::string> pending(notYet.begin(), notYet.end());
    std::vector<std::string> missing, madeSince, unknown;
    for (auto& p : fixed) {
        bool exists = contentExists(p);
        if (!pending.count(p) && !exists) missing.push_back(p);
        if (pending.count(p) && exists) madeSince.push_back(p);
    }
    // An entry in not_yet_made.txt that matches no fixed path, for example after a rename, would
    // excuse nothing, so it is reported as well.
    for (auto& p : notYet)
        if (std::find(fixed.begin(), fixed.end(), p) == fixed.end()) unknown.push_back(p);
    EXPECT_TRUE(missing.empty()) << "missing from the program folder:" << joined(missing);
    EXPECT_TRUE(madeSince.empty()) << "now made: remove from not_yet_made.txt:" << joined(madeSince);
    EXPECT_TRUE(unknown.empty()) << "not_yet_made.txt names paths the game does not fix:" << joined(unknown);
}

// Every catalogue parses, and every file its values name is there and readable.
TEST_F(ContentFolder, DataFilesLoadAndTheFilesTheyNameExist) {
    auto files = filesIn("data", ".dat");
    // Without this, an empty folder would leave nothing to check and the test would pass.
    ASSERT_FALSE(files.empty());
    std::vector<std::string> problems;
    for (auto& path : files) {
        // The syntax check comes first and its findings are kept even if the reader then rejects
        // the file, so the likely cause stands beside the "rejected" line.
        auto syntax = lintDat(path);
        problems.insert(problems.end(), syntax.begin(), syntax.end());
        TKelFilePtr f = dat(path);
        if (!f->_grupa) {
            problems.push_back(path + ": rejected by the reader");
            continue;
        }
        // Walks the group tree with an explicit stack instead of recursion. The raw pointers stay
        // valid because `f` owns the tree until the end of this round.
        std::vector<const TKelGroup*> todo{f->_grupa.get()};
        while (!todo.empty()) {
            const TKelGroup* g = todo.back();
            todo.pop_back();
            for (auto& sub : g->_listaGrup) todo.push_back(sub.get());
            for (const TKelEntry& e : g->_listaWpisow)
                for (const UString& v : e._value) {
                    // Whether a value names a file is judged by its ending alone. An entry may
                    // hold several values, and each is looked at.
                    std::string s = toUtf8(v);
                    auto endsWith = [&](const char* ext) { return EndsWith(v, fromUtf8(ext)); };
                    bool picture = endsWith(".png") || endsWith(".jpg");
                    bool other = endsWith(".txt") || endsWith(".b3d") || endsWith(".wav") || endsWith(".ogg");
                    // Number entries and strings without a known ending name no file and are
                    // skipped.
                    if (e._type != ENTRY_STRING || !(picture || other)) continue;
                    // Each file must exist, but only pictures are decoded as well. Testing
                    // existence first keeps "missing" and "unreadable" apart in the report.
                    if (!contentExists(s)) problems.push_back(path + ": " + toUtf8(e._id) + " names a missing file " + s);
                    else if (picture && !imageSize(s).ok()) problems.push_back(path + ": unreadable picture " + s);
                }
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ContentFolder, ScreenFilesFollowTheGrammar) {
    // gui_main.gui loads first, so its fonts serve every later file.
    auto files = filesIn("data", ".gui");
    auto mainIt = std::find(files.begin(), files.end(), "data/gui_main.gui");
    ASSERT_NE(mainIt, files.end());
    // Only the first place matters, so a swap is enough; the file that stood there moves to where
    // gui_main.gui was.
    std::iter_swap(files.begin(), mainIt);
    // `fonts` lives outside the loop so that fonts declared in gui_main.gui are known when the
    // later files are checked.
    std::vector<std::string> fonts, problems;
    for (auto& f : files) {
        auto p = lintGui(f, fonts);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The lint itself: each rule it enforces catches the fault it is there for.
TEST(ContentLint, CatchesTheEasyFaultsOfScreenFiles) {
    // `text` is a whole screen file with one deliberate fault, and `expect` is a piece of the
    // message it must produce.
    struct Case { const char* text; const char* expect; };
    const Case cases[] = {
        {"BUTTON ok {\n TYP = Fstep_Button\n GFX = x.png\n}\n", "makes no widget"},
        {"BUTTON ok {\n TXT = Nowa gra\n TYP = TEXT_BUTTON\n}\n", "not followed by"},
        {"BUTTON ok {\n TYP = TEXT_BUTTON\n FONT = nope\n}\n", "not declared before use"},
        {"TEXT t {\n POSITION = \"10 10\"\n ALIGN = center\n}\n", "needs a width"},
        {"ANIM a {\n SCHEMAT = \"NORMAL 0\"\n GFX = x.png\n}\n", "must begin with"},
        {"ANIM a {\n SCHEMAT = \"[NORMAL] 1 2 3\"\n GFX = x.png\n}\n", "outside 0..2"},
        {"BUTTON b {\n TYP = ANIM_BUTTON\n SCHEMAT = \"OVER 1\"\n GFX = x.png\n}\n", "no NORMAL"},
        {"BUTTON ok {\n TYP = TEXT_BUTTON\n", "not closed"},
    };
    std::string tmp = testing::TempDir() + "lint_case.gui";
    // The list of fonts is new for each case, so no case can lean on a font from another. The
    // expected words are searched in the joined problems, which lets a case raise further messages
    // without failing.
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteTextFile(fromUtf8(tmp), fromUtf8(c.text)));
        std::vector<std::string> fonts;
        std::string all = joined(lintGui(tmp, fonts));
        EXPECT_NE(all.find(c.expect), std::string::npos) << c.text << "gave:" << all;
    }
}

// Loaded by the game's own reader, in the game's order (gui_main.gui first:
// its fonts serve the later files), every file gives the widgets its screen
// looks up by name, each with its picture.
TEST(ContentLint, CatchesTheEasyFaultsOfDataFiles) {
    // The first two cases differ from valid text only in blanks: the value after "=" must start
    // with exactly one, and here it starts with none or two. "WANNA" fails for want of quotes, and
    // "x=y" because a string may not hold "=".
    struct Case { const char* text; const char* expect; };
    const Case cases[] = {
        {"a {\n\tname=\"Rex\"\n}\n", "neither"},
        {"a {\n\tname =  \"Rex\"\n}\n", "neither"},
        {"a {\n\tid = WANNA\n}\n", "neither"},
        {"a {\n\topis = \"x=y\"\n}\n", "neither"},
        {"a {\n\tilosc = 2 }\n", "brace"},
        {"a {\n\tilosc = 2\n}", "line feed"},
    };
    std::string tmp = testing::TempDir() + "lint_case.dat";
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteTextFile(fromUtf8(tmp), fromUtf8(c.text)));
        std::string all = joined(lintDat(tmp));
        EXPECT_NE(all.find(c.expect), std::string::npos) << c.text << "gave:" << all;
    }
    // The counterpart to the faults above: lists of strings and of numbers, a comma inside quotes
    // and a negative number must all pass, so that a stricter pattern cannot start to reject valid
    // files unnoticed.
    ASSERT_TRUE(WriteTextFile(fromUtf8(tmp), u"a {\n\tname = \"Rex\", \"b, c\"\n\tpos = 1.5, -2\n}\n"));
    EXPECT_TRUE(lintDat(tmp).empty()) << joined(lintDat(tmp));
}

TEST_F(ContentFolder, ScreenFilesLoadWithTheWidgetsTheCodeUses) {
    // Each file is paired with the names that must be found in it. An empty list still has its
    // use: the file must load, and its buttons and animations must hold their pictures.
    const std::vector<std::pair<std::string, std::vector<std::string>>> needed = {
        {"data/gui_main.gui", {"main", "left", "right", "up", "przedmioty", "zakupy", "lokacje", "kalendarz",
                               "show", "hide", "cechy", "potrzeby", "foto", "zabawki", "przywolaj", "kosc",
                               "panel", "panelZegara", "panelKasy"}},
        {"data/gui_mainMenu.gui", {"opcje", "play", "autorzy", "exit"}},
        {"data/gui_opcje.gui", {"minus1", "plus1", "minus2", "plus2", "yes", "no", "ok"}},
        {"data/gui_popup.gui", {"ok"}},
        {"data/gui_yesOrNo.gui", {"tekst", "tekstS", "yes", "no"}},
        {"data/gui_statePopUp.gui", {"ok"}},
        {"data/gui_pauza.gui", {"save", "options", "main", "continue"}},
        {"data/gui_autorzy.gui", {}},
        {"data/gui_lokacje.gui", {"exit", "go", "dom", "zabiegi", "spacer", "konkursy"}},
        {"data/gui_nowaGra.gui", {"next", "prev", "ok", "anuluj", "opis1", "opis2"}},
        {"data/gui_edycjaPsa.gui", {"ok", "anuluj"}},
        {"data/gui_wybierzPsa.gui", {"powrot", "nowy", "wybierz", "up", "down", "usun"}},
        {"data/gui_przedmioty.gui", {"ok", "cancel", "sell", "up", "down", "tytul"}},
        {"data/gui_zakupy.gui", {"anuluj", "buy", "zywnosc", "inne", "sprzet", "kosmetyki", "zabawki"}},
        {"data/gui_weterynarz.gui", {"kup", "wyjscie", "SZCZEPIENIE", "BADANIE", "choroba_siersci", "zatrucie",
                                     "uraz_lapki", "przeziebienie", "choroba_zakazna"}},
        {"data/gui_kosmetyczka.gui", {"kup", "wyjscie", "PERFUMOWANIE", "KAPIEL", "SZCZOTKOWANIE", "SERWIS"}},
        {"data/gui_kapiel.gui", {"woda", "mydlo1", "mydlo2", "mydlo3", "perfumy", "Exit"}},
        {"data/gui_kapielPom.gui", {}},
        {"data/gui_szczotkowanie.gui", {"szczotka1", "szczotka2", "szczotka3", "szczotka4", "szczotka5",
                                        "szczotka6", "Exit"}},
        {"data/gui_szczotkowaniePom.gui", {}},
        {"data/gui_panelZabawek.gui", {}},
        {"data/gui_panelchoroby.gui", {"tekst", "ok"}},
        {"data/gui_uczenie.gui", {}},
        {"data/gui_uczenie1.gui", {"exit", "help", "kosc"}},
        {"data/gui_helpUczenia.gui", {"exit"}},
        {"data/gui_porada_uczenia.gui", {"exit"}},
        {"data/gui_tor.gui", {"zakupy", "buld", "exit", "go", "poprzeczka", "rampa2", "obrecz", "tunel"}},
        {"data/gui_kupnoAgility.gui", {"POPRZECZKA1", "RAMPA2", "OBRECZ", "TUNEL", "kup", "exit"}},
        {"data/gui_kalendarz.gui", {"prev", "next", "ok", "foto", "konkursy"}},
        {"data/gui_dane_konkursow.gui", {"OK"}},
        {"data/gui_album.gui", {"next", "prev", "exit"}},
        {"data/gui_album_spec.gui", {"prev", "next", "exit"}},
        {"data/gui_sprzedazFot.gui", {"ok", "anuluj"}},
        {"data/gui_puzzle.gui", {"EXIT"}},
        {"data/gui_konkurspieknosci.gui", {"ok"}},
        {"data/gui_konkursP.gui", {"exit"}},
        {"data/gui_agility.gui", {"poprzeczka", "tunel", "obrecz", "rampa2"}},
        {"data/gui_wyniki.gui", {"ok"}},
        {"data/gui_trofea.gui", {"exit"}},
        {"data/gui_ofiarowanie.gui", {"ok"}},
    };
    // Has to stay in scope for the whole loop, so that a file the reader rejects arrives as
    // TGuiFatalError and the loop can go on to the next one.
    TGuiFatalThrows throwInsteadOfExit;
    for (auto& [file, names] : needed) {
        SCOPED_TRACE(file);
        TGuiPtr gui;
        try {
            gui = loadGui(fromUtf8(file));
        } catch (const TGuiFatalError& e) {
            // Records the failure without ending the test. The rest of the round is skipped
            // because `gui` was never set.
            ADD_FAILURE() << "rejected: " << e.what();
            continue;
        }
        for (auto& n : names) EXPECT_TRUE(gui->getItem(fromUtf8(n))) << "lacks " << n;
        if (file == "data/gui_uczenie.gui") { EXPECT_EQ(gui->_listaObiektow.size(), 6u) << "six command buttons"; }
        // Goes over every object in the file, not just the named ones, so a decorative widget
        // without its picture is caught too.
        for (const TGuiObjectPtr& w : gui->_listaObiektow) {
            // Besides labelling failures, the id is tested for the prefix "dot": rfind with
            // position 0 can match only at the start, so "dot1" fails the options screen while
            // "mydot" would pass.
            std::string id = toUtf8(w->_id);
            // Buttons whose _typ is 4 or 5 may come without an _image; for the others a null one
            // means the picture did not load.
            if (auto b = std::dynamic_pointer_cast<TButton>(w); b && b->_typ != 4 && b->_typ != 5) {
                EXPECT_TRUE(b->_image) << id << ": picture not loaded";
            }
            if (auto a = std::dynamic_pointer_cast<TVexAnimation>(w)) { EXPECT_TRUE(a->gfx) << id << ": strip not loaded"; }
            // The training screen turns every button of its file into a command.
            if (file == "data/gui_uczenie.gui") { EXPECT_TRUE(std::dynamic_pointer_cast<TButton>(w)) << id; }
            // The options screen makes its own dots; a declared one would be found first.
            if (file == "data/gui_opcje.gui") { EXPECT_NE(id.rfind("dot", 0), 0u) << id; }
        }
    }
}

// The question sets its texts' alignment, which needs a wrapping width.
TEST_F(ContentFolder, QuestionTextsHaveAWidth) {
    UString text;
    ASSERT_TRUE(ReadTextFile(u"data/gui_yesOrNo.gui", text));
    std::vector<std::string> problems;
    for (auto& d : parseGui(toUtf8(text), problems))
        if (d.kind == "TEXT") {
            // Two blanks mean three numbers, so "10 10 300" passes and "10 10" does not. Every
            // TEXT is held to this whatever its own ALIGN says, unlike in lintGui, which asks for
            // a width only when the file itself sets the alignment.
            std::string pos = d.get("POSITION");
            EXPECT_EQ(std::count(pos.begin(), pos.end(), ' '), 2) << d.name << ": " << pos;
        }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The house's opening hours as the clock keeps them: the track, the
// camera, the vet and the groomer refuse from 18:00 (hour 18) to 7:59.
TEST_F(ContentFolder, OpeningHoursTextsNameTheHoursTheGameKeeps) {
    // The blank in front of each hour is part of the search. Without it "8:00" would also be found
    // inside "18:00", and a text that names only the closing hour would pass for the opening hour
    // too.
    struct Case {
        const char16_t* file;
        int line;
        std::vector<std::string> hours;
    } cases[] = {
        {u"txt/main.txt", 30, {" 8:00", " 18:00"}},
        {u"txt/main.txt", 31, {" 8:00"}},
        {u"txt/main.txt", 32, {" 18:00"}},
        {u"txt/lokacje.txt", 36, {" 8:00", " 18:00"}},
        {u"txt/lokacje.txt", 37, {" 8:00", " 18:00"}},
    };
    for (const Case& c : cases) {
        const std::string text = toUtf8(textLine(loadTextFile(c.file), c.line));
        SCOPED_TRACE(toUtf8(c.file) + ":" + std::to_string(c.line) + " " + text);
        for (const std::string& hour : c.hours) EXPECT_NE(text.find(hour), std::string::npos) << hour;
        // Catches a text that gives the last open minute, such as 17:59, where the game's limit is
        // 18:00.
        EXPECT_EQ(text.find("17:"), std::string::npos);
    }
}

TEST_F(ContentFolder, TextFilesUseLineFeedsAndHoldTheLinesTheGameReads) {
    // The number is the count of lines a file must at least hold. When code starts to read a
    // further line of a text file, the entry has to grow with it.
    const std::map<std::string, int> minLines = {
        {"txt/main.txt", 36}, {"txt/potrzeby.txt", 9}, {"txt/cechy.txt", 6}, {"txt/lokacje.txt", 37},
        {"txt/mainMenu.txt", 1}, {"txt/time.txt", 20}, {"txt/panel_items.txt", 21}, {"txt/tytuly.txt", 5},
        {"txt/kupnoAgility.txt", 3}, {"txt/tor.txt", 4}, {"txt/konkursy.txt", 7}, {"txt/nowaGra.txt", 9},
        {"txt/wyborPsa.txt", 1}, {"txt/info.txt", 1}, {"txt/stany.txt", 33}, {"txt/kapiel.txt", 13},
        {"txt/szczotkowanie.txt", 6}, {"txt/kalendarz.txt", 11}, {"txt/dane_konkursow.txt", 9},
        {"txt/popUpTxt.txt", 9}, {"txt/teksty.txt", 2}, {"txt/konkurspieknosci.txt", 11},
        {"txt/konkursPosluszenstwa.txt", 17}, {"txt/konkursAgility.txt", 19}, {"txt/puzzle.txt", 4},
        {"txt/podium.txt", 3}, {"txt/weterynarz.txt", 21},
    };
    auto notYet = readListFile(listFile("not_yet_made.txt"));
    std::vector<std::string> problems;
    for (auto& [file, n] : minLines) {
        // Files still listed as not yet made are skipped here, since lintText would report them as
        // missing.
        if (std::find(notYet.begin(), notYet.end(), file) != notYet.end()) continue;
        auto p = lintText(file, n);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    // The second pass takes every .txt file in the folder, so files without an entry above are
    // still checked for CR and for at least one line. A fault in a listed file may therefore
    // appear twice.
    for (auto& file : filesIn("txt", ".txt")) {
        auto p = lintText(file, 1);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ContentFolder, LocationsHoldWhatTheGameRelies) {
    TKelFilePtr lok = dat("data/lokacje.dat"), el = dat("data/elementy.dat");
    // Both catalogues are needed throughout, so the test stops here if either was rejected.
    ASSERT_TRUE(lok->_grupa && el->_grupa);

    // Maps element ids in upper case to their pictures. It is filled before the locations are
    // read, because their elements are looked up in it.
    std::map<std::string, std::string> elementImg;
    int ne = num(el, "elementy::ilosc");
    // Catalogue entries are numbered from 1 up to the stated count, so the paths run from
    // "elementy::elem1::" onwards. An entry beyond the count is not read.
    for (int i = 1; i <= ne; ++i) {
        std::string p = "elementy::elem" + std::to_string(i) + "::";
        elementImg[toUtf8(UpperCase(fromUtf8(str(el, p + "id"))))] = str(el, p + "img");
        // Only the pair (0,0) is refused; a point with one coordinate at 0 is accepted.
        if (str(el, p + "id") == "SPANIE") {
            EXPECT_FALSE(num(el, p + "point1", 0) == 0 && num(el, p + "point1", 1) == 0) << "bed point at (0,0)";
        }
    }
    for (const char* id : {"MISKA-JEDZENIE", "MISKA-PICIE", "TROFEA", "TOR", "WANNA", "SPANIE"})
        EXPECT_TRUE(elementImg.count(id)) << "no element type " << id;
    // This picture must match the food bowl's element picture in width and height.
    EXPECT_EQ(imageSize("gfx/elementy/miska-gfx.png").w, imageSize(elementImg["MISKA-JEDZENIE"]).w);
    EXPECT_EQ(imageSize("gfx/elementy/miska-gfx.png").h, imageSize(elementImg["MISKA-JEDZENIE"]).h);

    std::map<std::string, std::vector<std::string>> elems, exits;
    // Holds location ids and, with the prefix "goto:", the targets of exits. Targets are compared
    // only after the loop, as an exit may lead to a location that comes later in the catalogue.
    std::set<std::string> ids;
    int n = num(lok, "lokacje::ilosc");
    for (int i = 1; i <= n; ++i) {
        std::string p = "lokacje::lokacja" + std::to_string(i) + "::";
        std::string id = str(lok, p + "id");
        ids.insert(id);
        SCOPED_TRACE(id);
        TTxtFilePtr txt = loadTextFile(fromUtf8(str(lok, p + "txt")));
        // Both keys hold line numbers, counted from 1, in the text file that the location itself
        // names.
        for (const char* key : {"tytul", "opis"})
            EXPECT_TRUE(num(lok, p + key) >= 1 && num(lok, p + key) <= txt->lines()) << key;
        // Elements and pictured equipment ignore the view offset: one part, 800 wide.
        EXPECT_EQ(num(lok, p + "imgParts"), 1);
        TImageSize bg = imageSize(str(lok, p + "img1"));
        EXPECT_TRUE(bg.w == 800 && bg.h == 600) << str(lok, p + "img1");
        EXPECT_EQ(num(lok, p + "startPosition", 0), 0);
        // An entry such as "SPANIE 10 20" is cut at its first blank to get the type, and exactly
        // two blanks are demanded. The type is looked up in upper case but stored as written, so
        // the checks on `elems` below depend on its case.
        for (int j = 1; j <= num(lok, p + "elements"); ++j) {
            std::string e = str(lok, p + "elem" + std::to_string(j));
            std::string type = e.substr(0, e.find(' '));
            EXPECT_TRUE(elementImg.count(toUtf8(UpperCase(fromUtf8(type))))) << "unknown element " << e;
            EXPECT_EQ(std::count(e.begin(), e.end(), ' '), 2) << "element entry must be \"ID x y\": " << e;
            elems[id].push_back(type);
        }
        for (int j = 1; j <= num(lok, p + "exits"); ++j) {
            std::string q = p + "exit" + std::to_string(j) + "::";
            std::string name = str(lok, q + "name");
            EXPECT_TRUE(name == "left" || name == "right" || name == "up") << name;
            // Counted before the name is added, so the first use finds 0 and a second one in the
            // same location finds 1 and fails.
            EXPECT_EQ(std::count(exits[id].begin(), exits[id].end(), name), 0) << "exit " << name << " twice";
            EXPECT_TRUE(num(lok, q + "tekst") >= 1 && num(lok, q + "tekst") <= txt->lines());
            exits[id].push_back(name);
            ids.insert("goto:" + str(lok, q + "goto"));
        }
    }
    // These ids are compared with their case, so "Sypialnia" must be spelled in the catalogue
    // exactly as it is here.
    for (const char* id : {"SALON", "KUCHNIA", "LAZIENKA", "Sypialnia", "OGROD", "PARK", "LAKA", "JEZIORO",
                           "WETERYNARZ", "KOSMETYCZKA", "KONKURSPIEKNOSCI", "KONKURSPOSLUSZENSTWA",
                           "KONKURSAGILITY"})
        EXPECT_TRUE(ids.count(id)) << "no location " << id;
    // Cutting the five characters of "goto:" leaves the bare id, which must be in the same set:
    // "goto:PARK" needs "PARK".
    for (auto& i : ids)
        if (i.rfind("goto:", 0) == 0) { EXPECT_TRUE(ids.count(i.substr(5))) << "exit leads nowhere: " << i; }
    // Stops the test before index 0 is read; indexing an empty vector is undefined behaviour.
    ASSERT_FALSE(elems["Sypialnia"].empty());
    EXPECT_EQ(elems["Sypialnia"][0], "SPANIE") << "the bed must be the bedroom's first element";
    auto& kitchen = elems["KUCHNIA"];
    EXPECT_TRUE(std::count(kitchen.begin(), kitchen.end(), "MISKA-JEDZENIE") &&
                std::count(kitchen.begin(), kitchen.end(), "MISKA-PICIE"));
    // The name of this exit is fixed, not just its presence: the garden needs one called "right".
    EXPECT_TRUE(std::count(exits["OGROD"].begin(), exits["OGROD"].end(), "right")) << "garden leads to the track";
}

TEST_F(ContentFolder, StateCatalogueHoldsEveryStateTheDogShows) {
    TKelFilePtr f = dat("data/stany.dat");
    ASSERT_TRUE(f->_grupa);
    TTxtFilePtr txt = loadTextFile(u"txt/stany.txt");
    std::set<std::string> ids;
    for (int i = 1; i <= num(f, "stany::ilosc"); ++i) {
        std::string p = "stany::stan" + std::to_string(i) + "::";
        ids.insert(toUtf8(UpperCase(fromUtf8(str(f, p + "id")))));
        for (const char* key : {"name", "opis"})
            EXPECT_TRUE(num(f, p + key) >= 1 && num(f, p + key) < 33) << p << key << ": line 33 is the hint";
        // 40 is the limit for width and height alike; smaller icons are accepted.
        TImageSize icon = imageSize(str(f, p + "img"));
        EXPECT_TRUE(icon.w <= 40 && icon.h <= 40) << str(f, p + "img") << " must fit the 40 px slots";
    }
    // The ids are raised to upper case on both sides, so the spelling here may follow the code
    // while the catalogue differs in case.
    for (const char* id : {"glod", "najedzony", "pragnienie", "napojony", "zmeczenie", "pelnyEnergii", "smutek",
                           "radosc", "brudny", "czysty", "niewyszczotkowana", "blyszczaca"})
        EXPECT_TRUE(ids.count(toUtf8(UpperCase(fromUtf8(id))))) << "no state " << id;
    EXPECT_GE(txt->lines(), 33);
}

// The vet cures every disease by its id; the service texts keep their
// reserved lines (vet 17-19, groomer 11-12) free of treatment texts.
TEST_F(ContentFolder, VetAndGroomerCoverTheDiseasesAndKeepTheirReservedLines) {
    TKelFilePtr ch = dat("data/choroby.dat"), vet = dat("data/weterynarz.dat"), gro = dat("data/kosmetyczka.dat");
    ASSERT_TRUE(ch->_grupa && vet->_grupa && gro->_grupa);
    // Both sets hold ids in upper case, so a disease and its cure match even if the two catalogues
    // write them differently.
    std::set<std::string> diseases, cures;
    for (int i = 1; i <= num(ch, "choroby::ilosc"); ++i)
        diseases.insert(toUtf8(UpperCase(fromUtf8(str(ch, "choroby::choroba" + std::to_string(i) + "::id")))));
    for (const char* id : {"choroba_siersci", "zatrucie", "uraz_lapki", "przeziebienie", "choroba_zakazna"})
        EXPECT_TRUE(diseases.count(toUtf8(UpperCase(fromUtf8(id))))) << "no disease " << id;
    // Lets one loop check two catalogues that differ in their names: `group` and `item` form paths
    // such as "weterynarz::lek1::" and "kosmetyczka::zab1::". `minLines` equals the highest
    // reserved line, so all reserved lines must exist.
    struct Service { TKelFilePtr f; std::string group, item; std::set<int> reserved; int minLines; };
    const Service services[] = {{vet, "weterynarz", "lek", {17, 18, 19}, 19}, {gro, "kosmetyczka", "zab", {11, 12}, 12}};
    for (const Service& sv : services) {
        TTxtFilePtr txt = loadTextFile(fromUtf8(str(sv.f, sv.group + "::txtFile")));
        EXPECT_GE(txt->lines(), sv.minLines) << sv.group;
        for (int i = 1; i <= num(sv.f, sv.group + "::i"); ++i) {
            std::string p = sv.group + "::" + sv.item + std::to_string(i) + "::";
            // Only the vet's entries count as cures; the groomer's ids are not collected.
            if (sv.group == "weterynarz") cures.insert(toUtf8(UpperCase(fromUtf8(str(sv.f, p + "id")))));
            for (const char* key : {"tytul", "opis"}) {
                int line = num(sv.f, p + key);
                EXPECT_TRUE(line >= 1 && line <= txt->lines() && !sv.reserved.count(line)) << p << key << " = " << line;
            }
        }
    }
    // Goes over every disease in the catalogue, not just the five named above, so a newly added
    // disease without a cure fails here.
    for (auto& d : diseases) EXPECT_TRUE(cures.count(d)) << "the vet has no cure for " << d;
    for (const char* id : {"SZCZEPIENIE", "BADANIE"}) EXPECT_TRUE(cures.count(id)) << id;
}

// What the shop, the bath, the brushing and the trophy shelf look up.
TEST_F(ContentFolder, ItemCataloguesHoldWhatTheScreensNeed) {
    // The catalogues use different key names for the same things, and this table evens them out.
    // For "inne" the count is "inne::i", the text file "inne::txt" and the first title
    // "inne::in1::tytul". `ids` lists entries that must be present; others are welcome.
    struct Catalogue { std::string file, group, count, item, txtKey, nameKey; std::vector<std::string> ids; };
    const Catalogue catalogues[] = {
        {"data/zywnosc.dat", "zywnosc", "ilosc", "art", "txt", "name", {}},
        {"data/inne.dat", "inne", "i", "in", "txt", "tytul", {"FILM", "KOSCI"}},
        {"data/kosmetyki.dat", "kosmetyki", "ilosc", "kosm", "txtFile", "nazwa",
         {"ZWYKLEMYDLO", "MYDLOZAPACHOWE", "MYDLOLUKSUSOWE", "PSIEPERFUMY", "SZCZOTKA1", "SZCZOTKA2", "SZCZOTKA3",
          "SZCZOTKA4", "SZCZOTKA5", "SZCZOTKA6"}},
        {"data/trofea.dat", "trofea", "i", "trof", "txtFile", "name", {"WSTEGA", "KOKARDA", "STATUETKA"}},
        {"data/zabawki.dat", "zabawki", "ilosc", "toy", "txtFile", "nazwa", {"SZNOR"}},
    };
    // Filled across all catalogues, because food, water, soap and brushes are checked by type
    // after the loop. An id used in two catalogues would keep the type read last.
    std::map<std::string, std::string> typeOf;
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.file);
        TKelFilePtr f = dat(c.file);
        ASSERT_TRUE(f->_grupa);
        TTxtFilePtr txt = loadTextFile(fromUtf8(str(f, c.group + "::" + c.txtKey)));
        int n = num(f, c.group + "::" + c.count);
        EXPECT_GT(n, 0);
        // The limit counts the whole catalogue, so adding a 17th entry fails here.
        EXPECT_LE(n, 16) << "a shop category shows at most 16 items";
        std::set<std::string> ids;
        for (int i = 1; i <= n; ++i) {
            std::string p = c.group + "::" + c.item + std::to_string(i) + "::";
            std::string id = toUtf8(UpperCase(fromUtf8(str(f, p + "id"))));
            ids.insert(id);
            typeOf[id] = toUtf8(UpperCase(fromUtf8(str(f, p + "typ"))));
            // The title is stored as a line number, which must fall within the catalogue's own
            // text file.
            int line = num(f, p + c.nameKey);
            EXPECT_TRUE(line >= 1 && line <= txt->lines()) << p << c.nameKey;
            // Trophies keep their picture under "gfx" instead of "img", and they are exempt from
            // the 100 pixel limit checked next.
            TImageSize img = imageSize(str(f, p + (c.group == "trofea" ? "gfx" : "img")));
            if (c.group != "trofea") { EXPECT_TRUE(img.w <= 100 && img.h <= 100) << p << "img fits the tiles"; }
        }
        for (auto& id : c.ids) EXPECT_TRUE(ids.count(id)) << "no " << id;
    }
    // Each comparison adds 0 or 1, so these become counts of the entries of each type. One of each
    // is enough.
    int food = 0, water = 0;
    for (auto& [id, typ] : typeOf) {
        food += typ == "FOOD";
        water += typ == "WATER";
    }
    EXPECT_TRUE(food > 0 && water > 0) << "the bowls need food and water";
    // operator[] gives an empty type for an id that was never read, so a missing soap fails here
    // as well.
    for (const char* soap : {"ZWYKLEMYDLO", "MYDLOZAPACHOWE", "MYDLOLUKSUSOWE"}) EXPECT_EQ(typeOf[soap], "MYDLO");
    EXPECT_EQ(typeOf["SZCZOTKA1"], "SZCZOTKA");
}

// The training commands name these ids; the trick bar spaces icons by the
// first one's width (pitch 40 at scale 0.7).
TEST_F(ContentFolder, TrickCatalogueHoldsEveryCommandWithIconsOfOneWidth) {
    TKelFilePtr f = dat("data/sztuczki.dat");
    ASSERT_TRUE(f->_grupa);
    std::set<std::string> ids;
    // A set keeps equal widths once, so icons of one common width leave exactly one element.
    std::set<int> widths;
    for (int i = 1; i <= num(f, "sztuczki::ilosc"); ++i) {
        std::string p = "sztuczki::trick" + std::to_string(i) + "::";
        ids.insert(toUtf8(UpperCase(fromUtf8(str(f, p + "id")))));
        // Each trick must name an animation; whether the name leads to one is not checked here.
        EXPECT_FALSE(str(f, p + "anim").empty()) << p;
        widths.insert(imageSize(str(f, p + "img")).w);
    }
    for (const char* id : {"dajGlos", "siad", "podajLewa", "podajPrawa", "sluzyc", "waruj", "dwieLapy", "chowajSie",
                           "cofaj", "zdechlPies", "czolganie"})
        EXPECT_TRUE(ids.count(toUtf8(UpperCase(fromUtf8(id))))) << "no trick " << id;
    // Stops the test unless there is exactly one width, which also means that the next line can
    // read the first element.
    ASSERT_EQ(widths.size(), 1u) << "trick icons of different widths";
    // At scale 0.7 a width of 57 becomes 39.9 and stays within the pitch of 40, while 58 would
    // become 40.6 and overlap the next icon.
    EXPECT_LE(*widths.begin(), 57);
}

// Equipment placed in the rooms exists; the agility obstacles, the garden
// pieces (numbers 8 to 11) and the track's tiles are what the track needs.
TEST_F(ContentFolder, EquipmentAndAgilityCataloguesFitTogether) {
    TKelFilePtr eq = dat("data/wyposarzenie.dat"), ag = dat("data/agilityObjects.dat");
    TKelFilePtr tla = dat("data/elementyTla.dat"), tlaAg = dat("data/elementyTlaAgility.dat"), lok = dat("data/lokacje.dat");
    ASSERT_TRUE(eq->_grupa && ag->_grupa && tla->_grupa && tlaAg->_grupa && lok->_grupa);

    // Has to be complete before the equipment loop below, which uses it to tell obstacles from
    // other pieces.
    std::set<std::string> obstacles;
    for (int i = 1; i <= num(ag, "agility::ilosc"); ++i) {
        std::string p = "agility::ag" + std::to_string(i) + "::";
        obstacles.insert(toUtf8(UpperCase(fromUtf8(str(ag, p + "id")))));
        // The lower bound is 3 for every obstacle, whatever its kind.
        EXPECT_GE(num(ag, p + "punkty"), 3) << p;
        EXPECT_TRUE(imageSize(str(ag, p + "img1")).ok()) << p;
    }
    // Compares the whole set, so an additional obstacle fails just as a missing one does.
    EXPECT_EQ(obstacles, (std::set<std::string>{"POPRZECZKA1", "RAMPA2", "OBRECZ", "TUNEL"}));

    std::set<std::string> ids, types;
    std::set<int> numbers;
    for (int i = 1; i <= num(eq, "equipment::ilosc"); ++i) {
        std::string p = "equipment::equip" + std::to_string(i) + "::";
        std::string typ = str(eq, p + "typ");
        ids.insert(toUtf8(UpperCase(fromUtf8(str(eq, p + "id")))));
        types.insert(typ);
        numbers.insert(num(eq, p + "nr"));
        // Takes the part of the type after its first "-": "ogrod-rampa2" becomes "RAMPA2". Without
        // a "-" find returns npos, and adding 1 wraps to 0, so the whole type is used.
        std::string kind = toUtf8(UpperCase(fromUtf8(typ.substr(typ.find('-') + 1))));
        EXPECT_TRUE(imageSize(str(eq, p + "buyimg")).ok()) << p << "buyimg: the shop loads every entry";
        // Obstacles need only their shop picture from this catalogue. Their own pictures were
        // checked above as "img1" of the agility entries.
        if (obstacles.count(kind)) continue;
        EXPECT_TRUE(imageSize(str(eq, p + "img")).ok()) << p << "img";
    }
    for (const char* t : {"kuchnia-lodowka", "lazienka-wanna", "lazienka-szafka", "lazienka-dywan", "sypialnia-koszyk",
                          "salon-szafka", "ogrod-rampa2", "ogrod-poprzeczka1", "ogrod-obrecz", "ogrod-tunel"})
        EXPECT_TRUE(types.count(t)) << "no equipment of type " << t;
    for (const char* id : {"WANNA", "DYWANIK", "KOSZYK"}) EXPECT_TRUE(ids.count(id)) << id;
    // Only the presence of these numbers is checked, not which piece carries which.
    for (int nr : {8, 9, 10, 11}) EXPECT_TRUE(numbers.count(nr)) << "no equipment number " << nr;
    for (int i = 1; i <= num(lok, "lokacje::ilosc"); ++i) {
        std::string p = "lokacje::lokacja" + std::to_string(i) + "::";
        for (int j = 1; j <= num(lok, p + "equip"); ++j) {
            // Rooms refer to equipment by id, and both sides are raised to upper case before they
            // are compared.
            std::string e = toUtf8(UpperCase(fromUtf8(str(lok, p + "eq" + std::to_string(j)))));
            EXPECT_TRUE(ids.count(e)) << str(lok, p + "id") << " places unknown equipment " << e;
        }
    }

    // Keyed by the id stored in the entry, not by the entry's position, since the track asks for
    // tiles by id.
    std::map<int, TImageSize> tiles;
    for (int i = 1; i <= num(tla, "elementy::i"); ++i) {
        std::string p = "elementy::el" + std::to_string(i) + "::";
        tiles[num(tla, p + "id")] = imageSize(str(tla, p + "img"));
    }
    // Stops the test if either tile is absent, because tiles[7] below would otherwise add an empty
    // entry of size 0x0.
    ASSERT_TRUE(tiles.count(7) && tiles.count(3)) << "the practice track needs tiles 7 and 3";
    EXPECT_GE(tiles[7].w, 300);
    std::set<std::string> kinds;
    // Starts as 0x0 and is replaced only by the entry with id 5, so a catalogue without that entry
    // fails the width check of 200.
    TImageSize contestTile;
    for (int i = 1; i <= num(tlaAg, "obiektyAgility::ilosc"); ++i) {
        std::string p = "obiektyAgility::oa" + std::to_string(i) + "::";
        kinds.insert(str(tlaAg, p + "typ"));
        if (num(tlaAg, p + "id") == 5) contestTile = imageSize(str(tlaAg, p + "img"));
    }
    EXPECT_GE(contestTile.w, 200) << "contest ground tile 5";
    // Other values of "typ" are allowed, but at least one entry of each of these two must exist.
    EXPECT_TRUE(kinds.count("drzewko") && kinds.count("chmurka"));
}

TEST_F(ContentFolder, PicturesHaveTheSizesTheScreensFix) {
    // Window frames: pieces of one style must fit together.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("frame style " + std::to_string(n));
        // Builds the path from piece and style, so "lg" in style 3 is "gfx/gui/window/lg3.png".
        // Every comparison below stays within one style; sizes may differ between styles.
        auto sz = [&](const char* piece) { return imageSize("gfx/gui/window/" + std::string(piece) + std::to_string(n) + ".png"); };
        // The checks follow a grid of three by three: pieces in one column share a width and
        // pieces in one row share a height. If one differed, the frame would show gaps or steps
        // where pieces meet.
        EXPECT_TRUE(sz("lg").w == sz("l").w && sz("l").w == sz("ld").w);
        EXPECT_TRUE(sz("pg").w == sz("p").w && sz("p").w == sz("pd").w);
        EXPECT_TRUE(sz("lg").h == sz("g").h && sz("g").h == sz("pg").h);
        EXPECT_TRUE(sz("ld").h == sz("d").h && sz("d").h == sz("pd").h);
        EXPECT_EQ(sz("g").w, sz("d").w);
        EXPECT_EQ(sz("l").h, sz("p").h);
        // The middle piece takes its width from "g" and its height from "l", so the sides and the
        // filling can be repeated together.
        EXPECT_TRUE(sz("s").w == sz("g").w && sz("s").h == sz("l").h);
        // The upper and lower pieces must fit a frame of 50 without overlapping: heights of 25 and
        // 25 just pass, 26 and 25 do not.
        EXPECT_LE(sz("lg").h + sz("ld").h, 50) << "the smallest frames are 50 high";
    }
    struct Fixed { const char* path; int w, h; };  // 0: any
    const Fixed fixed[] = {
        {"gfx/gui/loading/img.jpg", 800, 600}, {"gfx/gui/mainmenu/back.jpg", 800, 600},
        {"gfx/back-autorzy.png", 800, 600}, {"gfx/elementy/spanie.png", 232, 72},
        {"gfx/gui/zakupy/back.jpg", 800, 600}, {"gfx/gui/kapiel/main.jpg", 800, 600},
        {"gfx/gui/kapiel/main1.jpg", 800, 600}, {"gfx/lokacje/dywanik.jpg", 800, 600},
        {"gfx/lokacje/spanie.jpg", 800, 600}, {"gfx/lokacje/spanie1.jpg", 800, 600},
        {"gfx/lokacje/spanie2.jpg", 800, 600}, {"gfx/gui/uczenie/trawa-nowa.jpg", 800, 600},
        {"gfx/gui/mainmenu/pies.png", 800, 600}, {"gfx/gui/mainMenu/nowaGra.png", 800, 600},
        {"gfx/gui/galeria/tlo_album.png", 800, 600}, {"gfx/gui/puzzle/laka.jpg", 800, 600},
        {"gfx/gui/trofea/back.jpg", 800, 600}, {"gfx/lokacje/podium.jpg", 800, 600},
        {"gfx/konkursy/pieknosci/_back.jpg", 800, 600}, {"gfx/konkursy/posluszenstwa/back.png", 800, 600},
        {"gfx/gui/lokacje/tlo.png", 800, 600},
    };
    // Uses EXPECT, so one run lists every picture of the wrong size together with the size it has.
    for (const Fixed& f : fixed) {
        TImageSize s = imageSize(f.path);
        EXPECT_TRUE(s.w == f.w && s.h == f.h) << f.path << " is " << s.w << "x" << s.h;
    }
    // Progress dots sit 20 apart, volume dots 23 apart.
    for (const char* dot : {"gfx/gui/loading/kropa.png", "gfx/gui/loading/kropa-empty.png"})
        EXPECT_LT(imageSize(dot).w, 20) << dot;
    // With a spacing of 23, a width of 22 leaves one pixel between neighbours.
    for (const char* dot : {"gfx/gui/opcje/kropa.png", "gfx/gui/opcje/kropa-empty.png"})
        EXPECT_LE(imageSize(dot).w, 22) << dot;
    // Both item grids are laid out from the tile's size.
    TImageSize tile = imageSize("gfx/gui/panelPrzedmiotow/panelik.png");
    // The two limits differ: a tile may be 100 wide but only 95 high.
    EXPECT_TRUE(tile.w <= 100 && tile.h <= 95) << tile.w << "x" << tile.h;
    // Falling things of the beauty contest are hit by their picture's box.
    for (int n = 1; n <= 10; ++n) {
        // The pictures are numbered 1 to 10, and each must exist, as a missing one counts as 0
        // wide and fails the lower bound. Only the width is limited, to between 40 and 70; the
        // height is free.
        TImageSize s = imageSize("gfx/konkursy/pieknosci/" + std::to_string(n) + ".png");
        EXPECT_TRUE(s.w >= 40 && s.w <= 70) << n;
    }
}

}  // namespace
