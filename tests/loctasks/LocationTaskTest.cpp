// The in-game screen's location tasks: fades, changes of place through an
// exit and from the location chooser, the photo flash and the lost game. The
// screen runs its real update without a window; sounds and saves are
// recorded in one log so that their order shows, and each save notes the
// state it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogTask.h"
#include "game/shell/TElement.h"
#include "game/shell/TGame.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TOptions.h"
#include "game/shell/globalSnd.h"
#include "game/top/TLocationTask.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Files.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TMouse.h"

namespace {

struct Placed {
    float x, z, yaw;
};

class LocationTasks : public ::testing::Test {
protected:
    TMainGamePtr game;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<int>> tokens;
    std::vector<std::pair<const TSound*, std::string>> names;
    UString locationAtSave, taskAtSave;
    Placed dogAtSave{};
    std::vector<TDogTaskPtr> dogQueueAtSave;  // running first, then pending

    TSoundPtr sound(const std::string& name) {
        tokens.push_back(std::make_shared<int>(0));
        TSoundPtr s(tokens.back(), reinterpret_cast<TSound*>(tokens.back().get()));
        names.push_back({s.get(), name});
        return s;
    }
    std::string nameOf(const TSoundPtr& s) const {
        for (const auto& [p, n] : names)
            if (p == s.get()) return n;
        return "?";
    }

    void SetUp() override {
        gFrameDelta = 1.0f;
        globalSnd::reset();
        TSoundBackend b;
        b.play = [this](const TSoundPtr& s, float) {
            log.push_back(nameOf(s));
            return TChannel(1);
        };
        b.playing = [](TChannel) { return false; };
        b.stop = b.pause = b.resume = [](TChannel) {};
        b.setVolume = [](TChannel, float) {};
        globalSnd::backend = b;
        globalSnd::dzwieki[4] = sound("door");
        globalSnd::muzyka[1] = sound("music1");
        globalSnd::muzyka[2] = sound("music2");
        gOptions = std::make_shared<TOptions>();
        gOptions->defaultData();
        gOptions->soundVolume = gOptions->musicVolume = 1;

        GAME = std::make_shared<TGame>();
        GAME->dog = std::make_shared<TDog>();
        GAME->dog->model = std::make_shared<TDogModel>();
        TMainGame::hooks = {};
        TLocationTask::hooks = {};
        TGame::saveWriter = [this](TGame& g) {
            log.push_back("save");
            locationAtSave = g.lokacja ? g.lokacja->id : u"";
            taskAtSave = game->task ? game->task->id : u"";
            const TDogModel& m = *g.dog->model;
            dogAtSave = {m.x, m.z, m.yr};
            dogQueueAtSave.clear();
            if (g.dog->task) dogQueueAtSave.push_back(g.dog->task);
            for (const TDogTaskPtr& t : g.dog->tasks) dogQueueAtSave.push_back(t);
            return true;
        };

        game = std::make_shared<TMainGame>();
        gMainGame = game;
        lendInGameScreen();
        game->gui = loadGuiFromText(u"");
        game->fade = game->dFade = 0;
    }
    void TearDown() override {
        gListaLokacji.clear();
        TMainGame::hooks = {};
        TGame::saveWriter = nullptr;
        TLocationTask::hooks = {};
        gMainGame.reset();
        GAME.reset();
        gOptions.reset();
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
    }

