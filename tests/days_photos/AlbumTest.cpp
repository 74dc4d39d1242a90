// The album: pages of four, deleting with the question, the single view
// over every photo, and the album loop with real clicks.
#include "DaysPhotosWorld.h"

namespace days_photos {
namespace {

// One colour for each photo, so a single pixel of a frame tells which photo was drawn there. There
// are five because a page holds four, and the fifth forces a second page.
const uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF};

class Album : public DaysPhotos {
protected:
    // Filled in the order of kColours, so photos[i] has kColours[i] as long as fivePhotos runs on
    // an empty vector.
    std::vector<TFotoPtr> photos;
    void fivePhotos() {
        for (uint32_t c : kColours) photos.push_back(addPhoto(c));
    }
    int active(const char16_t* name) const { return gAparat->gui->getItem(name)->_a; }
};

TEST_F(Album, FivePhotosMakeTwoPagesTheLastWithOneInTheTopLeft) {
    // With no photos there is no page at all, so _updateGui has to cope with a null aktStrona and
    // leave both buttons inactive.
    gAparat->prepare(nullptr);
    gAparat->_updateGui();
    EXPECT_TRUE(gAparat->kolekcja.empty());
    EXPECT_EQ(gAparat->aktStrona, nullptr);
    EXPECT_EQ(active(u"prev") + active(u"next"), 0);

    fivePhotos();
    gAparat->prepare(nullptr);
    ASSERT_EQ(gAparat->kolekcja.size(), 2u);
    // Slots are indexed by row, then column, and fill along the row first: photo i lands on page i
    // / 4, row i % 4 / 2, column i % 2. Photo 2 is therefore at [1][0] of page 0, and photo 4 at
    // [0][0] of page 1.
    const TStronaAlbumu& first = *gAparat->kolekcja[0];
    const TStronaAlbumu& second = *gAparat->kolekcja[1];
    EXPECT_EQ(first.zdjecia[0][0], photos[0]);
    EXPECT_EQ(first.zdjecia[0][1], photos[1]);
    EXPECT_EQ(first.zdjecia[1][0], photos[2]);
    EXPECT_EQ(first.zdjecia[1][1], photos[3]);
    EXPECT_EQ(second.nr, 1);
    EXPECT_EQ(second.zdjecia[0][0], photos[4]);
    EXPECT_EQ(second.zdjecia[0][1], nullptr);
    EXPECT_EQ(second.zdjecia[1][0], nullptr);

    struct Page {
        int prev, next;
    } expected[] = {{0, 1}, {1, 0}};
    EXPECT_EQ(gAparat->aktStrona, gAparat->kolekcja[0]);
    // The loop calls nextPage twice for two pages. The first call turns from page 0 to page 1; the
    // second is made on the last page and must leave it current.
    for (const Page& p : expected) {
        gAparat->_updateGui();
        EXPECT_EQ(active(u"prev"), p.prev);
        EXPECT_EQ(active(u"next"), p.next);
        gAparat->nextPage();
    }
    EXPECT_EQ(gAparat->aktStrona, gAparat->kolekcja[1]) << "no page after the last";

    gAparat->prepare(GAME->dzien);
    EXPECT_EQ(gAparat->aktStrona, nullptr) << "with a day the caller picks the page";
}

// The photo leaves its day only; the page of the same number comes back, or
// the new last one when that page is gone.
TEST_F(Album, DeletingAPhotoLeavesItsDayAndKeepsThePageNumber) {
    // Deleting photo 4 empties page 1, and the four photos left fit on page 0, so the album falls
    // back there. Deleting photo 1 moves the later ones up but page 0 still exists. With Escape
    // nothing changes: page 1 and five photos.
    struct Case {
        int page, photo, key;
        int pageAfter;
        size_t left;
    } cases[] = {{1, 4, VK_RETURN, 0, 4}, {0, 1, VK_RETURN, 0, 4}, {1, 4, VK_ESCAPE, 1, 5}};
    for (const Case& c : cases) {
        newGame();
        // The fixture's vector outlives newGame. Without clearing it, index c.photo would still
        // pick a photo of the previous game.
        photos.clear();
        fivePhotos();
        gAparat->prepare(nullptr);
        gAparat->setStronaByNr(c.page);
        // The answer is set beforehand because usunImage asks and waits for it within the one
        // call.
        question->key = c.key;
        question->asked = question->passes = 0;
        ::testing::internal::CaptureStdout();
        gAparat->usunImage(photos[size_t(c.photo)]);
        ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(testing::Message() << "page " << c.page << " photo " << c.photo);
        EXPECT_EQ(question->asked, 1);
        ASSERT_NE(gAparat->aktStrona, nullptr);
        EXPECT_EQ(gAparat->aktStrona->nr, c.pageAfter);
        EXPECT_EQ(GAME->dzien->zdjecia.size(), c.left);
        EXPECT_EQ(GAME->wszystkieFoty.size(), 5u) << "the photo keeps its number";
        // The count alone would not show which photo went, so the day is searched for this very
        // pointer.
        const bool kept = std::find(GAME->dzien->zdjecia.begin(), GAME->dzien->zdjecia.end(),
                                    photos[size_t(c.photo)]) != GAME->dzien->zdjecia.end();
        EXPECT_EQ(kept, c.left == 5);
    }
}

// Records the photo of each pass of the single view and acts in it.
class TViewingAparat : public TAparat {
public:
    std::vector<TFotoPtr> seen;
    std::function<void(int pass)> onPass;
    void drawFoto(const TFotoPtr& photo) override {
        // Each photo is drawn and recorded before onPass acts, so input given in a pass cannot
        // change what that pass recorded.
        TAparat::drawFoto(photo);
        seen.push_back(photo);
        gNow += 17;
        if (onPass) onPass(int(seen.size()));
    }
};

TEST_F(Album, TheSingleViewLeafsThroughEveryDayAndStopsAtBothEnds) {
    fivePhotos();
    ::testing::internal::CaptureStdout();
    GAME->dodajDzien();
    ::testing::internal::GetCapturedStdout();
    const TFotoPtr later = addPhoto(0x808080);
    // At either end the same photo comes back instead of null. From photos[4], the last of its
    // day, the next one is the first photo of the following day.
    EXPECT_EQ(gAparat->showPrevPhoto(photos[0]), photos[0]);
    EXPECT_EQ(gAparat->showNextPhoto(photos[4]), later);
    EXPECT_EQ(gAparat->showNextPhoto(later), later);

    TRunningClock clock;
    TViewingAparat view;
    view.setup();
    view.onPass = [](int pass) {
        // A click shows its effect two passes later: the one in pass 1 still leaves photos[3] in
        // pass 2 and brings photos[4] in pass 3. The third click, in pass 5, finds nothing after
        // the last photo. Escape in pass 7 is followed by one more drawn pass, which makes eight
        // records.
        if (pass == 1 || pass == 3 || pass == 5) clickAt(760, 560);  // next
        if (pass == 7) tap(VK_ESCAPE);
    };
    view.showImage(photos[3], 0);
    const std::vector<TFotoPtr> expected = {photos[3], photos[3], photos[4], photos[4],
                                            later,     later,     later,     later};
    EXPECT_EQ(view.seen, expected);
    EXPECT_EQ(KeyHitCount(VK_ESCAPE), 0) << "Escape ended the view and is not left for the album";
}

// A photo's colour as drawn, plain or dimmed by the pointer over it: the
// display is shared with other tests' windows, so the real pointer may rest
// on any photo.
bool showsPhoto(const TPixmap& frame, int x, int y, uint32_t colour) {
    const uint32_t drawn = rgbAt(frame, x, y);
    // Each channel is scaled by 200 / 255 in whole numbers, so 0xFFFF00 becomes 0xC8C800. A
    // channel of 0 stays 0, so the dimmed test colours remain distinct from one another.
    auto dimmed = [](uint32_t c) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) out |= ((c >> shift & 0xFF) * 200 / 255) << shift;
        return out;
    };
    return drawn == colour || drawn == dimmed(colour);
}

