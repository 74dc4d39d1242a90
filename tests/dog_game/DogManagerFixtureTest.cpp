// The breed manager on a small scratch catalogue: shared mesh files, missing
// meshes, textures and sound themes, truncated numbers, the look-ups, the
// model factory and the loading of a breed's look while a model shows it.
// Missing meshes load as cubes, so no window is needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/Commands.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TTexture.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/shell/TGame.h"
#include "game/shell/globalSnd.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Random.h"
#include "tests/dog_game/DogGameSupport.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Each field is text pasted as it stands into the catalogue. That is why the numbers are strings,
// so that "-90.7" reaches the parser with its fraction, and why textures is a ready block of
// indented lines with its own line ends.
struct Breed {
    std::string id, mesh, sound, textures, dodajnik, podium;
};

// Builds one rasa<n> group. The same n names the group and its text file, so it has to stay in
// step with the txt/rasy/r<n>.txt files and the ilosc count that writeCatalogues puts down.
std::string breedGroup(int n, const Breed& b) {
    std::string s = "\trasa" + std::to_string(n) + " {\n";
    s += "\t\tid = \"" + b.id + "\"\n";
    s += "\t\ttxt = \"txt/rasy/r" + std::to_string(n) + ".txt\"\n";
    // Both values are line numbers in the breed's text file: 2.9 is cut to 2 and picks the name, 1
    // picks the description.
    s += "\t\ttytul = 2.9\n\t\topis = 1\n";
    s += "\t\tmesh = \"" + b.mesh + "\"\n";
    s += "\t\tdodajnikKata = " + b.dodajnik + "\n";
    s += "\t\tscale = 0.75\n";
    s += b.textures;
    s += "\t\tsound = \"" + b.sound + "\"\n";
    s += "\t\tcienKapieliS = 2.5\n\t\tcienToruX = -4\n\t\tdodajnikCieniaZ = 7\n";
    s += "\t\tpozycja0 = 1\n\t\tpozycja1 = 2\n\t\tpozycja2 = 3.5\n";
    s += "\t\tpodiumAdd = " + b.podium + "\n";
    // Each trait is a pair, stored as cecha[trait][0] and [1]. The fractions are there to show
    // cutting rather than rounding: 10.9 must read as 10 and 99.99 as 99.
    s += "\t\tcechy {\n\t\t\tposluszenstwo = 10.9, 20.2\n\t\t\tinteligencja = 30, 40\n"
         "\t\t\tsprawnosc = 50, 60\n\t\t\twesolosc = 70, 80\n\t\t\tczujnosc = 90, 99.99\n\t\t}\n";
    return s + "\t}\n";
}

// The first group spells its last key "End" and the second "end", and the counts are called ilosc
// and i. Tidying them to match would drop what the animation checks rely on.
const char* const kAnimations =
    "animacje {\n\tilosc = 2\n"
    "\tanim1 {\n\t\tid = \"nic\"\n\t\tstart = 0\n\t\tEnd = 20\n\t\tspeed = 0.5\n\t}\n"
    "\tanim2 {\n\t\tid = \"chod\"\n\t\tstart = 21\n\t\tEnd = 40\n\t\tspeed = 1.25\n\t}\n"
    "}\n"
    "sztuczki {\n\ti = 1\n"
    "\tsztuczka1 {\n\t\tid = \"siad\"\n\t\tstart = 5\n\t\tend = 15\n\t\tspeed = 2\n\t}\n"
    "}\n";

// The tests work on process-wide state: the working and program folders, gDogManager, the sound
// themes and the engine's entity and texture lists. SetUp and TearDown bracket each test so that
// none of it leaks into the next.
class DogManagerFixture : public testing::Test {
protected:
    fs::path root;
    std::string oldCwd;
    // The same object as gDogManager, so what the free functions such as createDogModel return can
    // be compared with manager->dogs. It keeps the manager alive past TearDown's reset, until the
    // fixture itself is destroyed.
    TDogManagerPtr manager;
    // Filled by load(): boxes holds what went to stderr, out what went to stdout.
    std::string boxes, out;