    // A location in the catalogue with its walk target and exits.
    TLokacjaPtr addPlace(const char16_t* id, int cx = 0, int cy = 0) {
        auto loc = std::make_shared<TLokacja>();
        loc->id = id;
        loc->cx = cx;
        loc->cy = cy;
        gListaLokacji.push_back(loc);
        return loc;
    }
    static void addExit(const TLokacjaPtr& from, const char16_t* name, const char16_t* to,
                        Placed arrival = {0, 0, 0}) {
        auto out = std::make_shared<TLocOut>();
        out->name = name;
        out->whereTo = to;
        out->newPos[0] = arrival.x;
        out->newPos[1] = arrival.z;
        out->newPos[2] = arrival.yaw;
        from->outs.push_back(out);
    }
    void busyDog() {
        GAME->dog->tasks.push_back(std::make_shared<TDogTask>());
        GAME->dog->task = std::make_shared<TDogTask>();
    }
    // Passes of the screen's update until `done` holds; -1 past `limit`.
    template <class Done>
    int passesUntil(Done done, int limit = 100) {
        for (int n = 1; n <= limit; ++n) {
            game->update();
            if (done()) return n;
        }
        return -1;
    }
    void quiet(const std::function<void()>& f) {
        ::testing::internal::CaptureStdout();
        f();
        ::testing::internal::GetCapturedStdout();
    }
};

// Black in ten 60-Hz frames, the change at full black in the next pass's
// task step, then ten frames back; the dog has already been sent walking.
TEST_F(LocationTasks, ExitChangeFadesChangesAtBlackInOrderAndFadesBack) {
    TLokacjaPtr kitchen = addPlace(u"KUCHNIA");
    TLokacjaPtr garden = addPlace(u"OGROD", 150, -420);
    addExit(kitchen, u"up", u"ogrod", {120, -340, 90});
    game->lokacja = kitchen;
    GAME->lokacja = kitchen;
    busyDog();
    game->lock();

    game->TASK_ChangeLoc(u"UP");
    ASSERT_TRUE(game->task);
    EXPECT_EQ(game->task->id, u"CHANGE_LOC_FADEIN");
    EXPECT_EQ(game->task->data, u"ogrod");

    quiet([&] {
        EXPECT_EQ(passesUntil([&] { return game->fade == 1; }), 10);
        EXPECT_EQ(game->lokacja, kitchen) << "nothing changes before the fade has arrived";
        EXPECT_TRUE(log.empty());
        game->update();
    });
    EXPECT_EQ(game->lokacja, garden);
    EXPECT_EQ(GAME->lokacja, garden);
    EXPECT_EQ(game->locked, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"door", "save"}))
        << "kitchen to garden keeps the house music";
    // At the save the place, the fade-out task and the dog are already set.
    EXPECT_EQ(locationAtSave, u"OGROD");
    EXPECT_EQ(taskAtSave, u"CHANGE_LOC_FADEOUT");
    EXPECT_FLOAT_EQ(dogAtSave.x, 120);
    EXPECT_FLOAT_EQ(dogAtSave.z, -340);
    EXPECT_FLOAT_EQ(dogAtSave.yaw, 90);
    // The old queue is gone and the dog walks to the place's centre.
    ASSERT_EQ(dogQueueAtSave.size(), 1u);
    EXPECT_EQ(dogQueueAtSave[0]->id, u"GOTO");
    EXPECT_FLOAT_EQ(dogQueueAtSave[0]->dx, 150);
    EXPECT_FLOAT_EQ(dogQueueAtSave[0]->dz, -420);

    EXPECT_EQ(passesUntil([&] { return game->fade == 0; }), 10);
    ASSERT_TRUE(game->task);
    game->update();
    EXPECT_FALSE(game->task) << "the fade-out task ends once the picture is back";
    EXPECT_EQ(log.size(), 2u);
}

// The music rule, through an exit and through the chooser alike.
TEST_F(LocationTasks, MusicFollowsHouseAndOutside) {
    struct Case {
        const char16_t* from;
        const char16_t* to;
        std::vector<std::string> music;
    };
    const Case cases[] = {
        {u"KUCHNIA", u"OGROD", {}},
        {u"OGROD", u"PARK", {"music1"}},
        {u"PARK", u"SALON", {"music2"}},
        {u"PARK", u"LAKA", {}},
        {u"SALON", u"Sypialnia", {}},
    };
    for (const Case& c : cases) {
        for (bool chooser : {false, true}) {
            SCOPED_TRACE(toUtf8(UString(c.from) + u" -> " + c.to) + (chooser ? " chooser" : " exit"));
            gListaLokacji.clear();
            TLokacjaPtr from = addPlace(c.from);
            addPlace(c.to);
            addExit(from, u"left", c.to);
            game->lokacja = from;
            game->task.reset();
            log.clear();
            quiet([&] {
                if (chooser) {
                    game->PROCEDURE_changeLocationIm(c.to);
                } else {
                    game->TASK_ChangeLoc(u"left");
                    game->PROCEDURE_changeLocation();
                }
            });
            std::vector<std::string> music;
            for (const std::string& e : log)
                if (e.rfind("music", 0) == 0) music.push_back(e);
            EXPECT_EQ(music, c.music);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), c.music.empty() ? "save" : c.music[0]) << "music comes last";
        }
    }
}

