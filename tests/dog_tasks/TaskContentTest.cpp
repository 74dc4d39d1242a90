// The generated program folder: every animation the tasks ask for exists in
// the animation catalogue, and a dog left to itself and doing its tricks
// never meets a missing animation. Skips where the content is not generated.
#include <filesystem>
#include <string>

#include "TaskFixture.h"
#include "game/dog/TAgilityObject.h"
#include "platform/Files.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

// Runs the dog on the real catalogue instead of the fixture's short made-up animations, so a
// lookup that returns null here points at generated content that lacks an id the tasks use.
class TaskContent : public TaskTest {
protected:
    void SetUp() override {
        // Both the build switch and the file on disk must be there. The skip comes before any
        // set-up, so a tree without content reports skipped tests, not failed ones.
        if (!FURBEL_WITH_CONTENT || !std::filesystem::exists(std::string(FURBEL_GAME_DIR) + "/data/animacje.dat"))
            GTEST_SKIP() << "the program folder's content is not generated";
        // The base set-up has to run first: it clears gListaSztuczek, so running it after
        // loadTricks would leave no tricks to test.
        TaskTest::SetUp();
        SetProgramFolder(FURBEL_GAME_DIR);
        const TKelFilePtr file = loadKelFile(u"data/animacje.dat");
        ASSERT_NE(file, nullptr);
        // Assigned, not appended: the fixture's animations carry the same ids and would hide one
        // missing from the catalogue.
        mesh->animations = readDogAnimations(*file, u"animacje", u"ilosc", u"anim", u"End");
        mesh->sztuczkiAnim = readDogAnimations(*file, u"sztuczki", u"i", u"sztuczka", u"end");
        testing::internal::CaptureStdout();  // the catalogue lookups print
        loadTricks();
        loadAgilityObjects();
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(TaskContent, EveryAnimationTheTasksPlayExists) {
    for (const char16_t* id :
         {u"startChodzenia", u"chod", u"bieg", u"stopChodzenia", u"eat", u"ogon", u"kladzSie", u"wstan",
          u"lebWGore", u"doJedzenia", u"podnies", u"opusc", u"ruchNudy1", u"ruchGlowa2", u"lebWDol",
          u"ruchglowa", u"mrugniecie", u"oddychanie", u"weszenie"})
        EXPECT_NE(mesh->getAnimByID(id), nullptr) << toUtf8(id);
    EXPECT_NE(mesh->getSztuczkaAnimByID(u"wstan"), nullptr);
    ASSERT_FALSE(gListaSztuczek.empty());
    for (const TSztuczkaPtr& t : gListaSztuczek) {
        UString seq = t->animName;
        size_t start = 0;
        // A trick's animName is a list of ids parted by spaces. For "siad lapa" the first pass
        // takes 0 to 4, the second 5 to 9, and start = 10 ends the loop. Doubled spaces give an
        // empty piece, which is passed over.
        while (start < seq.size()) {
            size_t end = seq.find(u' ', start);
            if (end == UString::npos) end = seq.size();
            if (end > start) {
                EXPECT_NE(mesh->getSztuczkaAnimByID(seq.substr(start, end - start)), nullptr)
                    << toUtf8(t->id) << ": " << toUtf8(seq);
            }
            start = end + 1;
        }
    }
    for (const TAgilityObjectPtr& a : gAgilityObjects)
        EXPECT_NE(mesh->getAnimByID(a->animacja), nullptr) << toUtf8(a->id);
}

TEST_F(TaskContent, ADogIdlingAndPerformingEveryTrickMeetsNoMissingAnimation) {
    GAME->lokacja->moveBox[0] = -400, GAME->lokacja->moveBox[2] = 400;
    GAME->lokacja->moveBox[1] = 0, GAME->lokacja->moveBox[3] = 600;
    setenv("FURBEL_HEADLESS", "1", 1);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3000; ++i) {
        ++gGameTime->units;
        dog->runTasks(1);
    }
    for (const TSztuczkaPtr& t : gListaSztuczek) {
        dog->PROCEDURE_playTrick(t, u"", 1, 1, 1);
        // The cap of 2000 steps turns a trick that never finishes into a failed expectation
        // instead of a hang.
        for (int i = 0; i < 2000 && dog->_isPlayingTrick(); ++i) dog->runTasks(0);
        EXPECT_FALSE(dog->_isPlayingTrick()) << toUtf8(t->id);
    }
    testing::internal::GetCapturedStdout();
    const std::string boxes = testing::internal::GetCapturedStderr();
    // The missing-animation message is looked for in the captured error stream, and only its first
    // 400 characters go into the report.
    EXPECT_EQ(boxes.find("There is no animation"), std::string::npos) << boxes.substr(0, 400);
}

}  // namespace
