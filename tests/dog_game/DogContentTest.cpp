// The breed manager over the generated program folder, in a real window:
// start-up loads no breed's look and a model loads exactly its own; every
// breed loads with its meshes, textures and sounds without a message,
// every animation a catalogue names exists inside its mesh's track and
// plays from its start to its end at its speed, and every breed's model is
// a textured copy. Skips where the content is not generated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <array>
#include <vector>
#include <string>

#include "engine/Commands.h"
#include "engine/TBrush.h"
#include "engine/TCamera.h"
#include "engine/TLight.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TTexture.h"
#include "game/dog/CoatAtlas.h"
#include "game/dog/TBowlStand.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/TElement.h"
#include "game/shell/TOptions.h"
#include "game/shell/globalSnd.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "tests/dog_game/DogGameSupport.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

class DogContent : public testing::Test {
protected:
    static inline bool ready = false;
    static inline std::string skipWhy;
    static inline std::string boxes;
    static inline TSoundRecorder* sounds = nullptr;
    static inline TKelFilePtr rasy;

    static void SetUpTestSuite() {
        if (!FURBEL_WITH_CONTENT || !std::filesystem::exists(std::string(FURBEL_GAME_DIR) + "/data/rasy.dat")) {
            skipWhy = "the program folder's content is not generated in this build";
            return;
        }
        if (!std::getenv("DISPLAY")) {
            skipWhy = "no display";
            return;
        }
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        Graphics3D(800, 600, 0, 2, 60);
        if (!WindowIsOpen()) {
            skipWhy = "no window";
            return;
        }
        sounds = new TSoundRecorder;
        globalSnd::reset();
        globalSnd::backend = sounds->backend();
        gOptions = std::make_shared<TOptions>();
        gOptions->soundVolume = 1;
        globalSnd::setupThemes();
        gDogManager = std::make_shared<TDogManager>();
        testing::internal::CaptureStdout();
        boxes = messageBoxesOf([] { gDogManager->setup(); });
        testing::internal::GetCapturedStdout();
        rasy = loadKelFile(u"data/rasy.dat");
        ready = true;
    }
    static void TearDownTestSuite() {
        gDogManager.reset();
        gOptions.reset();
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        delete sounds;
        if (ready) {
            TGlobal::ClearWorld(1, 1, 1);
            CloseWindow();
        }
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << skipWhy;
    }
    static TTexture* brushTexture(TEntity* e) { return e->brush->tex[0].get(); }
};

// Names the dog's behaviour and the screens play, by set.
const char16_t* const kEverydayNames[] = {
    u"startChodzenia", u"chod", u"stopChodzenia", u"bieg", u"eat", u"doJedzenia", u"lebWGore",
    u"kladzSie", u"wstan", u"szczotkowanie", u"podnies", u"opusc", u"ogon", u"ruchNudy1",
    u"ruchGlowa2", u"lebWDol", u"ruchglowa", u"mrugniecie", u"oddychanie", u"weszenie",
    u"szczekaj", u"nic", u"spij", u"przeciaganie", u"kapiel", u"nieCzaje", u"skok", u"rampa2"};

// Every "anim" value of a catalogue's records "group::prefixK", split at spaces.
std::set<UString> namedBy(UStringView path, UStringView group, UStringView prefix) {
    std::set<UString> names;
    TKelFilePtr file = loadKelFile(path);
    const int n = int(file->getFloat(UString(group) + u"::ilosc"));
    for (int k = 1; k <= n; ++k) {
        UString seq = file->getString(UString(group) + u"::" + UString(prefix) + IntToText(k) +
                                      u"::anim");
        size_t from = 0;
        while (from < seq.size()) {
            size_t to = seq.find(u' ', from);
            if (to == UString::npos) to = seq.size();
            if (to > from) names.insert(seq.substr(from, to - from));
            from = to + 1;
        }
    }
    return names;
}

// A breed or mesh set loaded for one scope.
template <class T>
struct THeld {
    T& held;
    explicit THeld(T& t) : held(t) { held.hold(); }
    ~THeld() { held.release(); }
};

