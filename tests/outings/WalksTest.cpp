// The walks as places of the in-game screen, over the program folder's
// content: a pass in the park, the meadow or the lake marks the day's walk,
// plays the place's own sounds and draws the night over it; the house's
// rooms stay lit and the garden is no walk.
#include <string>
#include <vector>

#include "OutingsFixture.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"

namespace {

class Walks : public OutingsWindow {
protected:
    static void SetUpTestSuite() {
        if (!openWindow()) return;
        recordSounds();
        ::testing::internal::CaptureStdout();
        globalSnd::setupThemes();  // before the places, which name their themes
        ::testing::internal::GetCapturedStdout();
        loadPlaces();
        ready = true;
    }
    static void TearDownTestSuite() {
        dropPlaces();
        dropSounds();
        closeWindow();
    }

    void SetUp() override {
        OutingsWindow::SetUp();
        if (IsSkipped()) return;
        TMainGame::hooks = {};
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        gMainGame->setup();
        gMainGame->where.clear();
        gMainGame->fade = gMainGame->dFade = 0;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        gMainGame.reset();
        OutingsWindow::TearDown();
    }

    // One pass of the in-game screen in `place` at h:00; its picture.
    static TPixmap passIn(UStringView place, int h) {
        gMainGame->lokacja = locationById(place);
        setTime(h, 0);
        return blackFrame([] {
            gMainGame->update();
            gMainGame->draw();
        });
    }
    // The picture's brightness where only the place's background shows.
    static double brightness(const TPixmap& p) {
        double sum = 0;
        for (int x = 150; x <= 650; x += 100)
            for (int y = 120; y <= 420; y += 100) {
                const uint32_t c = rgbAt(p, x, y);
                sum += double((c >> 16) + ((c >> 8) & 255) + (c & 255));
            }
        return sum;
    }
};

TEST_F(Walks, AWalkMarksTheDayPlaysItsOwnSoundsAndDarkensAtNight) {
    struct Case {
        const char16_t* place;
        const char* sounds;  // the theme's folder prefix
        int walkFlag;
        bool darkAtNight;
    } cases[] = {
        {u"PARK", "sfx/otoczenie/park", 1, true},
        {u"LAKA", "sfx/otoczenie/laka", 1, true},
        {u"JEZIORO", "sfx/otoczenie/jezioro", 1, true},
        {u"OGROD", "sfx/otoczenie/ogrod", 0, true},
        {u"SALON", "sfx/otoczenie/dom", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.place));
        gGameTime->bylSpacer = 0;
        sounds->played.clear();
        const TPixmap noon = passIn(c.place, 12);
        EXPECT_EQ(gGameTime->bylSpacer, c.walkFlag);
        ASSERT_FALSE(sounds->played.empty());
        EXPECT_EQ(sounds->played.back().rfind(c.sounds, 0), 0u) << sounds->played.back();

        const TPixmap night = passIn(c.place, 21);
        if (toUtf8(c.place) == "PARK") {
            shot(noon, "walk-park-noon");
            shot(night, "walk-park-night");
        }
        const double ratio = brightness(night) / brightness(noon);
        if (c.darkAtNight)
            EXPECT_NEAR(ratio, 0.3, 0.03) << "the night's cover is 0.7";
        else
            EXPECT_NEAR(ratio, 1.0, 0.01);
    }
}

}  // namespace