    void SetUp() override {
        // Taken before the change of folder, since TearDown needs it to leave the scratch folder
        // again.
        oldCwd = CurrentDir();
        root = makeScratchFolder("dogs");
        SetProgramFolder(root.string());
        ChangeDir(root.string());
        globalSnd::reset();
        // The theme must be registered before load(), which matches the breeds' sound names
        // against the list: "maly" and "MALY" find it, "nieznany" does not.
        auto small = std::make_shared<TDogSoundTheme>();
        small->id = u"maly";
        globalSnd::dogSoundThemes.push_back(small);
        manager = gDogManager = std::make_shared<TDogManager>();
    }
    void TearDown() override {
        gDogManager.reset();
        globalSnd::reset();
        TGlobal::ClearWorld(1, 1, 1);
        SetProgramFolder(oldCwd);
        // The scratch folder is left before it is removed, so the process does not stay in a
        // deleted directory.
        ChangeDir(oldCwd);
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) const { writeFile(root / rel, text); }
    // Two breeds on one mesh file (named in two spellings), one on another;
    // no mesh file exists, the second breed's textures are missing and its
    // sound theme is unknown; the third has a coat.
    void writeCatalogues() {
        std::string rasy = "rasy {\n\tilosc = 3\n";
        rasy += breedGroup(1, {"KUNDEL", "gfx/psy/wspolny.b3d", "maly", "\t\ttekstury = 0\n",
                               "-90.7", "3"});
        // The path differs from the first breed's in letter case alone, so both must land in one
        // mesh set. The 45 and 9 are deliberately unlike the first breed's -90.7 and 3, to show
        // whose offsets win.
        rasy += breedGroup(2, {"Drugi", "GFX/Psy/Wspolny.b3d", "nieznany",
                               "\t\ttekstury = 2\n\t\ttex1 = \"gfx/psy/brak1.png\"\n"
                               "\t\ttex2 = \"gfx/psy/brak2.png\"\n",
                               "45", "9"});
        rasy += breedGroup(3, {"TRZECI", "gfx/psy/inny.b3d", "MALY",
                               "\t\ttekstury = 1\n\t\ttex1 = \"gfx/psy/trzeci.png\"\n", "0", "0"});
        write("data/rasy.dat", rasy + "}\n");
        write("data/animacje.dat", kAnimations);
        // The folder has to exist before the PNG is saved into it. It gets the coat and no .b3d
        // file, so the meshes stay missing.
        fs::create_directories(root / "gfx/psy");
        SavePixmapAsPng(TPixmap(4, 4), fromUtf8((root / "gfx/psy/trzeci.png").string()));
        for (int n = 1; n <= 3; ++n)
            write("txt/rasy/r" + std::to_string(n) + ".txt",
                  "Opis rasy " + std::to_string(n) + "\nRasa " + std::to_string(n) + "\n");
    }
    // The two captures nest because they are for different streams. Google Test allows one capture
    // per stream at a time, so load() must not be called from code whose stdout or stderr is
    // already being captured.
    void load() {
        testing::internal::CaptureStdout();
        boxes = messageBoxesOf([&] { manager->loadDogsData(); });
        out = testing::internal::GetCapturedStdout();
    }
    // The search resumes one character after the start of a match, so overlapping matches count
    // too: "aa" occurs twice in "aaa".
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
        return n;
    }
};