class TRecordingAparat : public TAparat {
public:
    std::vector<TFotoPtr> shown;
    TPixmap first, turned;
    int passes = 0;
    // Only notes the photo instead of opening the single view, so the album's own loop carries on
    // and the scripted passes keep their count.
    void showImage(TFotoPtr photo, int) override { shown.push_back(photo); }
    int draw() override {
        TAparat::draw();
        gNow += 17;
        ++passes;
        // The comma keeps both actions under the one condition. The frame is grabbed after the
        // base class has drawn it and before the click can turn the page.
        if (passes == 1) first = GrabBackBuffer(), clickAt(772, 300);  // next
        // The turned page is first seen in pass 3, two passes after the click. The point lies 120
        // right and 90 down from the corner of the top-left slot, well inside the photo; the other
        // column starts at x 480 and the lower row at y 315.
        if (passes == 3) turned = GrabBackBuffer(), clickAt(140 + 120, 65 + 90);
        if (passes == 5) tap(VK_ESCAPE);
        return 0;
    }
};

// Real clicks: the first page, "next" to the second, a click on its photo
// opens it, Escape closes the album.
TEST_F(Album, ShowsThePagesTurnsByClickAndOpensThePhotoClicked) {
    fivePhotos();
    TRecordingAparat album;
    album.setup();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(album.mainLoop(nullptr), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("AKT STRONA OK\n"), std::string::npos);
    // Escape is pressed in pass 5, and the loop draws once more before it ends.
    EXPECT_EQ(album.passes, 6);
    EXPECT_EQ(rgbAt(album.first, 30, 30), kAlbumBack);
    EXPECT_TRUE(showsPhoto(album.first, 140 + 120, 65 + 90, kColours[0]));
    EXPECT_TRUE(showsPhoto(album.first, 480 + 120, 315 + 90, kColours[3]));
    EXPECT_TRUE(showsPhoto(album.turned, 140 + 120, 65 + 90, kColours[4]));
    EXPECT_EQ(rgbAt(album.turned, 480 + 120, 65 + 90), kAlbumBack) << "an empty slot";
    ASSERT_EQ(album.shown.size(), 1u);
    // The top-left slot of the second page holds index 4, so opening photos[0] here would mean
    // that the click was matched against the first page.
    EXPECT_EQ(album.shown[0], photos[4]);
}

}  // namespace
}  // namespace days_photos