// Skinned meshes in the scene: breeds' own and models' copies.
int skinnedMeshes() {
    int n = 0;
    for (TEntity* e : TEntity::entity_list)
        if (auto* m = dynamic_cast<TMesh*>(e); m && m->no_bones > 0) ++n;
    return n;
}

TEST_F(DogContent, StartUpLoadsNoBreedAndAModelLoadsOnlyItsOwn) {
    EXPECT_EQ(skinnedMeshes(), 0);
    for (const TDogRasePtr& r : gDogManager->dogs) EXPECT_EQ(r->mesh, nullptr) << toUtf8(r->id);
    const size_t textures = TTexture::texture_list.size();
    const TDogRasePtr first = gDogManager->getRaseByNr(0);
    TDogModelPtr m = createDogModel(first->id);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(skinnedMeshes(), 4) << "its breed's normal and trick mesh, and the model's copies";
    EXPECT_EQ(TTexture::texture_list.size(), textures + first->texturePaths.size());
    for (const TDogRasePtr& r : gDogManager->dogs)
        if (r != first) { EXPECT_EQ(r->mesh, nullptr) << toUtf8(r->id); }
    m->freeMeshes();
    EXPECT_EQ(skinnedMeshes(), 0);
    EXPECT_EQ(first->mesh, nullptr);
    EXPECT_EQ(TTexture::texture_list.size(), textures);
}

TEST_F(DogContent, EveryBreedLoadsItsMeshesTexturesTextsAndSoundsWithoutAMessage) {
    EXPECT_EQ(boxes, "") << "no breed, mesh, texture or sound theme may be missing";
    const int count = int(rasy->getFloat(u"rasy::ilosc"));
    ASSERT_EQ(int(gDogManager->dogs.size()), count);
    ASSERT_GE(count, 1);
    EXPECT_LE(count, 15) << "the carousel holds 15";
    std::set<UString> meshFiles, ids;
    for (int n = 0; n < count; ++n) {
        TDogRase& r = *gDogManager->getRaseByNr(n);
        SCOPED_TRACE(toUtf8(r.id));
        const THeld held(r);
        EXPECT_TRUE(ids.insert(UpperCase(r.id)).second) << "ids are unique";
        meshFiles.insert(UpperCase(r._dogMesh->id));
        EXPECT_FALSE(r.name.empty());
        EXPECT_EQ(r.opis.find(u"BEYOND"), UString::npos);
        ASSERT_NE(r.mesh, nullptr);
        ASSERT_NE(r.sztuczkiMesh, nullptr);
        EXPECT_NE(r.mesh, r.sztuczkiMesh);
        EXPECT_GT(r.mesh->no_bones, 0) << "a skinned dog, not the cube of a missing file";
        EXPECT_GT(r.sztuczkiMesh->no_bones, 0);
        EXPECT_TRUE(r.mesh->Hidden() && r.sztuczkiMesh->Hidden());
        ASSERT_FALSE(r.textures.empty());
        for (TTexture* t : r.textures) {
            ASSERT_NE(t, nullptr);
            EXPECT_GT(TextureWidth(t), 0);
        }
        EXPECT_NE(r.soundTheme, nullptr);
        EXPECT_GT(r.scale, 0);
        for (const auto& range : r.cecha) {
            EXPECT_LE(0, range[0]);
            EXPECT_LE(range[0], range[1]);
            EXPECT_LE(range[1], 100);
        }
    }
    EXPECT_EQ(gDogManager->meshes.size(), meshFiles.size()) << "one mesh set per file";

    ASSERT_NE(gDogManager->cien, nullptr);
    EXPECT_TRUE(gDogManager->cien->Hidden());
    ASSERT_NE(brushTexture(gDogManager->cien), nullptr);
    EXPECT_TRUE(EndsWith(TextureName(brushTexture(gDogManager->cien)), u"cien.png"));
}