TEST_F(DogManagerFixture, BreedsShareAMeshSetPerFileAndKeepTheFirstBreedsOffsets) {
    writeCatalogues();
    load();
    // An ASSERT, because the lines below index the list and would read past its end if a breed
    // were missing.
    ASSERT_EQ(manager->dogs.size(), 3u);
    ASSERT_EQ(manager->meshes.size(), 2u);
    TDogRasePtr a = manager->dogs[0], b = manager->dogs[1], c = manager->dogs[2];
    EXPECT_EQ(a->_dogMesh, b->_dogMesh);
    EXPECT_NE(a->_dogMesh, c->_dogMesh);
    EXPECT_EQ(a->_dogMesh->id, u"gfx/psy/wspolny.b3d");
    EXPECT_EQ(a->_dogMesh->dodajnikKata, -90) << "truncated, and the second breed's 45 ignored";
    EXPECT_FLOAT_EQ(a->_dogMesh->_podiumAdd, 3);

    // A missing mesh is named once per file, at start-up.
    EXPECT_EQ(count(boxes, "Nie ma mesha : gfx/psy/wspolny.b3d"), 1) << boxes;
    EXPECT_EQ(count(boxes, "Nie ma mesha : gfx/psy/inny.b3d"), 1) << boxes;
    // Two lines for the two breeds that name this file, against the single warning above.
    EXPECT_EQ(count(out, "Dm.id : gfx/psy/wspolny.b3d"), 2) << out;

    // Both animation groups, the trick one with its lower-case end key.
    ASSERT_EQ(a->_dogMesh->animations.size(), 2u);
    // Asked for in capitals, found as "chod": the look-up ignores case and the stored id keeps the
    // catalogue's spelling.
    TDogAnimationPtr chod = a->_dogMesh->getAnimByID(u"CHOD");
    ASSERT_NE(chod, nullptr);
    EXPECT_EQ(chod->id, u"chod");
    EXPECT_FLOAT_EQ(chod->startTime, 21);
    EXPECT_FLOAT_EQ(chod->endTime, 40);
    EXPECT_FLOAT_EQ(chod->speed, 1.25f);
    TDogAnimationPtr siad = c->_dogMesh->getSztuczkaAnimByID(u"Siad");
    ASSERT_NE(siad, nullptr);
    EXPECT_FLOAT_EQ(siad->endTime, 15);
    EXPECT_EQ(a->_dogMesh->getAnimByID(u"siad"), nullptr) << "the two sets stay apart";
}