// The chooser's change: no door, no walk, the dog at its fixed spot (the
// bathroom's at its left), and the screen fades in from the chooser's black.
TEST_F(LocationTasks, ChooserChangePlacesTheDogWithoutDoorOrWalk) {
    for (const char16_t* to : {u"PARK", u"lazienka"}) {
        SCOPED_TRACE(toUtf8(to));
        gListaLokacji.clear();
        TLokacjaPtr salon = addPlace(u"SALON");
        TLokacjaPtr target = addPlace(to, 300, -500);
        game->lokacja = salon;
        game->task = TLocationTask::createScreenTask(u"locations");
        EXPECT_EQ(game->task->data, u"LOCATIONS");
        GAME->dog->model->x = 55;
        GAME->dog->model->yr = 180;
        busyDog();
        log.clear();

        quiet([&] { game->PROCEDURE_changeLocationIm(to); });
        EXPECT_EQ(game->lokacja, target);
        EXPECT_EQ(GAME->lokacja, target);
        ASSERT_TRUE(game->task);
        EXPECT_EQ(game->task->id, u"CHANGE_LOC_FADEOUT");
        EXPECT_FALSE(game->task->locOut);
        const TDogModel& m = *GAME->dog->model;
        EXPECT_FLOAT_EQ(m.x, UpperCase(to) == u"LAZIENKA" ? -300 : 0);
        EXPECT_FLOAT_EQ(m.z, -200);
        EXPECT_FLOAT_EQ(m.yr, 0);
        EXPECT_TRUE(GAME->dog->tasks.empty()) << "the dog does not walk";
        EXPECT_FALSE(GAME->dog->task);
        EXPECT_EQ(std::find(log.begin(), log.end(), "door"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "save"), log.end());
    }
}

// An exit or a chooser pick naming a place the catalogue lacks keeps the
// dog where it is; the exit's fade still comes back.
TEST_F(LocationTasks, UnknownTargetKeepsTheOldLocation) {
    TLokacjaPtr salon = addPlace(u"SALON");
    addExit(salon, u"right", u"NOWHERE", {500, 500, 45});
    game->lokacja = salon;
    GAME->lokacja = salon;
    GAME->dog->model->x = 10;

    game->TASK_ChangeLoc(u"right");
    quiet([&] {
        EXPECT_EQ(passesUntil([&] { return game->task && game->task->id == u"CHANGE_LOC_FADEOUT"; }), 11);
        EXPECT_EQ(passesUntil([&] { return !game->task; }), 11);
        game->PROCEDURE_changeLocationIm(u"NOWHERE");
    });
    EXPECT_EQ(game->lokacja, salon);
    EXPECT_EQ(GAME->lokacja, salon);
    EXPECT_EQ(game->fade, 0);
    EXPECT_FLOAT_EQ(GAME->dog->model->x, 10);
    EXPECT_TRUE(log.empty()) << "no door, no save, no music";
    EXPECT_TRUE(GAME->dog->tasks.empty()) << "no walk";
}

// No such exit and no location queue nothing; the garden's right exit
// leads to the practice track, not through the door (and is refused like
// the track itself, see the in-game controls).
TEST_F(LocationTasks, ExitsThatQueueNothingAndTheGardensWayToTheTrack) {
    TLokacjaPtr garden = addPlace(u"OGROD");
    addPlace(u"PARK");
    addExit(garden, u"right", u"PARK");
    addExit(garden, u"left", u"PARK");
    game->lokacja = garden;
    game->TASK_ChangeLoc(u"up");
    EXPECT_FALSE(game->task);
    game->TASK_ChangeLoc(u"RIGHT");
    ASSERT_TRUE(game->task);
    EXPECT_EQ(game->task->id, u"TOR");
    game->task.reset();
    game->lokacja.reset();
    game->TASK_ChangeLoc(u"left");
    EXPECT_FALSE(game->task);
}