TEST_F(DogContent, EveryNamedAnimationLiesInsideItsMeshTrack) {
    std::set<UString> everyday(std::begin(kEverydayNames), std::end(kEverydayNames));
    for (const UString& n : namedBy(u"data/agilityObjects.dat", u"agility", u"ag"))
        everyday.insert(n);
    std::set<UString> tricks = namedBy(u"data/sztuczki.dat", u"sztuczki", u"trick");
    EXPECT_GE(tricks.size(), 11u);
    tricks.insert(u"wstan");

    for (const TDogMeshPtr& set : gDogManager->meshes) {
        SCOPED_TRACE(toUtf8(set->id));
        const THeld held(*set);
        for (const UString& name : everyday)
            EXPECT_NE(set->getAnimByID(name), nullptr) << toUtf8(name);
        for (const UString& name : tricks)
            EXPECT_NE(set->getSztuczkaAnimByID(name), nullptr) << toUtf8(name);
        // The engine wraps frame times past the track, so a range beyond it
        // would show other frames.
        auto inside = [](const std::vector<TDogAnimationPtr>& list, TMesh* mesh) {
            const float last = float(mesh->anim_seqs_last[0]);
            for (const TDogAnimationPtr& a : list) {
                EXPECT_GT(a->speed, 0) << toUtf8(a->id);
                EXPECT_NE(a->startTime, a->endTime) << toUtf8(a->id);
                for (float t : {a->startTime, a->endTime}) {
                    EXPECT_GE(t, 0) << toUtf8(a->id);
                    EXPECT_LE(t, last) << toUtf8(a->id);
                }
            }
        };
        inside(set->animations, set->mesh);
        inside(set->sztuczkiAnim, set->mesh_sztuczki);
    }
}

TEST_F(DogContent, EveryAnimationPlaysItsFramesFromStartToEndOnTheShownMesh) {
    TDogModelPtr m = createDogModel(gDogManager->getRaseByNr(0)->id);
    ASSERT_NE(m, nullptr);
    TFrameFactor ff(1.5f);
    auto play = [&](const TDogAnimationPtr& a) {
        SCOPED_TRACE(toUtf8(a->id));
        const float span = std::fabs(a->endTime - a->startTime);
        const int expected = int(std::ceil(span / (a->speed * 1.5f) - 1e-4f));
        int steps = 0;
        do {
            ++steps;
            m->_updateModel(1);
            EXPECT_NEAR(m->mesh->anim_time, m->AnimTime, 1e-3) << "the frame shown";
        } while (!m->_updateAnim(0) && steps < 10000);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(m->aktAnim, nullptr);
    };
    m->setNormalModel();
    for (const TDogAnimationPtr& a : m->_dogMesh->animations) {
        m->startAnimation(a);
        play(a);
    }
    m->setSztuczkiModel();
    for (const TDogAnimationPtr& a : m->_dogMesh->sztuczkiAnim) {
        m->startSpecAnimation(a);
        play(a);
    }
    m->freeMeshes();
}

TEST_F(DogContent, EveryBreedsModelIsACopyWearingItsOwnCoatAndBarksWithItsTheme) {
    for (const TDogRasePtr& r : gDogManager->dogs) {
        SCOPED_TRACE(toUtf8(r->id));
        TDogModelPtr m = createDogModel(LowerCase(r->id));
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m->normal_mesh, r->mesh);
        EXPECT_EQ(brushTexture(m->normal_mesh), r->getTexture(0));
        EXPECT_EQ(brushTexture(m->trick_mesh), r->getTexture(0));
        // A smaller level than the islands are padded for blends them into seams.
        ASSERT_NE(r->getTexture(0), nullptr);
        EXPECT_EQ(r->getTexture(0)->CountMipmaps(), kCoatMipmapLevels);
        EXPECT_GT(m->normal_mesh->no_bones, 0);
        EXPECT_EQ(m->getMeshName(), u"NORMAL MESH");
        const size_t before = sounds->played.size();
        m->startAnimation(u"szczekaj");
        ASSERT_EQ(sounds->played.size(), before + 1);
        EXPECT_NE(sounds->played.back().find("sfx/psy/" + toUtf8(r->soundTheme->id) + "/szczekanie"),
                  std::string::npos)
            << sounds->played.back();
        m->freeMeshes();
    }
}

