// Reading declaration files: tokens, grouping, triples, kinds, defaults and
// every fatal fault with its text.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "GuiTestSupport.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TText.h"
#include "toolkit/gui/TVexAnimation.h"
#include "toolkit/gui/TVexFont.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// Joins tokens with bars and puts each declaration in square brackets, so that a wrong split or a
// blank inside a token shows up in one compared string.
std::string joinDeclarations(const std::vector<std::vector<UString>>& decls) {
    std::string out;
    for (const auto& d : decls) {
        out += "[";
        for (size_t i = 0; i < d.size(); ++i) out += (i ? "|" : "") + toUtf8(d[i]);
        out += "]";
    }
    return out;
}

// The opening brace stays in the list as the third token, while the brace that closes the
// declaration is dropped. Braces are counted, so in the case with quoted braces the inner pair is
// kept and only the last one ends the declaration.
TEST(GuiTokens, GroupsDeclarationsTheWayTheContentIsWritten) {
    struct Case {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        // Quotes protect blanks and are dropped; CR of CRLF goes with Trim.
        {u"BUTTON ok {\r\n POSITION = \"120 455\"\r\n}\r\n", "[BUTTON|ok|{|POSITION|=|120 455]"},
        // Tabs separate; two declarations.
        {u"TEXT a\t{\tTXT = x }\nANIM b { }", "[TEXT|a|{|TXT|=|x][ANIM|b|{]"},
        // Tokens after the last closed declaration form one more.
        {u"FONT f { SIZE = 3 } BUTTON tail", "[FONT|f|{|SIZE|=|3][BUTTON|tail]"},
        // A brace is structure even when quoted; inner pairs stay in the list.
        {u"TEXT t { TXT = \"{\" X = \"}\" }", "[TEXT|t|{|TXT|=|{|X|=|}]"},
        // An empty quoted value vanishes, which shifts the triples.
        {u"TEXT t { TXT = \"\" }", "[TEXT|t|{|TXT|=]"},
        {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinDeclarations(TGui::stworzListyTokenow(c.text)), c.expected)
            << toUtf8(c.text);
}

// Settings are read in threes: name, equals sign, value. In "TXT = Nowa gra VISIBLE = TRUE" the
// unquoted blank makes "gra" the next name, and VISIBLE then stands where the equals sign belongs,
// so the message names it. Where the tokens run out instead, the quoted part is empty. Button
// frames count from 1, so "NORMAL 0 1" is refused, and the schema with A to I, NORMAL and K fails
// at its eleventh animation.
TEST(GuiFatal, EveryFaultNamesItsReason) {
    struct Case {
        const char16_t* text;
        const char* reason;
    } cases[] = {
        {u"BUTTON b { TXT = Nowa gra VISIBLE = TRUE }", "Nieprawidlowy wpis :VISIBLE"},
        {u"BUTTON b { TYP }", "Nieprawidlowy wpis :"},
        {u"BUTTON b { TYP = }", "Nieprawidlowy wpis :"},
        {u"TEXT t { TXT = \"\" }", "Nieprawidlowy wpis :"},
        {u"FONT f { SIZE = 20 }", "Nie podano scierzki do czcionki."},
        {u"FONT f { URL = fonts/none.ttf }", "Nie moge znalezc czcionki : fonts/none.ttf"},
        {u"TEXT t { FONT = nosuch }", "Nie znaleziono czcionki : nosuch"},
        {u"BUTTON b { TYP = TEXT_BUTTON FONT = nosuch }", "Nie znaleziono czcionki : nosuch"},
        {u"BUTTON b { TYP = ANIM_BUTTON }", "Nieprawidlowy schemat :"},
        {u"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"OVER 1\" }",
         "Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:OVER 1"},
        // NORMAL with a blank before its time: the bracketed name keeps the blank.
        {u"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"[NORMAL (300)] 1\" }",
         "Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:[NORMAL (300)] 1"},
        {u"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"NORMAL 0 1\" }",
         "Nieprawidlowy schemat :NORMAL 0 1"},
        {u"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"1 NORMAL 2\" }",
         "Nieprawidlowy schemat :1 NORMAL 2"},
        {u"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"NORMAL((1)) 1\" }",
         "BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :NORMAL((1))"},
        {u"BUTTON b { TYP = ANIM_BUTTON SCHEMAT = \"A 1 B 1 C 1 D 1 E 1 F 1 G 1 H 1 I 1 "
         u"NORMAL 1 K 1\" }",
         "Nie mozna dodac wiecej niz 10 animacji!"},
        {u"ANIM a { SCHEMAT = \"NORMAL 1\" }", "Nieprawidlowa definicja schematu : NORMAL 1"},
        {u"ANIM a { }", "Nieprawidlowa definicja schematu : "},
        {u"ANIM a { SCHEMAT = \"[OVER] 1\" }", "Schemat :[OVER] 1 - nie uwzglednil animacji NORMAL!"},
        {u"ANIM a { SCHEMAT = \"[NORMAL] 1 ] 2\" }",
         "BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :[NORMAL] 1 ] 2"},
        // The file's own bytes are quoted short and printable.
        {u"BUTTON b { TXT \u0001\u007f\u00e9\u0142x", "Nieprawidlowy wpis :????x"},
    };
    // fatalReason hands back the message of the fatal error, so the whole table runs in one
    // process. The texts must match in full.
    for (const Case& c : cases)
        EXPECT_EQ(fatalReason([&] { loadGuiFromText(c.text); }), c.reason) << toUtf8(c.text);
    // The declaration is never closed, but its tokens are still read. The long word is cut to its
    // first 100 characters, followed by three dots.
    EXPECT_EQ(fatalReason([] { loadGuiFromText(u"BUTTON b { TXT " + UString(200, u'z')); }),
              "Nieprawidlowy wpis :" + std::string(100, 'z') + "...");

    EXPECT_EQ(fatalReason([] { loadGui(u"data/none.gui"); }), "Plik : data/none.gui nie istenieje!");
    // Playing a name that the schema lacks is fatal as well, with a different message for buttons
    // than for animations.
    EXPECT_EQ(fatalReason([] {
                  createAnimButton(u"b", u"", 0, 0, u"NORMAL 1", 0, 1, 1)->playAnim(u"OVER");
              }),
              "Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :OVER");
    EXPECT_EQ(fatalReason([] {
                  createGuiAnimation(u"a", u"", 0, 0, u"[NORMAL] 1", 1, 1)->playAnim(u"OVER");
              }),
              "Animacja ktora chcesz wyswietlic, nie istnieje!");
}

// The real path prints on standard output and ends the program with status 1.
TEST(GuiFatalDeathTest, PrintsTheErrorLineAndExitsWithOne) {
    // In this style the child process starts the test program anew and runs this test again up to
    // the exit statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Here "gra" is left over as a name with nothing behind it, so the message ends after the
    // colon.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            loadGuiFromText(u"BUTTON ok { TXT = Nowa gra }");
        },
        ::testing::ExitedWithCode(1), " >> BLAD! << : Nieprawidlowy wpis :\n");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            loadGui(u"/no/such.gui");
        },
        ::testing::ExitedWithCode(1), " >> BLAD! << : Plik : /no/such.gui nie istenieje!");
}