// An exit button acts only with a left press in the same frame.
TEST_F(LocationTasks, ExitButtonNeedsALeftPress) {
    TLokacjaPtr salon = addPlace(u"SALON");
    addPlace(u"KUCHNIA");
    addExit(salon, u"up", u"KUCHNIA");
    game->lokacja = salon;
    game->gui->_clicked = u"up";
    gMouse.leftPressed = 0;
    EXPECT_FALSE(game->_controlLocationChange());
    EXPECT_FALSE(game->task);
    gMouse.leftPressed = 1;
    game->_controlLocationChange();
    gMouse.leftPressed = 0;
    ASSERT_TRUE(game->task);
    EXPECT_EQ(game->task->id, u"CHANGE_LOC_FADEIN");
    EXPECT_EQ(game->task->data, u"KUCHNIA");
}

// The photo flash: white to clear in twenty frames, the sale offer after it.
TEST_F(LocationTasks, PhotoFlashEndsBeforeTheSaleOffer) {
    int offers = 0;
    TLocationTask::hooks.photoSaleCheck = [&] {
        EXPECT_EQ(game->whiteFade, 0);
        ++offers;
    };
    game->TASK_makeFoto();
    EXPECT_EQ(game->whiteFade, 1);
    EXPECT_EQ(passesUntil([&] { return game->whiteFade == 0; }), 20);
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(game->fade, 0) << "a photo does not fade to black";
    game->update();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(game->task);
}

// The lost game ends at full black with the main menu due and the dog gone
// from the game in memory.
TEST_F(LocationTasks, LostGameEndsAtFullBlack) {
    game->lokacja = addPlace(u"PARK");
    game->TASK_lost();
    EXPECT_EQ(passesUntil([&] { return game->where == u"START"; }), 11);
    EXPECT_FALSE(game->task);
    EXPECT_EQ(game->dFade, 0);
    ASSERT_TRUE(GAME);
    EXPECT_FALSE(GAME->dog);

    int removed = 0;
    TLocationTask::hooks.removeLostDog = [&] { ++removed; };
    game->where.clear();
    game->TASK_lost();
    game->fade = 1;
    game->update();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(game->where, u"START");
}

// Every exit of the real catalogue leads to a place it holds, with the dog
// at the exit's arrival point and the music of the place.
TEST_F(LocationTasks, EveryRealExitArrives) {
    namespace fs = std::filesystem;
    if (!FURBEL_WITH_CONTENT || !fs::exists(fs::path(FURBEL_GAME_DIR) / "data/lokacje.dat"))
        GTEST_SKIP() << "the program folder is not generated in this build";
    const std::string oldCwd = CurrentDir();
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    ::testing::internal::CaptureStderr();
    quiet([] {
        loadElements();
        loadLocations();
    });
    ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(gListaLokacji.empty());

    int exits = 0;
    for (const TLokacjaPtr& from : std::vector<TLokacjaPtr>(gListaLokacji)) {
        for (const TLocOutPtr& out : from->outs) {
            if (UpperCase(from->id) == u"OGROD" && UpperCase(out->name) == u"RIGHT") continue;
            SCOPED_TRACE(toUtf8(from->id + u" " + out->name + u" -> " + out->whereTo));
            game->lokacja = from;
            game->fade = game->dFade = 0;
            log.clear();
            // Held still, so that the place it arrives at is the one it stands on.
            GAME->dog->lock(1 << 30);
            game->TASK_ChangeLoc(out->name);
            quiet([&] { ASSERT_NE(passesUntil([&] { return !game->task; }), -1); });
            ASSERT_TRUE(game->lokacja);
            EXPECT_EQ(UpperCase(game->lokacja->id), UpperCase(out->whereTo));
            const bool bathroom = UpperCase(out->whereTo) == u"LAZIENKA";
            EXPECT_FLOAT_EQ(GAME->dog->model->x, bathroom ? -300 : out->newPos[0]);
            EXPECT_FLOAT_EQ(GAME->dog->model->z, out->newPos[1]);
            const bool wasHouse = TMainGame::houseLocation(from->id);
            const bool isHouse = TMainGame::houseLocation(out->whereTo);
            const bool music = std::find_if(log.begin(), log.end(), [](const std::string& e) {
                                   return e.rfind("music", 0) == 0;
                               }) != log.end();
            EXPECT_EQ(music, wasHouse != isHouse);
            ++exits;
        }
    }
    EXPECT_GT(exits, 5);
    gListaElementow.clear();
    ChangeDir(oldCwd);
}

}  // namespace