TEST_F(DogManagerFixture, BreedRecordReadsTextsTraitsShadowsTexturesAndSounds) {
    writeCatalogues();
    load();
    ASSERT_EQ(manager->dogs.size(), 3u);
    const TDogRase& a = *manager->dogs[0];
    EXPECT_EQ(a.name, u"Rasa 1") << "title line 2.9 truncated to 2";
    EXPECT_EQ(a.opis, u"Opis rasy 1");
    EXPECT_EQ(a.id, u"KUNDEL");
    EXPECT_FLOAT_EQ(a.scale, 0.75f);
    EXPECT_EQ(a.cecha[0][0], 10);
    EXPECT_EQ(a.cecha[0][1], 20);
    EXPECT_EQ(a.cecha[4][1], 99);
    EXPECT_FLOAT_EQ(a._pos[2], 3.5f);
    EXPECT_FLOAT_EQ(a.cienKapieliS, 2.5f);
    EXPECT_FLOAT_EQ(a.cienToruX, -4);
    EXPECT_FLOAT_EQ(a.dodajnikCieniaZ, 7);
    // With tekstury = 0 the list is empty, and getTexture(0) has to answer null instead of
    // indexing it.
    EXPECT_TRUE(a.texturePaths.empty());
    EXPECT_EQ(a.getTexture(0), nullptr);
    EXPECT_EQ(a.soundTheme, globalSnd::dogSoundThemes[0]);
    EXPECT_EQ(manager->dogs[2]->soundTheme, globalSnd::dogSoundThemes[0]) << "ignoring case";

    TDogRase& b = *manager->dogs[1];
    EXPECT_EQ(b.texturePaths, (std::vector<UString>{u"", u""})) << "missing textures stay in the list";
    // The textures list is filled by hold(), not by loading the catalogue. It keeps two null
    // entries for the two missing files, so indices still match the catalogue's order; 2 and -1
    // are out of range and give null as well. release() pairs with the hold.
    b.hold();
    EXPECT_EQ(b.textures.size(), 2u);
    EXPECT_EQ(b.getTexture(1), nullptr);
    EXPECT_EQ(b.getTexture(2), nullptr);
    EXPECT_EQ(b.getTexture(-1), nullptr);
    b.release();
    // boxes was captured during load(), so missing textures are reported while the catalogue is
    // read, before anything holds the breed.
    EXPECT_NE(boxes.find("Can't find texture : gfx/psy/brak1.png"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("Can't find texture : gfx/psy/brak2.png"), std::string::npos);
    EXPECT_EQ(b.soundTheme, nullptr);
    EXPECT_NE(boxes.find("Pies : Rasa 2 nie ma schematu dźwięków!"), std::string::npos) << boxes;
    // One report for three breeds: the first and third both found the registered theme.
    EXPECT_EQ(count(boxes, "nie ma schematu"), 1);
}

TEST_F(DogManagerFixture, LookUpsByIdNumberAndChance) {
    writeCatalogues();
    load();
    EXPECT_EQ(manager->getRaseById(u"drugi"), manager->dogs[1]);
    EXPECT_EQ(manager->getRaseById(u"kundel"), manager->dogs[0]);
    TDogRasePtr none;
    // A failed look-up does two things, a message box and a null result, so callers have to check
    // the pointer.
    std::string shown = messageBoxesOf([&] { none = manager->getRaseById(u"PUDEL"); });
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(shown.find("Bad dog rase identifer! There is no dog rase : PUDEL"),
              std::string::npos)
        << shown;

    EXPECT_EQ(manager->getRaseByNr(0), manager->dogs[0]);
    EXPECT_EQ(manager->getRaseByNr(2), manager->dogs[2]);
    EXPECT_EQ(manager->getRaseByNr(3), nullptr);
    EXPECT_EQ(manager->getRaseByNr(-1), nullptr);

    // A fixed seed makes the draws repeatable. With three breeds and even odds, the chance that
    // 200 draws miss a given one is (2/3)^200, practically nil, so the set can be compared
    // exactly.
    SeedRandom(7);
    std::set<TDogRase*> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(manager->getRandomRase().get());
    EXPECT_EQ(drawn, (std::set<TDogRase*>{manager->dogs[0].get(), manager->dogs[1].get(),
                                           manager->dogs[2].get()}));
    EXPECT_EQ(TDogManager().getRandomRase(), nullptr) << "no breeds, no draw";

    // Drawing rivals: the breeds taken stay out (by id, ignoring case)
    // while any other is left.
    const struct {
        std::vector<UString> taken;
        std::set<TDogRase*> drawable;
    } rivals[] = {
        {{u"KUNDEL"}, {manager->dogs[1].get(), manager->dogs[2].get()}},
        {{u"kundel", u"Drugi"}, {manager->dogs[2].get()}},
        {{manager->dogs[0]->id, manager->dogs[1]->id, manager->dogs[2]->id},
         {manager->dogs[0].get(), manager->dogs[1].get(), manager->dogs[2].get()}},
    };
    // One breed taken leaves two to draw and two taken leave one. With all three taken the
    // exclusion gives way and any of the three may come, rather than null.
    for (const auto& r : rivals) {
        std::set<TDogRase*> got;
        for (int i = 0; i < 200; ++i) got.insert(manager->getRandomRase(r.taken).get());
        EXPECT_EQ(got, r.drawable) << r.taken.size() << " taken";
    }
}

TEST_F(DogManagerFixture, ModelFactoryMakesOwnCopiesAndPlacesThem) {
    writeCatalogues();
    load();
    TDogModelPtr m = createDogModel(u"kundel");
    ASSERT_NE(m, nullptr);
    const TDogRasePtr& rase = manager->dogs[0];
    EXPECT_EQ(m->_pomRase, rase);
    // The id comes from the breed's record, not from the "kundel" that was asked for.
    EXPECT_EQ(m->_pomId, u"KUNDEL");
    EXPECT_FLOAT_EQ(m->_pomScale, 0.75f);
    EXPECT_FLOAT_EQ(m->ms, 0.75f);
    EXPECT_FLOAT_EQ(m->_pos[1], 2);
    EXPECT_EQ(m->_dogMesh, rase->_dogMesh);
    ASSERT_NE(m->normal_mesh, nullptr);
    // Models get copies of both meshes, so placing, hiding or switching one does not touch the
    // breed's originals or another model.
    EXPECT_NE(m->normal_mesh, rase->mesh);
    EXPECT_NE(m->trick_mesh, rase->sztuczkiMesh);
    EXPECT_EQ(m->mesh, m->normal_mesh);
    EXPECT_FALSE(m->normal_mesh->Hidden());
    EXPECT_TRUE(m->trick_mesh->Hidden());
    EXPECT_EQ(m->getMeshName(), u"NORMAL MESH");
    EXPECT_TRUE(rase->mesh->Hidden()) << "the breed's own mesh stays hidden";

    // Switching makes the trick mesh the current one and hides the normal one. hideModel and
    // showModel then act on the current mesh, which is why the trick mesh is what reappears.
    m->setSztuczkiModel();
    EXPECT_EQ(m->getMeshName(), u"TRICK MESH");
    EXPECT_TRUE(m->normal_mesh->Hidden());
    m->hideModel();
    EXPECT_TRUE(m->trick_mesh->Hidden());
    m->showModel();
    EXPECT_FALSE(m->trick_mesh->Hidden());

    // Placing: breed scale times half times the factor, yaw plus the mesh's offset.
    m->setNormalModel();
    // A yaw of 100 plus the mesh set's offset of -90 gives 10. The scale is 2 * 0.5 * 0.75 = 0.75.
    m->x = 10, m->y = 20, m->z = 30, m->yr = 100;
    m->_updateModel(2);
    EXPECT_FLOAT_EQ(EntityX(m->mesh), 10);
    EXPECT_FLOAT_EQ(EntityZ(m->mesh), 30);
    EXPECT_NEAR(EntityYaw(m->mesh), 10, 1e-3);
    EXPECT_FLOAT_EQ(EntityScaleX(m->mesh), 2 * 0.5f * 0.75f);
    // setupModel overwrites the scale just placed with a plain 0.5. The breed's 0.75 is not in it,
    // or the result would be 0.375.
    m->setupModel();
    EXPECT_FLOAT_EQ(EntityScaleY(m->mesh), 0.5f);
    EXPECT_EQ(m->mesh->pick_mode, 2);

    // GAME is global, so the old one is kept and put back after the player checks.
    const auto oldGame = GAME;
    GAME = std::make_shared<TGame>();
    EXPECT_EQ(createPlayerDogModel(), nullptr) << "no dog in play";
    GAME->dog = std::make_shared<TDog>();
    GAME->dog->rase = manager->dogs[1];
    TDogModelPtr player = createPlayerDogModel();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->_pomRase, manager->dogs[1]);
    GAME = oldGame;

    TDogModelPtr unknown;
    std::string shown = messageBoxesOf([&] { unknown = createDogModel(u"york"); });
    EXPECT_EQ(unknown, nullptr);
    EXPECT_NE(shown.find("There is no dog rase : york"), std::string::npos);
}

