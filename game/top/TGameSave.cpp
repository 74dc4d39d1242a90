/*
 * Turns the game in play into the text of save.dat and writes it into the dog's own folder.
 * saveGame prepares the folders, has TGameSave::text join the sections, writes the result and then
 * lists the dog in the index. Besides the game passed in, the sections read shared state: the
 * money, the clock, the locations' equipment and the film hook, so these must still belong to that
 * game when it is saved. Most lists are a count "i" followed by keys numbered from 1, and a null
 * entry keeps its number with blank values. Key names and the order of values on a line must match
 * what TGameLoad.cpp reads.
 */
#include "game/top/TGameSave.h"

#include <initializer_list>

#include "game/care/TChoroba.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogAnimation.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TNauka.h"
#include "game/dog/TStuff.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TMainGame.h"
#include "platform/Files.h"

namespace {

// The result ends its own line, so pieces are joined with plain +=, and an empty text at depth 0
// gives a blank line.
UString line(int depth, UStringView text) { return UString(size_t(depth), u'\t') + UString(text) + u"\n"; }

// A line appended in place: the lists that grow with play (the calendar's
// days) are written without a string made and copied for every line.
void addLine(UString& out, int depth, std::initializer_list<UStringView> parts) {
    out.append(size_t(depth), u'\t');
    for (UStringView part : parts) out.append(part);
    out.push_back(u'\n');
}

UString quoted(UStringView text) { return u"\"" + UString(text) + u"\""; }

UString floats(std::initializer_list<float> values) {
    UString out;
    for (float v : values) out += (out.empty() ? u"" : u", ") + FloatToText(v);
    return out;
}

// The separator goes before each value but the first, so {2, 0, 1} becomes "2, 0, 1"; the reader
// then picks the values by index.
UString ints(std::initializer_list<int> values) {
    UString out;
    for (int v : values) out += (out.empty() ? u"" : u", ") + IntToText(v);
    return out;
}

UString numbered(UStringView key, size_t k) { return UString(key) + IntToText(long(k)); }

// The rasa key has to be there even for a dog without a breed object: openSave reports a file that
// lacks it as damaged.
UString standardGroup(const TDog& dog, UStringView locationId) {
    UString out = line(2, u"standard {");
    out += line(3, u"name = " + quoted(dog.name));
    out += line(3, u"rasa = " + quoted(dog.rase ? dog.rase->id : UString()));
    out += line(3, u"lokacja = " + quoted(locationId));
    out += line(2, u"}");
    out += line(0, u"");
    return out;
}

UString modelGroup(const TDog& dog) {
    // A dog without a model is written with a fresh model's values, so the group keeps all its
    // keys.
    const TDogModel blank;
    const TDogModel& m = dog.model ? *dog.model : blank;
    UString out = line(2, u"model {");
    out += line(3, u"pozycja = " + floats({m.x, m.y, m.z}));
    out += line(3, u"docelowa = " + floats({m.dx, m.dy, m.dz}));
    // The current rotation must come before the target one under the same key, since the reader
    // takes the first line as the way the dog faces.
    out += line(3, u"rotacja = " + floats({m.xr, m.yr, m.zr}));
    out += line(3, u"rotacja = " + floats({m.dxr, m.dyr, m.dzr}));
    const UString anim = m.aktAnim ? m.aktAnim->id : UString(u"null");
    out += line(3, u"animacja = " + quoted(FloatToText(m.AnimTime)) + u", " + quoted(anim));
    out += line(3, u"scale = " + FloatToText(m.scale));
    out += line(2, u"}");
    out += line(0, u"");
    return out;
}

UString tricksGroup(const TDog& dog) {
    UString out = line(2, u"sztuczki {");
    out += line(3, u"nauka {");
    out += line(4, u"i = " + IntToText(long(dog.listaNauki.size())));
    for (size_t k = 0; k < dog.listaNauki.size(); ++k) {
        // A trick being learned: its level and the trick's id.
        std::pair<float, UString> entry{0.f, UString()};
        if (const TNauka* n = dog.listaNauki[k].get()) entry = {n->poziom, n->trick ? n->trick->id : UString()};
        // The level is value 0 and the trick's id value 1, the indexes the reader uses.
        out += line(4, numbered(u"nauka", k + 1) + u" = " + quoted(FloatToText(entry.first)) + u", " +
                           quoted(entry.second));
    }
    out += line(4, u"}");
    out += line(3, u"znane {");
    out += line(4, u"i = " + IntToText(long(dog.znaneSztuczki.size())));
    for (size_t k = 0; k < dog.znaneSztuczki.size(); ++k) {
        const auto& trick = dog.znaneSztuczki[k];
        out += line(4, numbered(u"sztuczka", k + 1) + u" = " + quoted(trick ? trick->id : UString()));
    }
    out += line(4, u"}");
    out += line(2, u"}");
    return out;
}

// values must hold at least count floats. Keys count from 1 while the array counts from 0, so
// values[0] is written as "potrzeba1" and the reader subtracts the 1 again.
UString valuesGroup(UStringView group, UStringView key, const float* values, int count) {
    UString out = line(2, UString(group) + u" {");
    for (int k = 0; k < count; ++k) out += line(3, numbered(key, size_t(k + 1)) + u" = " + FloatToText(values[k]));
    out += line(2, u"}");
    return out;
}

UString diseasesGroup(const TDog& dog) {
    UString out = line(2, u"Choroby {");
    out += line(3, u"i = " + IntToText(long(dog.choroby.size())));
    for (size_t k = 0; k < dog.choroby.size(); ++k) {
        const auto& disease = dog.choroby[k];
        out += line(3, numbered(u"choroba", k + 1) + u" = " + quoted(disease ? disease->id : UString()));
    }
    out += line(2, u"}");
    return out;
}

UString specialGroup(const TDog& dog) {
    UString out = line(2, u"specjalne {");
    out += line(3, u"niezadowolenie = " + FloatToText(dog.niezadowolenie));
    out += line(3, u"wyspanie = " + FloatToText(dog.wyspanie));
    out += line(3, u"zaniedbanie = " + FloatToText(dog.zaniedbanie));
    out += line(3, u"przetrenowanie = " + FloatToText(dog.przetrenowanie));
    out += line(3, u"glasknie = " + FloatToText(dog.glaskanie));  // the key's spelling is the file's
    out += line(3, u"wytrenowanie = " + FloatToText(dog.wytrenowanie));
    out += line(0, u"");
    out += line(3, u"ostatnieBadanie = " + IntToText(dog.ostatnieBadanie));
    out += line(3, u"ostatnieSzczepienie = " + IntToText(dog.ostatnieSzczepienie));
    out += line(2, u"}");
    return out;
}

}  // namespace