// The in-game view (camera up and behind, lit from above) of one frame.
struct TShot {
    int pixels = 0;
    float centreX = 0;
};
TShot render(TCamera* camera, const std::string& png) {
    Cls();
    End2D();
    RenderWorld();
    Begin2D();
    TPixmap frame = GrabBackBuffer();
    SavePixmapAsPng(frame, fromUtf8(png));
    TShot shot;
    double sum = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if ((frame.rgba(x, y) >> 8) != 0x1E3C5Au) ++shot.pixels, sum += x;
    if (shot.pixels) shot.centreX = float(sum / shot.pixels);
    return shot;
}

TEST_F(DogContent, AModelIsDrawnWhereItStands) {
    TCamera* camera = CreateCamera();
    CameraClsColor(camera, 30, 60, 90);
    CameraRange(camera, 1, 8000);
    PositionEntity(camera, 0, 600, -1000);
    TMesh* origin = gDogManager->meshPomocniczy();
    PointEntity(camera, origin);
    AmbientLight(140, 140, 140);
    TLight* light = CreateLight(1);
    RotateEntity(light, 60, -90, 0);

    TDogModelPtr m = createDogModel(gDogManager->getRaseByNr(0)->id);
    ASSERT_NE(m, nullptr);
    m->startAnimation(u"nic");
    m->AnimTime = 2;  // the carousel's pose
    m->_updateModel(1);
    const std::string dir = std::string(FURBEL_GAME_DIR) + "/../tests/dog_game/";
    TShot centre = render(camera, dir + "dog_centre.png");
    // At its in-game size (small enough that the carousel ring shows it whole).
    EXPECT_GT(centre.pixels, 800) << "the dog is drawn";
    EXPECT_NEAR(centre.centreX, 400, 120);

    m->x = 300;
    m->_updateModel(1);
    TShot right = render(camera, dir + "dog_right.png");
    EXPECT_GT(right.centreX, centre.centreX + 100) << "x grows to the right";
    m->hideModel();
    EXPECT_EQ(render(camera, dir + "dog_hidden.png").pixels, 0);
    m->freeMeshes();
    FreeEntity(camera);
    FreeEntity(light);
    FreeEntity(origin);
}

// The in-game view of the rooms, looking at the origin, with the matrices of
// one render; the caller frees both entities.
TCamera* roomCamera(TMesh*& origin) {
    TCamera* camera = CreateCamera();
    CameraRange(camera, 1, 8000);
    PositionEntity(camera, 0, 600, -1000);
    origin = gDogManager->meshPomocniczy();
    PointEntity(camera, origin);
    RenderWorld();
    return camera;
}