// Nothing of a breed's look is loaded until a model shows it; breeds on one
// file share the loaded meshes, and the last model's freeMeshes frees them.
TEST_F(DogManagerFixture, ABreedIsLoadedWhileAModelShowsIt) {
    writeCatalogues();
    // Baselines taken before the load; the checks below count the difference, so entities that
    // already exist do not matter.
    const size_t entities = TEntity::entity_list.size();
    const size_t textures = TTexture::texture_list.size();
    load();
    EXPECT_EQ(TEntity::entity_list.size(), entities) << "the catalogue loads no mesh";
    EXPECT_EQ(count(out, "LOADING MESH... time = "), 0);
    for (const TDogRasePtr& r : manager->dogs) {
        EXPECT_EQ(r->mesh, nullptr);
        EXPECT_TRUE(r->textures.empty());
    }
    TDogRase &a = *manager->dogs[0], &b = *manager->dogs[1], &c = *manager->dogs[2];
    // Counts loads by the line printed for each. A normal mesh and its trick mesh come under one
    // line, so a first model gives 1 although four entities appear. The body runs with stdout
    // captured and must not capture it again.
    auto loads = [&](auto&& body) {
        testing::internal::CaptureStdout();
        body();
        return count(testing::internal::GetCapturedStdout(), "FULL MESH LOAD TIME : ");
    };

    TDogModelPtr c1, c2, a1, b1;
    EXPECT_EQ(loads([&] { c1 = createDogModel(u"trzeci"); }), 1);
    ASSERT_NE(c.mesh, nullptr) << "a missing mesh file loads as a cube";
    EXPECT_TRUE(c.mesh->Hidden() && c.sztuczkiMesh->Hidden());
    // The breed's pointers are those of its mesh set, not copies.
    EXPECT_EQ(c.sztuczkiMesh, c._dogMesh->mesh_sztuczki);
    EXPECT_EQ(TEntity::entity_list.size(), entities + 4) << "the breed's two and the model's two";
    ASSERT_NE(c.getTexture(0), nullptr);
    EXPECT_EQ(TTexture::texture_list.size(), textures + 1);
    // The model's copy shares the breed's texture, so the texture list grew by one and not by two.
    EXPECT_EQ(c1->normal_mesh->brush->tex[0].get(), c.getTexture(0));
    EXPECT_EQ(a.mesh, nullptr) << "only the breed shown";

    EXPECT_EQ(loads([&] { c2 = createDogModel(u"TRZECI"); }), 0) << "a second model copies the loaded one";
    // Four from the first model, plus the second model's own two copies.
    EXPECT_EQ(TEntity::entity_list.size(), entities + 6);
    c1->freeMeshes();
    EXPECT_NE(c.mesh, nullptr) << "still shown by the second";
    c2->freeMeshes();
    c2->freeMeshes();  // a second release does not count
    EXPECT_EQ(c.mesh, nullptr);
    EXPECT_TRUE(c.textures.empty());
    EXPECT_EQ(c._dogMesh->mesh, nullptr);
    EXPECT_EQ(TEntity::entity_list.size(), entities);
    EXPECT_EQ(TTexture::texture_list.size(), textures);

    // Two breeds of one file: one load, freed after both.
    EXPECT_EQ(loads([&] {
                  a1 = createDogModel(u"kundel");
                  b1 = createDogModel(u"drugi");
              }),
              1);
    EXPECT_EQ(b.mesh, a.mesh);
    // Holding works on two levels. The first breed loses its pointer as soon as its last model
    // goes, while the mesh set stays loaded for as long as another breed of the file is shown.
    a1->freeMeshes();
    EXPECT_EQ(a.mesh, nullptr);
    EXPECT_NE(b.mesh, nullptr) << "the shared file stays for the other breed";
    b1->freeMeshes();
    EXPECT_EQ(TEntity::entity_list.size(), entities);

    // Shown again, loaded again; also when the world was cleared under a hold.
    c.hold();
    EXPECT_NE(c.mesh, nullptr);
    TGlobal::ClearWorld(1, 1, 1);
    EXPECT_EQ(loads([&] { c1 = createDogModel(u"trzeci"); }), 1);
    ASSERT_NE(c1->normal_mesh, nullptr);
    // An absolute count this time, since ClearWorld emptied the list and the earlier baseline no
    // longer applies.
    EXPECT_EQ(TTexture::texture_list.size(), 1u) << "the coat uploaded again";
    EXPECT_EQ(c1->normal_mesh->brush->tex[0].get(), c.getTexture(0));
    // Two holds are open, the model's and the explicit one, and both must end before the lists are
    // empty.
    c1->freeMeshes();
    c.release();
    EXPECT_TRUE(TEntity::entity_list.empty());
    EXPECT_TRUE(TTexture::texture_list.empty());
}

