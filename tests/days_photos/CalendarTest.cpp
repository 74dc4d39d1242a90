// The calendar: new days with their text and today's contest, leafing,
// the thumbnails with their delayed preview, and the contest-level window.
#include <set>

#include "DaysPhotosWorld.h"

namespace days_photos {
namespace {

class Calendar : public DaysPhotos {
protected:
    TGuiObjectPtr widget(const char16_t* name) const { return gKalendarz->gui->getItem(name); }
    void addDays(int n) {
        ::testing::internal::CaptureStdout();
        for (int i = 0; i < n; ++i) GAME->dodajDzien();
        ::testing::internal::GetCapturedStdout();
    }
};

// The fixture's game has made its first day; every later day draws a text
// from line 2 on and takes the queue's head as today's contest.
TEST_F(Calendar, NewDaysTakeTheirTextAndTodaysContestFromTheQueue) {
    ASSERT_EQ(GAME->dni.size(), 1u);
    EXPECT_EQ(GAME->dzien->nr, 1);
    EXPECT_EQ(GAME->dzien->txt, fromUtf8(kDayTexts[0]));
    EXPECT_EQ(gKalendarz->aktDay, nullptr) << "the first day leaves the page alone";

    std::set<std::string> texts;
    for (int day = 2; day <= 30; ++day) {
        const TDzienPtr head = gGameTime->najblizsze.at(0), next = gGameTime->najblizsze.at(1);
        addDays(1);
        ASSERT_EQ(GAME->dzien->nr, day);
        EXPECT_EQ(gKalendarz->aktDay, GAME->dzien);
        EXPECT_EQ(gGameTime->konkurs, head->konkurs);
        EXPECT_EQ(gGameTime->rodzaj, head->rodzaj);
        ASSERT_EQ(gGameTime->najblizsze.size(), 4u);
        EXPECT_EQ(gGameTime->najblizsze[0], next);
        texts.insert(toUtf8(GAME->dzien->txt));
    }
    EXPECT_EQ(texts, (std::set<std::string>{kDayTexts[1], kDayTexts[2]}));
}

// The page heading puts the number where the text's "#" stands, or first.
TEST_F(Calendar, TheDayHeadingPlacesItsNumber) {
    const struct { const char* text; int nr; const char* heading; } cases[] = {
        {"Day #", 12, "Day 12"}, {"# of the diary", 3, "3 of the diary"}, {"day", 2, "2 day"}, {"", 1, "1 "}};
    for (const auto& c : cases) {
        gKalendarz->dniZycia = fromUtf8(c.text);
        EXPECT_EQ(toUtf8(gKalendarz->dayTitle(c.nr)), c.heading) << c.text;
    }
}

TEST_F(Calendar, PrevAndNextTurnOnlyTowardsADayThatExists) {
    struct Case {
        int days, page;
        int prev, next;
    } cases[] = {{1, 0, 0, 0}, {3, 0, 0, 1}, {3, 1, 1, 1}, {3, 2, 1, 0}};
    for (const Case& c : cases) {
        newGame();
        addDays(c.days - 1);
        gKalendarz->aktDay = GAME->dni[size_t(c.page)];
        gKalendarz->_updateGui();
        SCOPED_TRACE(testing::Message() << c.days << " days, page " << c.page);
        EXPECT_EQ(widget(u"prev")->_a, c.prev);
        EXPECT_EQ(widget(u"next")->_a, c.next);
        EXPECT_EQ(widget(u"prev")->_v + widget(u"next")->_v, 2);
        // Turning past either end keeps the page.
        if (!c.prev) gKalendarz->prevDay();
        if (!c.next) gKalendarz->nextDay();
        EXPECT_EQ(gKalendarz->aktDay, GAME->dni[size_t(c.page)]);
    }
}

// Real clicks and keys: the calendar opens on today, "prev" turns back, the
// developer's right arrow adds a day and shows it, "ok" closes.
TEST_F(Calendar, OpensOnTodayTurnsBackAddsADayByKeyAndClosesOnOk) {
    addDays(2);
    TWatched<TKalendarz> calendar;
    calendar.setup();
    gKalendarz = std::shared_ptr<TKalendarz>(&calendar, [](TKalendarz*) {});
    int opened = 0, turned = 0;
    calendar.onPass = [&](int pass) {
        if (pass == 1) opened = calendar.aktDay->nr, clickAt(250, 445);
        if (pass == 3) turned = calendar.aktDay->nr, tap(VK_RIGHT);
        if (pass == 5) clickAt(560, 505);
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(calendar.mainLoop(), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(turned, 2);
    EXPECT_EQ(GAME->dni.size(), 4u);
    EXPECT_EQ(calendar.aktDay, GAME->dzien);
    EXPECT_EQ(calendar.passes, 6);
    gKalendarz.reset();
}

// Five photos of distinct colours: four thumbnails, 40 x 30 each at
// (210 + 50 i, 300); the enlarged one only after 50 frames over one of them,
// and the wait starts again on the next one.
TEST_F(Calendar, ShowsFourThumbnailsAndThePreviewAfterFiftyFramesOfHovering) {
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF};
    std::vector<TFotoPtr> photos;
    for (uint32_t c : colours) photos.push_back(addPhoto(c));
    gKalendarz->prepare();
    const auto frame = [] { return blackFrame([] { gKalendarz->draw(); }); };
    const TPixmap shown = frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rgbAt(shown, 230 + 50 * i, 310), colours[i]) << i;
    EXPECT_NE(rgbAt(shown, 430, 310), colours[4]);

    gMouse.x = 270, gMouse.y = 310;  // thumbnail 1
    int frames = 0;
    while (gKalendarz->overAlpha <= 0 && frames < 100) gKalendarz->_updateOver(), ++frames;
    EXPECT_EQ(gKalendarz->overFoto, photos[1]);
    EXPECT_EQ(frames, 52);  // one to pick it, fifty to climb from -1 to 0, one more
    // The preview at 0.3 with its corner 50 up-left of the shadow's place.
    gKalendarz->overAlpha = 1;
    EXPECT_EQ(rgbAt(frame(), 213 + 200, 253 + 150), colours[1]);

    gMouse.x = 320;  // thumbnail 2
    gKalendarz->_updateOver();
    EXPECT_EQ(gKalendarz->overFoto, photos[2]);
    EXPECT_EQ(gKalendarz->overAlpha, -1.0f);
    gMouse.x = 600;
    gKalendarz->_updateOver();
    EXPECT_EQ(gKalendarz->overFoto, nullptr);
}

class TRecordingAparat : public TAparat {
public:
    std::vector<std::pair<TFotoPtr, int>> shown;
    void showImage(TFotoPtr photo, int fromCalendar) override { shown.emplace_back(photo, fromCalendar); }
};

TEST_F(Calendar, ClickingAThumbnailOpensItsPhotoBeforeThePreviewShows) {
    std::vector<TFotoPtr> photos;
    for (uint32_t c : {0xFF0000u, 0x00FF00u, 0x0000FFu}) photos.push_back(addPhoto(c));
    auto album = std::make_shared<TRecordingAparat>();
    gAparat = album;
    gKalendarz->prepare();
    gMouse.x = 325, gMouse.y = 305;
    gMouse.leftPressed = 1;
    gKalendarz->_updateOver();
    ASSERT_EQ(album->shown.size(), 1u);
    EXPECT_EQ(album->shown[0].first, photos[2]);
    EXPECT_EQ(album->shown[0].second, 1);
    EXPECT_EQ(gMouse.leftPressed, 0) << "the press is taken";
}

// Each kind shows the player's level in it; a level from an edited save is
// held to the five names.
TEST_F(Calendar, TheLevelWindowNamesThePlayersLevelInEachKindAndFadesOnOk) {
    TWatched<TDaneKonkursow> levels;
    levels.setup();
    struct Case {
        int level[3];
        const char* lines[3];
    } cases[] = {{{0, 1, 2}, {"L0 beauty", "L1 agility", "L2 obedience"}},
                 {{4, 3, 0}, {"L4 beauty", "L3 agility", "L0 obedience"}},
                 {{9, -2, 4}, {"L4 beauty", "L0 agility", "L4 obedience"}}};
    for (const Case& c : cases)
        for (int k = 0; k < 3; ++k) {
            GAME->poziomKonkursu[k] = c.level[k];
            EXPECT_EQ(toUtf8(levels.levelLine(k)), c.lines[k]);
        }

    TWatched<TKalendarz> calendar;
    calendar.setup();
    calendar.tick = 0;
    int full = 0;
    levels.onPass = [&](int pass) {
        if (levels.alpha == 1 && !full) full = pass, clickAt(400, 398);
    };
    levels.mainLoop(&calendar);
    EXPECT_NEAR(full, 20, 1);
    EXPECT_NEAR(levels.passes - full, 20, 2);
    EXPECT_EQ(calendar.passes, levels.passes) << "the calendar is drawn behind every pass";
    EXPECT_EQ(levels.alpha, 0.0f);
}

}  // namespace
}  // namespace days_photos