// The dog in the house and the garden, through the in-game view and at the
// rooms' size: at every location's centre (where it walks on arrival),
// facing any way, every breed stands 80 to 260 px high, the labrador 130 to
// 200, and a smaller breed never taller than a larger one there (a
// chihuahua below a labrador, a labrador below a bernese). Every breed is
// whole in the picture at every location's centre, and the medium one at
// every corner of every walking area.
TEST_F(DogContent, TheDogFitsItsRoomsAndStaysInThePicture) {
    TMesh* origin = nullptr;
    TCamera* camera = roomCamera(origin);
    TKelFilePtr places = loadKelFile(u"data/lokacje.dat");
    const int count = int(places->getFloat(u"lokacje::ilosc"));
    auto place = [&](int k) { return u"lokacje::lokacja" + IntToText(k) + u"::"; };
    auto boxAt = [&](TDogModel& m, float x, float z, float yaw) {
        m.x = x, m.z = z, m.yr = yaw;
        m._updateModel(TDogModel::kRoomFactor);
        // As in a pass of the in-game screen: the tasks show the normal
        // mesh after the dog was placed, and the swap keeps its size.
        m.setNormalModel();
        TScreenBox box;
        EXPECT_TRUE(dogScreenBox(camera, m.mesh, box));
        return box;
    };
    auto isRoom = [](UStringView id) {
        const UString loc = UpperCase(id);
        return loc == u"OGROD" || loc == u"SALON" || loc == u"KUCHNIA" || loc == u"LAZIENKA" || loc == u"SYPIALNIA";
    };

    // breed -> location and yaw -> height at the centre, px
    std::map<std::string, std::map<std::string, float>> tall;
    for (int r = 0; TDogRasePtr rase = gDogManager->getRaseByNr(r); ++r) {
        TDogModelPtr m = createDogModel(rase->id);
        ASSERT_NE(m, nullptr);
        for (int k = 1; k <= count; ++k) {
            const UString loc = places->getString(place(k) + u"id");
            if (!isRoom(loc)) continue;
            for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
                const TScreenBox b = boxAt(*m, places->getFloat(place(k) + u"centrum", 0),
                                           places->getFloat(place(k) + u"centrum", 1), yaw);
                const float h = b.y1 - b.y0;
                const std::string at = toUtf8(loc) + " turned " + std::to_string(int(yaw));
                tall[toUtf8(rase->id)][at] = h;
                EXPECT_GE(h, 80) << toUtf8(rase->id) << " in " << at << ": " << describe(b);
                EXPECT_LE(h, 260) << toUtf8(rase->id) << " in " << at << ": " << describe(b);
            }
        }
        m->freeMeshes();
    }
    ASSERT_FALSE(tall["LABRADOR"].empty());
    for (const auto& [at, lab] : tall["LABRADOR"]) {
        EXPECT_GE(lab, 130) << at;
        EXPECT_LE(lab, 200) << at;
        EXPECT_LT(tall["CHIHUAHUA"][at], lab) << at;
        EXPECT_GT(tall["BERNENCZYK"][at], lab) << at;
    }
    for (const auto& [breed, heights] : tall) {
        float lo = 1e9f, hi = 0;
        for (const auto& [at, h] : heights) lo = std::min(lo, h), hi = std::max(hi, h);
        std::cout << breed << " in the rooms: " << lo << " to " << hi << " px\n";
    }

    for (int r = 0; TDogRasePtr rase = gDogManager->getRaseByNr(r); ++r) {
        TDogModelPtr m = createDogModel(rase->id);
        ASSERT_NE(m, nullptr);
        const bool medium = rase->id == u"LABRADOR";
        for (int k = 1; k <= count; ++k) {
            const UString loc = places->getString(place(k) + u"id");
            float b[4];
            for (int i = 0; i < 4; ++i) b[i] = places->getFloat(place(k) + u"Box", i);
            // Every breed at the centre; the medium one all over the walking
            // area's floor, x from b0 to b2 and z from -b3 to -b1.
            std::vector<std::pair<float, float>> spots = {
                {places->getFloat(place(k) + u"centrum", 0), places->getFloat(place(k) + u"centrum", 1)}};
            if (medium)
                for (float x : {b[0], b[2]})
                    for (float z : {-b[3], -b[1]}) spots.push_back({x, z});
            for (auto [x, z] : spots)
                for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
                    const TScreenBox box = boxAt(*m, x, z, yaw);
                    EXPECT_TRUE(box.inside()) << toUtf8(rase->id) << " in " << toUtf8(loc) << " at " << x << ", "
                                              << z << " turned " << yaw << ": " << describe(box);
                }
        }
        m->freeMeshes();
    }
    FreeEntity(camera);
    FreeEntity(origin);
}