// A model that only stands (the carousel's ring) draws its breed's loaded
// mesh itself, so the breed is not held twice; a breed of the same file, or
// the chosen breed's dog, finds the mesh gone and loads it again.
TEST_F(DogManagerFixture, AStandingModelDrawsItsBreedsOwnMesh) {
    writeCatalogues();
    const size_t entities = TEntity::entity_list.size();
    load();
    TDogRase &a = *manager->dogs[0], &c = *manager->dogs[2];
    const auto loads = [&](auto&& body) {
        testing::internal::CaptureStdout();
        body();
        return count(testing::internal::GetCapturedStdout(), "FULL MESH LOAD TIME : ");
    };
    TDogModelPtr ringC, ringA, ringB, chosen;
    EXPECT_EQ(loads([&] { ringC = createStandingDogModel(u"trzeci"); }), 1);
    ASSERT_NE(ringC, nullptr);
    // The loaded mesh passes from the breed to the model: one new entity instead of four, and the
    // breed's own pointer goes back to null. Such a model has no trick mesh, so code that handles
    // it must expect null there.
    EXPECT_EQ(TEntity::entity_list.size(), entities + 1) << "the model's mesh alone";
    EXPECT_EQ(c.mesh, nullptr);
    EXPECT_EQ(ringC->trick_mesh, nullptr);
    ASSERT_EQ(ringC->mesh, ringC->normal_mesh);
    EXPECT_FALSE(ringC->mesh->Hidden());
    // The breed gave up its mesh but still holds the coat, which the standing model goes on
    // drawing with.
    EXPECT_EQ(ringC->mesh->brush->tex[0].get(), c.getTexture(0));

    // Two ordinary models of these breeds share one load. Here the first model takes the mesh
    // away, so the second finds none in the set and loads the file again.
    EXPECT_EQ(loads([&] {
                  ringA = createStandingDogModel(u"kundel");
                  ringB = createStandingDogModel(u"drugi");
              }),
              2)
        << "one file, a load for each";
    ASSERT_TRUE(ringA->mesh && ringB->mesh);
    EXPECT_NE(ringA->mesh, ringB->mesh);
    EXPECT_EQ(TEntity::entity_list.size(), entities + 3);

    // "ok" on the ring: the chosen breed's dog gets both meshes, loaded again.
    EXPECT_EQ(loads([&] { chosen = createDogModel(u"trzeci"); }), 1);
    ASSERT_TRUE(chosen->normal_mesh && chosen->trick_mesh);
    EXPECT_NE(chosen->normal_mesh, ringC->normal_mesh);
    EXPECT_TRUE(c.mesh && c.mesh->Hidden());
    // Three for the ring's models and four for the chosen dog: 3 + 4 = 7.
    EXPECT_EQ(TEntity::entity_list.size(), entities + 7) << "the breed's two, the dog's two";

    // Each standing model frees the one mesh it took, 7 - 3 = 4. The third breed stays loaded
    // because the chosen dog still holds it.
    for (const TDogModelPtr& m : {ringA, ringB, ringC}) m->freeMeshes();
    EXPECT_EQ(a.mesh, nullptr);
    EXPECT_EQ(TEntity::entity_list.size(), entities + 4) << "the chosen dog's and its breed's";
    chosen->freeMeshes();
    EXPECT_EQ(TEntity::entity_list.size(), entities);
    EXPECT_TRUE(c.textures.empty());
}

