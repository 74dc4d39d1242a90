// The jigsaw: the cut of the photo, swaps and locks with their bursts, the
// pointer and the selection, the play-again and leave questions, and a photo
// that cannot be read.
#include <deque>

#include "DaysPhotosWorld.h"
#include "game/shell/TGame.h"

namespace days_photos {
namespace {

// Cell (c, r) of the stored photo in its own colour.
uint32_t cellColour(int c, int r) { return uint32_t(40 + 50 * c) << 16 | uint32_t(40 + 50 * r) << 8 | 0xC8; }

// A loose piece is drawn in grey 200: the colour dimmed by 200/255.
uint32_t dimmed(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) out |= (((rgb >> shift) & 255) * 200 / 255) << shift;
    return out;
}

bool near(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 10) return false;
    return true;
}

// Asks its questions of a script, and acts in a chosen pass.
class TAskingPuzzle : public TWatched<TPuzzle> {
public:
    std::vector<UString> asked;
    std::deque<int> answers;

protected:
    int ask(UStringView text) override {
        asked.emplace_back(text);
        if (answers.empty()) return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

class Jigsaw : public DaysPhotos {
protected:
    TAskingPuzzle puzzle;
    void SetUp() override {
        DaysPhotos::SetUp();
        if (IsSkipped()) return;
        TPixmap pix(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) pix.setRgba(x, y, cellColour(x / 160, y / 120) << 8 | 0xFF);
        ASSERT_TRUE(SavePixmapAsJpeg(pix, GAME->url + u"/foto1.jpg", 95));
        auto photo = std::make_shared<TFoto>();
        photo->n = 1;
        photo->url = GAME->url + u"/foto1.jpg";
        GAME->wszystkieFoty.push_back(photo);
        GAME->dzien->zdjecia.push_back(photo);
        puzzle.setup();
        puzzle.setPhoto(photo);
    }
    TPuzelPtr at(int c, int r) const { return puzzle.pieceAt(c, r); }
    TPuzelPtr own(int c, int r) const { return puzzle.puzzle[c][r]; }  // the piece that belongs there
    // Moves pieces without locking, as the shuffle does.
    void place(const TPuzelPtr& a, const TPuzelPtr& b) { puzzle.changePositionShuffle(a, b); }
    std::string swapped(const TPuzelPtr& a, const TPuzelPtr& b) {
        ::testing::internal::CaptureStdout();
        puzzle.clickPuzzel(a);
        puzzle.clickPuzzel(b);
        return ::testing::internal::GetCapturedStdout();
    }
    // Sorts every piece home but the last pair, through swaps that lock.
    void solveAllButTwo() {
        for (int k = 0; k < 25; ++k) {
            const int c = k % 5, r = k / 5;
            const TPuzelPtr here = at(c, r), home = own(c, r);
            if (here == home) continue;
            int wrong = 0;
            for (int j = 0; j < 25; ++j) wrong += at(j % 5, j / 5) != own(j % 5, j / 5);
            if (wrong == 2) break;
            puzzle.changePosition(here, home);
        }
    }
};

TEST_F(Jigsaw, EachPieceShowsItsCellAndASwapBringingBothHomeLocksBothWithABurstEach) {
    puzzle._preparePuzzles();
    const TPixmap whole = blackFrame([&] { puzzle.draw(); });
    for (int k = 0; k < 25; ++k) {
        const int c = k % 5, r = k / 5;
        const uint32_t shown = rgbAt(whole, int(TPuzel::cellX(c)), int(TPuzel::cellY(r)));
        EXPECT_TRUE(near(shown, dimmed(cellColour(c, r)))) << c << "," << r;
    }

    place(own(0, 0), own(1, 0));
    const std::string out = swapped(own(0, 0), own(1, 0));
    EXPECT_TRUE(own(0, 0)->locked());
    EXPECT_TRUE(own(1, 0)->locked());
    EXPECT_EQ(gParticles.size(), 32u);
    EXPECT_EQ(puzzle.clicked, nullptr);
    EXPECT_EQ(out, "PUZZEL : 1, 0\nPUZDIM : 0, 0   wlasciwaPozycja: 0, 0\nPUZDIM : 1, 0   wlasciwaPozycja: 1, 0\n");

    // Three pieces in a ring: one swap brings one home.
    gParticles.clear();
    place(own(2, 0), own(3, 0));
    place(own(2, 0), own(4, 0));
    const TPuzelPtr a = at(2, 0), b = own(2, 0);
    swapped(a, b);
    EXPECT_TRUE(own(2, 0)->locked());
    EXPECT_EQ(int(own(3, 0)->locked()) + int(own(4, 0)->locked()), 0);
    EXPECT_EQ(gParticles.size(), 16u);
}

TEST_F(Jigsaw, OnlyLoosePiecesTakeThePointerAndASwapClearsTheSelection) {
    puzzle._preparePuzzles();  // every piece home but none locked, as a shuffle may leave one
    const TPuzelPtr home = own(2, 2);
    gMouse.x = int(TPuzel::cellX(2)), gMouse.y = int(TPuzel::cellY(2));
    EXPECT_EQ(home->update(), 1) << "a loose piece in its own cell is still clickable";
    home->state = u"OK";
    puzzle._updatePuzzles();
    EXPECT_EQ(puzzle.over, nullptr) << "a locked piece is not under the pointer";

    place(own(0, 4), own(4, 4));
    puzzle.clickPuzzel(own(0, 4));
    puzzle.clickPuzzel(own(0, 4));
    EXPECT_EQ(puzzle.clicked, own(0, 4)) << "clicking the selected piece keeps it selected";
    ::testing::internal::CaptureStdout();
    puzzle.clickPuzzel(own(4, 4));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(puzzle.clicked, nullptr);
    EXPECT_TRUE(own(0, 4)->locked() && own(4, 4)->locked());
}

// Real clicks make the last swap; the question comes in the next pass. Yes
// reshuffles the same photo, no fades out and ends the jigsaw.
TEST_F(Jigsaw, TheLastLockAsksToPlayAgainYesReshufflesNoLeaves) {
    puzzle.answers = {1, 0};
    int phase = 0, solvedPass = 0;
    std::vector<std::pair<int, int>> last;
    auto clickCell = [](std::pair<int, int> cell) {
        clickAt(int(TPuzel::cellX(cell.first)), int(TPuzel::cellY(cell.second)));
    };
    puzzle.onPass = [&](int pass) {
        if (puzzle.fade != 0 || puzzle.dFade != 0) return;
        if (phase == 0) {
            solveAllButTwo();
            for (int k = 0; k < 25; ++k)
                if (at(k % 5, k / 5) != own(k % 5, k / 5)) last.emplace_back(k % 5, k / 5);
            ASSERT_EQ(last.size(), 2u);
            clickCell(last[0]);
            phase = 1;
        } else if (phase == 1 && puzzle.clicked) {
            clickCell(last[1]);
            phase = 2;
        } else if (phase == 2 && puzzle.solved()) {
            EXPECT_TRUE(puzzle.asked.empty()) << "the lock's own pass asks nothing yet";
            solvedPass = pass;
            phase = 3;
        } else if (phase == 3) {
            // Faded in again after yes: a new shuffle, solved here at once.
            EXPECT_EQ(puzzle.asked.size(), 1u);
            EXPECT_FALSE(puzzle.solved());
            for (const auto& column : puzzle.puzzle)
                for (const TPuzelPtr& piece : column) piece->puzDim = piece->wlasciwaPozycja;
            phase = 4;
        }
    };
    ::testing::internal::CaptureStdout();
    puzzle.mainLoop();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(phase, 4);
    ASSERT_EQ(puzzle.asked.size(), 2u);
    EXPECT_EQ(puzzle.asked[0], u"Again?");
    EXPECT_EQ(puzzle.fade, 1.0f);
    size_t shuffles = 0;
    for (size_t i = out.find("PUZZLE :"); i != std::string::npos; i = out.find("PUZZLE :", i + 1)) ++shuffles;
    EXPECT_EQ(shuffles, 2u);
    EXPECT_GT(solvedPass, 0);
}

TEST_F(Jigsaw, TheLeaveQuestionComesOnlyOnceFadedInAndYesFadesOut) {
    puzzle.answers = {0, 1};
    int phase = 0, fadedIn = 0;
    puzzle.onPass = [&](int pass) {
        if (pass == 1) tap(VK_ESCAPE);  // while fading in: nothing
        if (puzzle.fade != 0) return;
        if (phase == 0) {
            EXPECT_TRUE(puzzle.asked.empty());
            fadedIn = pass, phase = 1, tap(VK_ESCAPE);  // asked, answered no
        } else if (phase == 1 && puzzle.asked.size() == 1) {
            phase = 2, tap(VK_ESCAPE);  // asked again, answered yes
        }
    };
    ::testing::internal::CaptureStdout();
    puzzle.mainLoop();
    ::testing::internal::GetCapturedStdout();
    EXPECT_NEAR(fadedIn, 20, 2);
    ASSERT_EQ(puzzle.asked.size(), 2u);
    EXPECT_EQ(puzzle.asked[0], u"Leave?");
    EXPECT_EQ(puzzle.fade, 1.0f);
}

TEST_F(Jigsaw, APhotoThatCannotBeReadIsToldAndNotPlayed) {
    auto lost = std::make_shared<TFoto>();
    lost->n = 7;
    puzzle.setPhoto(lost);
    ::testing::internal::CaptureStdout();
    puzzle.mainLoop();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, ::testing::MatchesRegex("NO IMG\nEKRAN : [^\n]*TClosingPopUp\n")) << "only its message is shown";
    EXPECT_EQ(popup->shown, 1);
    EXPECT_EQ(puzzle.passes, 0);
}

}  // namespace
}  // namespace days_photos