// Eating and drinking in the kitchen, every breed at the rooms' size, from
// the room's middle: where the dog stops before each bowl (its catalogue
// points, the bowl's picture and the dog's own length), facing the way in,
// its nose is in that bowl with its head down to eat, no paw (the vertices
// at the floor) stands in either bowl, and the dog is whole in the picture.
TEST_F(DogContent, EveryBreedEatsAndDrinksWithItsNoseInTheBowlAndItsPawsOutOfBoth) {
    TMesh* origin = nullptr;
    TCamera* camera = roomCamera(origin);
    loadElements();
    TKelFilePtr places = loadKelFile(u"data/lokacje.dat");
    std::vector<TObElementPtr> bowls;
    for (int k = 1; k <= int(places->getFloat(u"lokacje::ilosc")); ++k) {
        const UString p = u"lokacje::lokacja" + IntToText(k) + u"::";
        if (places->getString(p + u"id") != u"KUCHNIA") continue;
        for (int e = 1; e <= int(places->getFloat(p + u"elements")); ++e) {
            // "TYPEID x y"
            std::istringstream line(toUtf8(places->getString(p + u"elem" + IntToText(e))));
            std::string id;
            int x = 0, y = 0;
            if (!(line >> id >> x >> y) || !id.starts_with("MISKA")) continue;
            TObElementPtr b = createObElement(fromUtf8(id));
            b->x = x, b->y = y;
            bowls.push_back(b);
        }
    }
    ASSERT_EQ(bowls.size(), 2u) << "the kitchen's food and water bowls";
    std::vector<TBowlFloor> floors(2);
    for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(bowlFloor(camera, *bowls[i], floors[i]));
    // Paws lie within this of the floor; a shoe's width of room round a bowl.
    constexpr float kPawHeight = 4, kRimGap = 2;

    for (int r = 0; TDogRasePtr rase = gDogManager->getRaseByNr(r); ++r) {
        TDogModelPtr m = createDogModel(rase->id);
        ASSERT_NE(m, nullptr);
        for (size_t i = 0; i < 2; ++i) {
            const std::string at = toUtf8(rase->id) + " at " + toUtf8(bowls[i]->typeId());
            m->x = 0, m->z = 0, m->yr = 0;
            m->_updateModel(TDogModel::kRoomFactor);
            m->setNormalModel();
            const TDim* p = bowls[i]->_element->point;
            float from[2] = {p[0].x, p[0].y}, stop[2] = {p[1].x, p[1].y}, mouth[2] = {0, 0};
            bowlStand(camera, *bowls[i], *m, from, stop, mouth);
            // Where the walk in ends and facing the point it turns to.
            m->x = stop[0], m->z = stop[1];
            m->yr = float(std::atan2(mouth[1] - stop[1], mouth[0] - stop[0]) * 180 / 3.14159265358979);
            m->_updateModel(TDogModel::kRoomFactor);
            m->setNormalModel();

            TMesh* mesh = m->mesh;
            // Head down, as it eats and drinks: the bend draws the nose back.
            const TMesh::TPosedAt live = mesh->posed_at;
            float nx, nz;
            ASSERT_TRUE(eatingNose(*m, nx, nz)) << at;
            EXPECT_TRUE(floors[i].holds(nx, nz)) << at << ": the lowered nose at " << nx << ", " << nz
                                                 << ", the bowl at " << floors[i].x << ", " << floors[i].z
                                                 << " across " << floors[i].rx << ", " << floors[i].rz;
            EXPECT_TRUE(mesh->posed_at == live) << at << ": the live pose is put back";
            float floorY = 1e9f;
            std::vector<std::array<float, 3>> world;
            for (int n = 1; n <= CountSurfaces(mesh); ++n) {
                TSurface* s = GetSurface(mesh, n);
                for (int v = 0; v < CountVertices(s); ++v) {
                    TFormPoint(VertexX(s, v), VertexY(s, v), VertexZ(s, v), mesh, nullptr);
                    world.push_back({TFormedX(), TFormedY(), TFormedZ()});
                    floorY = std::min(floorY, TFormedY());
                }
            }
            int pawsIn = 0;
            for (const auto& w : world)
                if (w[1] <= floorY + kPawHeight)
                    for (const TBowlFloor& f : floors) pawsIn += f.holds(w[0], w[2], kRimGap);
            EXPECT_EQ(pawsIn, 0) << at << ": paw points in a bowl, standing at " << stop[0] << ", " << stop[1];
            TScreenBox box;
            ASSERT_TRUE(dogScreenBox(camera, mesh, box));
            EXPECT_TRUE(box.inside()) << at << ": " << describe(box);
        }
        m->freeMeshes();
    }
    FreeEntity(camera);
    FreeEntity(origin);
}

}  // namespace