TEST_F(DogManagerFixture, FreeingAModelKeepsAnAttachedToy) {
    writeCatalogues();
    load();
    TDogModelPtr m = createDogModel(u"TRZECI");
    ASSERT_NE(m, nullptr);
    // The toy is made a child of the model's mesh and is counted in before, so the drop of four
    // below leaves it out.
    TMesh* toy = CreateCube(m->normal_mesh);
    const size_t before = TEntity::entity_list.size();
    m->freeMeshes();
    EXPECT_EQ(m->mesh, nullptr);
    EXPECT_EQ(TEntity::entity_list.size(), before - 4) << "its copies, and the breed's own two with its only model";
    // Freed meshes must let go of their children first: the toy ends up without a parent and still
    // in the entity list, for its owner to free.
    EXPECT_EQ(GetParent(toy), nullptr);
    EXPECT_TRUE(std::find(TEntity::entity_list.begin(), TEntity::entity_list.end(), toy) !=
                TEntity::entity_list.end());
    m->freeMeshes();  // twice is harmless
    // Updating a model whose meshes are gone has to do nothing, since its mesh pointer is null.
    m->_updateModel(1);
}

TEST_F(DogManagerFixture, SetupWithoutCataloguesOrShadowFilesGoesOn) {
    testing::internal::CaptureStdout();
    // No catalogue was written in this test, so the scratch folder holds none. setup() reports the
    // missing file on stdout and carries on with an empty breed list.
    manager->setup();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Nie znaleziono pliku : "), std::string::npos) << said;
    EXPECT_TRUE(manager->dogs.empty());
    ASSERT_NE(manager->cien, nullptr) << "a missing shadow model loads as a cube";
    EXPECT_TRUE(manager->cien->Hidden());
    // An empty breed list gives no breed to draw, and so no model.
    EXPECT_EQ(createRandomDogModel(), nullptr);
    EXPECT_FLOAT_EQ(angleFactors[1], 1.49f);

    TMesh* helper = manager->meshPomocniczy();
    EXPECT_TRUE(helper->Hidden());
    EXPECT_FLOAT_EQ(EntityScaleX(helper), 0);
    // The suffix goes in front of the extension, not at the end of the path.
    EXPECT_EQ(trickMeshPath(u"gfx/psy/dog.b3d"), u"gfx/psy/dog_sztuczki.b3d");
}

}  // namespace