// A damaged file is named after a short, printable excerpt of its bytes;
// a screen that needs a widget before any click asks for it at once.
TEST(GuiFatalDeathTest, ADamagedFileIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The test starts again in the child, so the path has to be the same on both runs; the file is
    // simply written a second time.
    const std::string random = ::testing::TempDir() + "random.gui";
    // The blanks split these bytes into five words. The fifth stands where an equals sign is
    // expected and is the one quoted: 302 characters, of which 100 appear as question marks before
    // the dots.
    std::ofstream(random, std::ios::binary) << "\x89\xfe \xfezq \xa0\xff \xff\x80 \x81\x82" << std::string(300, '\x90');
    EXPECT_EXIT(
        {
            dup2(2, 1);
            loadGui(fromUtf8(random));
        },
        ::testing::ExitedWithCode(1),
        " >> BLAD! << : Nieprawidlowy wpis :\\?{100}\\.\\.\\. \\(" + random + "\\)\n");
    // An empty file loads without a fault and gives a screen with no widgets. Only requireItem
    // ends the program, and its message has to name the file.
    const std::string empty = ::testing::TempDir() + "empty.gui";
    std::ofstream(empty, std::ios::binary) << "";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            loadGui(fromUtf8(empty))->requireItem(u"main");
        },
        ::testing::ExitedWithCode(1),
        " >> BLAD! << : " + empty + ": the screen needs the widget \"main\", which the file does not declare\n");
    // Reached only in the parent, after both children have ended, so the files exist as long as
    // they are needed.
    std::remove(random.c_str());
    std::remove(empty.c_str());
}