// The location is passed in because the game holds it, not the dog, although it is stored in the
// dog's "standard" group.
UString TDogSave::section(const TDog& dog, UStringView locationId) {
    UString out = line(1, u"dog {");
    out += standardGroup(dog, locationId);
    out += modelGroup(dog);
    out += tricksGroup(dog);
    out += valuesGroup(u"potrzeby", u"potrzeba", dog.potrzeba, TDog::kNeeds);
    out += valuesGroup(u"cechy", u"cecha", dog.cecha, TDog::kTraits);
    out += valuesGroup(u"wrodzoneCechy", u"cecha", dog.wrodzonaCecha, TDog::kTraits);
    out += diseasesGroup(dog);
    out += specialGroup(dog);
    out += line(1, u"}");
    return out;
}

UString TGameSave::gameSection(const TGame& game) {
    UString out = line(2, u"game {");
    // Money is kept in the shared cash manager rather than in the game; without a manager 0 is
    // saved.
    out += line(3, u"kasa = " + IntToText(gCashManager ? gCashManager->kasa : 0));
    out += line(3, u"prices = " + IntToText(game.Prices));
    out += line(3, u"poziom = " + ints({game.poziomKonkursu[0], game.poziomKonkursu[1], game.poziomKonkursu[2]}));
    out += line(2, u"}");
    out += line(0, u"");
    return out;
}

UString TGameSave::locationStuffSection() {
    UString out = line(1, u"locationStuff {");
    for (const TLokacjaPtr& location : gListaLokacji) {
        if (!location) continue;
        UString ids;
        // The ids share one quoted value with single spaces between them, and the reader splits it
        // at spaces, so an id must not contain one. A location without equipment still gets its
        // line.
        for (const UString& id : location->wyposarzenie) ids += (ids.empty() ? u"" : u" ") + id;
        out += line(2, location->id + u" = " + quoted(ids));
    }
    out += line(1, u"}");
    return out;
}

