// The camera (film, storing, a failed store), photos read back from the
// dog's folder, and the photo sale offer.
#include "DaysPhotosWorld.h"
#include "game/dog/TDog.h"
#include "game/shell/TLoading.h"

namespace days_photos {
namespace {

// Takes photos of a flat, known scene, so that one pixel of the stored file is enough to recognise
// which photo it is.
class Camera : public DaysPhotos {
protected:
    // The in-game screen has drawn the scene: here one colour.
    void photograph(uint32_t rgb) {
        SetClsColor(0, 0, 0);
        Cls();
        // Splits 0xRRGGBB into channels: 0xC03020 gives 192, 48 and 32. The drawing colour stays
        // set after the rectangle, so it is put back to white before the photo is made.
        SetColor(int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255));
        DrawRect(0, 0, 800, 600);
        SetColor(255, 255, 255);
        ::testing::internal::CaptureStdout();
        gAparat->makeFoto();
        out = ::testing::internal::GetCapturedStdout();
    }
    std::string out;
};

// Compares channel by channel with a tolerance of 8, because JPEG does not keep colours exactly.
// 0xC03020 matches 0xC83020, which is 8 off in red, but not 0xC93020. Bits above the low 24 are
// ignored.
bool near(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 8) return false;
    return true;
}

TEST_F(Camera, EachPhotoUsesOneFilmIsStoredAndJoinsToday) {
    gAparat->klisza = 2;
    // The film goes from 2 to 1 to 0 while the photo numbers rise from 1. The two scenes differ in
    // colour, so a second file that merely repeated the first would be noticed.
    for (int n = 1; n <= 2; ++n) {
        photograph(n == 1 ? 0xC03020 : 0x2040C0);
        EXPECT_EQ(gAparat->klisza, 2 - n);
        ASSERT_EQ(GAME->dzien->zdjecia.size(), size_t(n));
        const TFotoPtr photo = GAME->dzien->zdjecia.back();
        EXPECT_EQ(photo->n, n);
        EXPECT_EQ(GAME->wszystkieFoty.back(), photo);
        EXPECT_EQ(gAparat->justTaken, photo);
        // Read back from disk, not from the photo object, so this checks the file itself. The
        // pixel is RGBA, and the shift by 8 drops alpha to leave RGB.
        const TPixmapPtr stored = LoadPixmap(fromUtf8(photoFile(n).string()));
        ASSERT_TRUE(stored) << photoFile(n);
        EXPECT_EQ(stored->width(), 800);
        EXPECT_TRUE(near(stored->rgba(400, 300) >> 8, n == 1 ? 0xC03020 : 0x2040C0));
    }
    EXPECT_EQ(gAparat->jestFilm(), 0);
    gAparat->klisza = -3;  // an edited save
    EXPECT_EQ(gAparat->jestFilm(), 0);
    gAparat->addFilm(10);
    // A negative count is not raised to zero before adding: -3 + 10 gives 7.
    EXPECT_EQ(gAparat->klisza, 7);
    EXPECT_EQ(popup->shown, 0);
}

TEST_F(Camera, APhotoThatCannotBeStoredUsesNoFilmJoinsNoDayAndIsTold) {
    gAparat->klisza = 5;
    // The failure setting stays on until it is set to -1 below, where the same scene is
    // photographed again and must succeed as photo 1.
    SetWriteFailureForTests(0);
    photograph(0xC03020);
    EXPECT_EQ(popup->shown, 1);
    EXPECT_NE(out.find("FOTO NIE ZAPISANE"), std::string::npos);
    EXPECT_EQ(gAparat->klisza, 5);
    EXPECT_TRUE(GAME->dzien->zdjecia.empty());
    EXPECT_TRUE(GAME->wszystkieFoty.empty());
    EXPECT_EQ(gAparat->justTaken, nullptr);

    SetWriteFailureForTests(-1);
    photograph(0xC03020);
    ASSERT_EQ(GAME->wszystkieFoty.size(), 1u);
    EXPECT_EQ(GAME->wszystkieFoty[0]->n, 1) << "the failed photo took no number";
}

// A photo read back with a game has only its number and file: its picture is
// read when first shown; a missing file keeps the slot and draws nothing.
TEST_F(Camera, APhotoReadBackFindsItsPictureOrDrawsNothing) {
    // Only foto1.jpg is written, so photo 2 has a valid number and path but no file behind it.
    ASSERT_TRUE(SavePixmapAsJpeg(solid(0x20A0C0), TGame::dogFolder(u"Reks") + u"/foto1.jpg", 90));
    auto stored = std::make_shared<TFoto>(), missing = std::make_shared<TFoto>();
    stored->n = 1;
    missing->n = 2;
    for (const TFotoPtr& p : {stored, missing}) {
        // The objects are built by hand with a number and a path only, and must be put both in the
        // game's full list and in the day's list.
        p->url = TGame::photoPath(TGame::dogFolder(u"Reks"), p->n);
        GAME->wszystkieFoty.push_back(p);
        GAME->dzien->zdjecia.push_back(p);
    }
    ASSERT_TRUE(stored->image());
    EXPECT_EQ(stored->image()->width(), 800);
    EXPECT_EQ(missing->image(), nullptr);
    // Without a picture the size is still reported as 800 x 600, so code that lays out the photo
    // needs no special case for it.
    EXPECT_EQ(missing->width(), 800);
    EXPECT_EQ(missing->height(), 600);

    gAparat->prepare(nullptr);
    ::testing::internal::CaptureStdout();
    const TPixmap album = blackFrame([] { gAparat->draw(); });
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(near(rgbAt(album, 140 + 120, 65 + 90), 0x20A0C0));
    EXPECT_EQ(rgbAt(album, 480 + 120, 65 + 90), kAlbumBack);
    // The missing photo keeps its labels, so it can still be deleted.
    gMouse.x = 480 + 60, gMouse.y = 65 + 180 + 5 + 5;
    // Hovering is worked out from the mouse position alone. The point is 10 below the bottom edge
    // of the 180 high slot, among the labels and not on the photo.
    gAparat->_updateFotos();
    EXPECT_EQ(gAparat->overUsun, missing);
    gKalendarz->prepare();
    // No expectation follows: it is enough that the calendar gets through drawing a day in which
    // one picture is null.
    blackFrame([] { gKalendarz->draw(); });
}