TEST(GuiKinds, KindsDefaultsAndLookUps) {
    const std::string txtPath = ::testing::TempDir() + "gui_kinds.txt";
    std::ofstream(txtPath) << "first\nsecond line\n";
    const UString text =
        u"button up { TYP = SIMPLE_BUTTON POSITION = \"5 6\" DESCRIPTION = [" + fromUtf8(txtPath) +
        u"|2] }\n"
        u"BUTTON dropped { TYP = simple_button }\n"
        u"BUTTON notyp { POSITION = \"1 2\" }\n"
        u"MENU ignored { X = 1 }\n"
        u"TEXT plain { TXT = \"Nowa gra\" }\n"
        u"TEXT shaped { POSITION = \"10 20 300\" RGB = \"-1 0 0\" ALIGN = center VISIBLE = no "
        u"ACTIVE = true TXT = a TXT = b }\n"
        u"TEXT short { POSITION = 7 ALIGN = sideways RGB = \"1 2\" }\n"
        u"BUTTON far { TYP = TEXT_BUTTON POSITION = \"-99999999999 77777777777777\" }\n"
        u"ANIM spin { POSITION = \"30 40\" SCHEMAT = \"[NORMAL] 0\" VISIBLE = FALSE }\n";
    const TGuiPtr gui = loadGuiFromText(text);

    // The six are up, plain, shaped, short, far and spin. The kind word may be in small letters,
    // as in "button up", but the TYP value must match exactly, so "simple_button" creates nothing,
    // and neither does a missing TYP or the unknown kind MENU.
    ASSERT_EQ(gui->_listaObiektow.size(), 6u);  // no widget without a known TYP
    // Look-ups ignore case, while the widget keeps its id as it was written.
    const auto up = gui->getItemAs<TButton>(u"UP");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->_id, u"up");
    EXPECT_EQ(up->opis, u"second line");
    EXPECT_EQ(up->dim.x, 5);
    EXPECT_EQ(up->dim.y, 6);
    EXPECT_FALSE(gui->getItem(u"dropped"));

    const auto plain = gui->getItemAs<TText>(u"plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->_txt, u"Nowa gra");
    // Without a third POSITION number the width is so large that the text does not wrap in
    // practice.
    EXPECT_EQ(plain->dim.w, 10000000);
    EXPECT_EQ(plain->_align, TEXT_LEFT);
    ASSERT_TRUE(plain->rgb);
    // The sum 765 is reached only if all three parts are 255, so the default colour is white.
    EXPECT_EQ(plain->rgb->r + plain->rgb->g + plain->rgb->b, 3 * 255);
    EXPECT_EQ(plain->_v + plain->_a, 2);

    const auto shaped = gui->getItemAs<TText>(u"shaped");
    EXPECT_EQ(shaped->_txt, u"b");  // the later value wins
    // The third number of POSITION is the width of the text.
    EXPECT_EQ(shaped->dim.w, 300);
    EXPECT_EQ(shaped->_align, TEXT_CENTER);
    // A first value of -1 leaves the colour unset, here as for buttons, but a text does not fall
    // back to white.
    EXPECT_FALSE(shaped->rgb);      // drawn black
    EXPECT_EQ(shaped->_v, 0);
    EXPECT_EQ(shaped->_a, 1);

    const auto shortOne = gui->getItemAs<TText>(u"short");
    EXPECT_EQ(shortOne->dim.x, 7);
    EXPECT_EQ(shortOne->dim.y, 0);  // missing numbers read as 0
    EXPECT_EQ(shortOne->_align, TEXT_LEFT);
    EXPECT_EQ(shortOne->rgb->b, 0);

    const auto far = gui->getItem(u"far");  // out-of-range numbers are held in range
    // Both numbers are too large for an int and are held at 100000000 in either direction, so
    // later sums on the box do not overflow.
    EXPECT_EQ(far->dim.x, -100000000);
    EXPECT_EQ(far->dim.y2, 100000000);

    // The schema "[NORMAL] 0" is accepted here, though a button refuses frame 0.
    const auto spin = gui->getItemAs<TVexAnimation>(u"spin");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->_class, GUI_ANIMATION);
    EXPECT_EQ(spin->dim.x, 30);
    EXPECT_EQ(spin->_v, 0);
    std::remove(txtPath.c_str());
}

TEST(GuiKinds, AFontIdRegisteredTwiceKeepsTheFirst) {
    const UString font = fromUtf8(kFont);
    // The ids differ only in case and count as the same font in look-ups, yet both declarations
    // are added to the list.
    loadGuiFromText(u"FONT twice { URL = " + font + u" SIZE = 30 }\n"
                    u"FONT TWICE { URL = " + font + u" SIZE = 10 }");
    const TVexFontPtr found = TVexFont::getByID(u"Twice");
    ASSERT_TRUE(found);
    int registered = 0;
    // The list is shared by the whole process and may hold fonts from other tests, so only entries
    // with this id are counted.
    for (const auto& f : TVexFont::listaFontow) registered += UpperCase(f->_id) == u"TWICE";
    EXPECT_EQ(registered, 2);
    // The two fonts were added last, which puts the first of them second from the end. That is the
    // one the look-up must return.
    EXPECT_EQ(found, TVexFont::listaFontow[TVexFont::listaFontow.size() - 2]);
    EXPECT_TRUE(found->_font);
}

}  // namespace