// No count is written: the reader walks the slots that createAgility makes and looks up t1, t2 and
// so on. A free slot is stored as "(EMPTY)", which the reader passes over without reporting an
// unknown id.
UString TGameSave::trackSection(const TGame& game) {
    UString out = line(1, u"track {");
    for (size_t k = 0; k < game.agility.size(); ++k) {
        const auto& slot = game.agility[k];
        const UString id = slot && slot->agilityO ? slot->agilityO->id : UString(u"(EMPTY)");
        out += line(2, numbered(u"t", k + 1) + u" = " + quoted(id));
    }
    out += line(1, u"}");
    return out;
}

UString TGameSave::stuffSection(const TGame& game) {
    UString out = line(1, u"stuff {");
    out += line(2, u"i = " + IntToText(long(game.stuff.size())));
    for (size_t k = 0; k < game.stuff.size(); ++k) {
        const auto& item = game.stuff[k];
        // The reader splits this text at spaces and needs at least three words to rebuild the
        // item, so a null item's blank text is skipped on loading.
        out += line(0, numbered(u"item", k + 1) + u" = " + quoted(item ? item->save() : UString()));
    }
    out += line(1, u"}");
    return out;
}

namespace {

// Code units of a number as IntToText writes it.
size_t digits(long long value) {
    // The count starts at 2 for a negative number to include its sign: -45 starts at 2, one
    // division adds 1, and the result is 3. Negating in unsigned arithmetic keeps the lowest value
    // from overflowing.
    size_t n = value < 0 ? 2 : 1;
    for (unsigned long long v = value < 0 ? 0ull - (unsigned long long)value : (unsigned long long)value; v >= 10;
         v /= 10)
        ++n;
    return n;
}

// The calendar's exact length, so its text is built in one buffer that
// never moves as it grows.
size_t calendarLength(const TGame& game) {
    // "\t\tkalendarz {\n", the count's line and the closing "\t\t}\n\n".
    size_t length = 14 + 8 + digits(long(game.dni.size())) + 5;
    const TDzienKalendarza blank;
    for (size_t k = 0; k < game.dni.size(); ++k) {
        const TDzienKalendarza& day = game.dni[k] ? *game.dni[k] : blank;
        // The day's five lines without their variable parts.
        length += 50 + digits(long(k + 1)) + day.txt.size() + digits(day.nr) + digits(long(day.zdjecia.size()));
        // Each photo adds a comma, a space and its number. One day with the text "abc", nr 7 and
        // photo 12 takes 50 + 1 + 3 + 1 + 1 + 4 = 60 units, and the whole calendar 28 + 60 = 88.
        for (const TFotoPtr& foto : day.zdjecia) length += 2 + digits(foto ? foto->n : 0);
    }
    return length;
}

// Any change to the fixed text here must be repeated in the sums of calendarLength. A mismatch
// would not spoil the output, only make the buffer too large or let it move.
void addCalendar(UString& out, const TGame& game) {
    out.append(2, u'\t').append(u"kalendarz {\n");
    // The views passed to addLine may point into temporary strings, because these live until the
    // call has ended.
    addLine(out, 3, {u"i = ", IntToText(long(game.dni.size()))});
    const TDzienKalendarza blank;
    for (size_t k = 0; k < game.dni.size(); ++k) {
        const TDzienKalendarza& day = game.dni[k] ? *game.dni[k] : blank;
        addLine(out, 3, {u"day", IntToText(long(k + 1)), u" {"});
        addLine(out, 4, {u"txt = \"", day.txt, u"\""});
        addLine(out, 4, {u"nr = ", IntToText(day.nr)});
        // This line is built by hand as its number of parts varies: photos 3 and 8 give "fotki =
        // 2, 3, 8", and a day without photos gives "fotki = 0".
        out.append(4, u'\t');
        out.append(u"fotki = ").append(IntToText(long(day.zdjecia.size())));
        for (const TFotoPtr& foto : day.zdjecia) out.append(u", ").append(IntToText(foto ? foto->n : 0));
        out.push_back(u'\n');
        addLine(out, 3, {u"}"});
    }
    out.append(2, u'\t').append(u"}\n\n");
}

}  // namespace