// --- the sale ----------------------------------------------------------------------

class TScriptedSale : public TWatched<TSprzedazFot> {
public:
    int dice = 1, offers = 0;
    bool real = false;  // run the real window, else only count it
    // Counts every offer before deciding whether to run the window, so check() can be tested for
    // its decision alone without any input.
    void mainloop() override {
        ++offers;
        if (real) TWatched<TSprzedazFot>::mainloop();
    }

protected:
    // Replaces the random roll, so each case decides for itself whether the offer comes up.
    int roll() const override { return dice; }
};

class Sale : public DaysPhotos {
protected:
    TScriptedSale sale;
    void SetUp() override {
        DaysPhotos::SetUp();
        // A skip inside the base SetUp returns only from that function, so without this test the
        // sale would be set up in a world that was not prepared.
        if (IsSkipped()) return;
        sale.setup();
    }
};

TEST_F(Sale, IsOfferedOnlyOnAOneForAPhotoJustTaken) {
    const TFotoPtr photo = addPhoto(0xC03020);
    struct Case {
        bool taken;
        int dice;
        int offers;
    } cases[] = {{false, 1, 0}, {true, 2, 0}, {true, 1, 1}, {true, 50, 0}};
    for (const Case& c : cases) {
        sale.offers = 0;
        sale.dice = c.dice;
        // Set again for each case because check() clears it whether or not an offer is made. A
        // photo thus gets a single chance of being offered.
        gAparat->justTaken = c.taken ? photo : nullptr;
        sale.check();
        EXPECT_EQ(sale.offers, c.offers) << c.taken << " " << c.dice;
        EXPECT_EQ(gAparat->justTaken, nullptr);
    }
}

// Real input: "ok" sells for exactly 25, "anuluj" and Escape decline; the
// photo stays with its day either way. Space reloads the text and the screen
// file only (no loading step).
TEST_F(Sale, SellingPaysExactlyTwentyFiveAndDecliningNothing) {
    // An earlier photo of another colour, so that taking the day's first photo instead of the one
    // just taken would show in sale.foto and in the pixels.
    addPhoto(0x404040);
    const TFotoPtr photo = addPhoto(0xC03020);
    gLoading = std::make_shared<TLoading>();
    // The shared text file is overwritten in every case; its contents are kept here and written
    // back at the end for the tests that follow.
    const std::string texts = readFile(World::program / "txt/kalendarz.txt");
    struct Case {
        const char* what;
        std::function<void()> answer;
        int paid;
    } cases[] = {{"ok", [] { clickAt(470, 480); }, 25},
                 {"anuluj", [] { clickAt(330, 480); }, 0},
                 {"Escape", [] { tap(VK_ESCAPE); }, 0}};
    for (const Case& c : cases) {
        // Reset for every case so that payments do not add up: "ok" must leave 125, the other two
        // answers 100.
        gCashManager->kasa = 100;
        sale.real = true;
        sale.passes = 0;
        sale.grabPass = 1;
        sale.onPass = [&](int pass) {
            // Space comes one pass before the answer, so the reload happens while the window is
            // still open. The answer in pass 2 is followed by a last pass, hence three in all.
            if (pass == 1) tap(VK_SPACE);
            if (pass == 2) c.answer();
        };
        // The offer is the sixth line of the file. The other lines are plain numbers, so reading a
        // wrong line would give a different text.
        World::text("txt/kalendarz.txt", "1\n2\n3\n4\n5\nReloaded offer\n7\n8\n9\n10\n11\n");
        gAparat->justTaken = photo;
        sale.dice = 1;
        ::testing::internal::CaptureStdout();
        sale.check();
        ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gCashManager->kasa, 100 + c.paid);
        EXPECT_EQ(sale.passes, 3);
        EXPECT_EQ(sale.foto, photo);
        EXPECT_EQ(GAME->dzien->zdjecia.back(), photo);
        EXPECT_EQ(sale.pytanieTxt, u"Reloaded offer");
        // The photo at 0.375 (300 x 225) centred on (400, 250).
        EXPECT_EQ(rgbAt(sale.picture, 255, 141), 0xC03020u);
        // The photo spans x 250 to 550 and y 137.5 to 362.5. This point and the one before lie
        // just inside opposite corners; the next lies 5 left of the edge and must not have the
        // photo's colour.
        EXPECT_EQ(rgbAt(sale.picture, 545, 358), 0xC03020u);
        EXPECT_NE(rgbAt(sale.picture, 245, 250), 0xC03020u);
    }
    // The counter starts with the fresh TLoading above and is still 0 after three reloads.
    EXPECT_EQ(gLoading->counter, 0);
    gLoading.reset();
    World::text("txt/kalendarz.txt", texts);
}

}  // namespace
}  // namespace days_photos