UString TGameSave::calendarSection(const TGame& game) {
    UString out;
    out.reserve(calendarLength(game));
    addCalendar(out, game);
    return out;
}

int TGameSave::film() {
    // The film count is asked for through a hook, the counterpart of the setFilm hook used on
    // loading; with no hook set it is 0.
    return TMainGame::hooks.filmCount ? TMainGame::hooks.filmCount() : 0;
}

UString TGameSave::photoSection(const TGame& game) {
    UString out = line(1, u"Fotos { ");
    // The count stands for the whole list: the reader makes photos 1 to i and derives each file's
    // path from its number.
    out += line(2, u"i = " + IntToText(long(game.wszystkieFoty.size())));
    out += line(2, u"aparat = " + IntToText(film()));
    out += line(1, u"} ");
    return out;
}

UString TGameSave::trophySection(const TGame& game) {
    UString out = line(1, u"trofea {");
    out += line(2, u"i = " + IntToText(long(game.trofea.size())));
    for (size_t k = 0; k < game.trofea.size(); ++k) {
        // A won trophy: its catalogue id and level.
        std::pair<UString, int> entry{UString(), 0};
        // A null trophy, or one without its catalogue entry, is written with a blank id so that
        // the later numbers still agree with the count.
        if (const TTrofeum* t = game.trofea[k].get()) entry = {t->_td ? t->_td->id : UString(), t->poziom};
        out += line(2, numbered(u"trofeum", k + 1) + u" = " + quoted(entry.first) + u", " +
                           quoted(IntToText(entry.second)));
    }
    out += line(1, u"}");
    return out;
}

// The game must have a dog, which is dereferenced unchecked; saveGame asks isPlayable first.
UString TGameSave::text(const TGame& game) {
    // Room for the calendar, the part that grows with play, so the whole
    // text is not moved as it grows.
    UString out;
    out.reserve(4096 + calendarLength(game));
    out += line(0, u"save {");
    out += TDogSave::section(*game.dog, game.lokacja ? UStringView(game.lokacja->id) : UStringView());
    // Without a clock, a newly made one supplies the time section, so the section is still
    // written.
    out += gGameTime ? gGameTime->save() : TGameTime().save();
    out += gameSection(game);
    out += locationStuffSection();
    out += trackSection(game);
    out += stuffSection(game);
    addCalendar(out, game);
    out += photoSection(game);
    out += trophySection(game);
    out += line(0, u"}");
    out += line(0, u" ");
    return out;
}

bool saveGame(TGame& game) {
    // Having nothing to save counts as success, so false always means that a step failed.
    if (!game.isPlayable()) return true;
    const UString& name = game.dog->name;
    const UString folder = TGame::dogFolder(name);
    const UString saves = gUserFolder + u"/saves";
    // The saves folder is made at start-up, but it may have gone since.
    if (FileKind(saves) != 2 && !MakeDirectory(saves)) return false;
    // This is asked before rememberDog adds the name to the index, because afterwards a new dog
    // would look like a known one. A new dog's steps are reported in order between beginNewDog and
    // endNewDog, and an early return leaves that sequence open at the last step reached.
    const bool isNew = !TGame::_onList(TDogFile(name, folder));
    if (isNew && !TGame::beginNewDog(name)) return false;
    // This runs for a listed dog too, so a folder that has vanished since the last save is made
    // again.
    if (!MakeDirectory(folder)) return false;
    if (isNew) TGame::newDogStep(TGame::NewDogStep::FolderMade);
    const UString body = TGameSave::text(game);
    if (!WriteTextFile(folder + u"/save.dat", body)) return false;
    if (isNew) TGame::newDogStep(TGame::NewDogStep::SaveWritten);
    // The game takes its folder only once the save is written, so a failure before this point
    // leaves the old url in place.
    game.url = folder;
    // Only a dog whose save exists joins the index.
    if (!TGame::rememberDog(name)) return false;
    if (isNew) TGame::newDogStep(TGame::NewDogStep::Listed);
    if (isNew) TGame::endNewDog(name);
    return true;
}
