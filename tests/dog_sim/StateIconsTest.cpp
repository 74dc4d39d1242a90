/*
 * Drives the dog's need icons through their life in listaStanow: START, where an icon fades in and
 * rises, FLY, where it follows a curve, and STOP in a column at x 25 whose slots go up from y 450
 * in steps of 40. Some tests step one icon with its own update(), others go through the dog's
 * _updateStates(), which also handles waiting turns, hover and removal. gFrameDelta scales the
 * progress of a frame, so expected durations are written as frames times that factor. gMouse,
 * gParticles and gMainGame are shared state that the tests set up themselves.
 */
#include <cmath>

#include "DogFixture.h"
#include "game/dog/TZabawka.h"
#include "toolkit/gui/TMouse.h"

namespace {

class StateIcons : public DogTest {
protected:
    // Frames of update() until the icon leaves `phase` (capped).
    static int framesIn(TState& s, const char16_t* phase) {
        // With the cap, an icon stuck in its phase yields 1000 and fails the caller's check
        // instead of hanging the run.
        int n = 0;
        while (s.state == phase && n < 1000) s.update(), ++n;
        return n;
    }
    // At a frame factor of 1 one icon needs about 101 frames, 51 to fade in and 50 to fly, so 300
    // passes leave room for several that start after one another.
    void settle() {
        for (int f = 0; f < 300; ++f) dog->_updateStates();
    }
    // Gives the shown positions in list order, so the lowest slot comes first. They equal the
    // slots only once the icons have stopped.
    std::vector<float> slotsY() const {
        std::vector<float> ys;
        for (const TStatePtr& s : dog->listaStanow) ys.push_back(s->getMyDim().y);
        return ys;
    }
};

TEST_F(StateIcons, AnIconFadesInRisingThenFliesAlongACurveToItsSlot) {
    // The same checks at two frame factors show that speed follows time and not the number of
    // calls: the fade-in takes about 51 frames at 1 and about 26 at 2.
    for (float ff : {1.0f, 2.0f}) {
        dog->listaStanow.clear();
        gFrameDelta = ff;
        dog->STATE_addState(u"glod");
        ASSERT_EQ(dog->listaStanow.size(), 1u);
        TState& s = *dog->listaStanow[0];
        EXPECT_EQ(s.state, u"START");
        EXPECT_EQ(s.getMyDim().x, 710);
        EXPECT_EQ(s.getMyDim().y, 550);
        EXPECT_EQ(s.a, 0);

        const int fadeIn = framesIn(s, u"START");
        EXPECT_NEAR(fadeIn * ff, 51, 1.5) << ff;  // full alpha after 50, the flight starts next
        EXPECT_EQ(s.a, 1);
        // The rise is 0.2 per frame at factor 1, so 51 frames lift the icon by 10.2, from 550 to
        // 539.8.
        EXPECT_NEAR(s.dim.y, 550 - 0.2f * ff * fadeIn, 1e-3);
        EXPECT_EQ(s.r, 180);
        EXPECT_EQ(s.dr, 270);

        // About halfway, on the curve from the start by (400, 0) to the slot.
        const float startY = s.dim.y;
        int flight = 0;
        while (s.per < 0.45f) s.update(), ++flight;
        // The curve is checked at whatever progress the loop stopped on, so the step size does not
        // matter. At t = 0.5 x would be 177.5 + 200 + 6.25 = 383.75. The y formula has no middle
        // term because the control point's y is 0.
        const float t = s.per, u = 1 - t;
        EXPECT_NEAR(s.x, u * u * 710 + 2 * t * u * 400 + t * t * 25, 0.01f);
        EXPECT_NEAR(s.y, u * u * startY + t * t * 450, 0.01f);
        EXPECT_EQ(s.getMyDim().x, std::trunc(s.x));

        flight += framesIn(s, u"FLY");
        EXPECT_NEAR(flight * ff, 50, 2.5) << ff;
        EXPECT_EQ(s.state, u"STOP");
        EXPECT_EQ(s.getMyDim().x, 25);
        EXPECT_EQ(s.getMyDim().y, 450);
    }
}

// The sparkles of a new icon: small stars, blended (added ones piled up into
// a white disc over the needs' labels), and none of them at the lower right
// where the needs panel and its tabs stand, from where they start to where
// they have faded out.
TEST_F(StateIcons, ANewIconSparklesInSmallBlendedStarsClearOfTheNeedsPanel) {
    for (float ff : {1.0f, 2.0f}) {
        dog->listaStanow.clear();
        clearParticles();
        gFrameDelta = ff;
        dog->STATE_addState(u"glod");
        TState& s = *dog->listaStanow[0];
        for (int f = 0; f < 1000 && s.state != u"STOP"; ++f) s.update();
        EXPECT_GE(gParticles.size(), 3u) << ff;
        for (const TParticlePtr& p : gParticles) {
            EXPECT_EQ(p->n, 3);
            EXPECT_EQ(p->blend, 1);
            EXPECT_LE(p->s, 0.5f);
            EXPECT_LT(p->ds, p->s);
            // Frames until the alpha reaches 0, for example 20 for an alpha of 1 falling by 0.05.
            // Start and end then span a rectangle; as the forbidden area is open to the lower
            // right, four corners outside it keep the whole straight path out of it.
            const float frames = p->a / p->aSpeed;
            for (float x : {p->x, p->x + p->ax * frames})
                for (float y : {p->y, p->y + p->ay * frames})
                    EXPECT_FALSE(x > 600 && y > 410) << x << ", " << y << " at " << ff;
        }
    }
}

TEST_F(StateIcons, IconsStackUpwardsOncePerStateAndOnlyForKnownIds) {
    // The id is matched without regard to case, so the second call adds nothing, and an unknown id
    // is ignored. Three icons remain.
    dog->STATE_addState(u"glod");
    dog->STATE_addState(u"GLOD");
    dog->STATE_addState(u"nieznany");
    dog->STATE_addState(u"smutek");
    dog->STATE_addState(u"brudny");
    dog->STATE_removeState(u"czysty");  // not shown: nothing
    ASSERT_EQ(dog->listaStanow.size(), 3u);
    settle();
    EXPECT_EQ(slotsY(), (std::vector<float>{450, 410, 370}));
    for (const TStatePtr& s : dog->listaStanow) EXPECT_EQ(s->da, 1);
    // Three bare entries bring the list to six, so the next free slot is 450 - 6 * 40 = 210.
    for (int n = 3; n < 6; ++n) dog->listaStanow.push_back(std::make_shared<TState>());
    EXPECT_EQ(dog->getStatePosition().y, 210);
}

// The icons a loaded game adds in one pass come one after the other, so
// that no two seen at once lie on each other, and end in their column.
TEST_F(StateIcons, IconsAddedTogetherNeverPileUpOnTheirWay) {
    const char16_t* ids[] = {u"glod", u"smutek", u"brudny", u"pragnienie", u"zmeczenie", u"chory"};
    for (const char16_t* id : ids) dog->STATE_addState(id);
    ASSERT_EQ(dog->listaStanow.size(), 6u);
    float closest = 1e9f;
    int frames = 0;
    const auto settled = [&] {
        for (const TStatePtr& s : dog->listaStanow)
            if (s->state != u"STOP") return false;
        return true;
    };
    // The cap ends the loop if an icon gets stuck; the check after it then reports the frame
    // count.
    for (; frames < 2000 && !settled(); ++frames) {
        dog->_updateStates();
        for (size_t i = 0; i < dog->listaStanow.size(); ++i)
            for (size_t j = i + 1; j < dog->listaStanow.size(); ++j) {
                const TState &a = *dog->listaStanow[i], &b = *dog->listaStanow[j];
                // An icon still waiting for its turn has alpha 0 and may share its place with
                // others, so it does not count as overlapping.
                if (a.a <= 0 || b.a <= 0) continue;
                const TDim p = a.getMyDim(), q = b.getMyDim();
                closest = std::min(closest, std::hypot(p.x - q.x, p.y - q.y));
            }
    }
    EXPECT_TRUE(settled()) << "after " << frames << " frames";
    // Settled neighbours are 40 apart, so 36 leaves a little slack for icons still on their way.
    EXPECT_GE(closest, 36) << "two icons seen at once overlap";
    EXPECT_EQ(slotsY(), (std::vector<float>{450, 410, 370, 330, 290, 250}));
}

TEST_F(StateIcons, ARemovedIconFadesOutStillCountingAndTheOthersCloseUp) {
    for (const char16_t* id : {u"glod", u"smutek", u"brudny"}) dog->STATE_addState(id);
    settle();
    dog->STATE_removeState(u"glod");
    const TStatePtr going = dog->listaStanow[0];
    int frames = 0;
    ::testing::internal::CaptureStdout();
    // The fading icon keeps its place in the list until it is gone, so the size dropping to 2
    // marks the end of the fade.
    while (dog->listaStanow.size() == 3 && frames < 500) {
        EXPECT_TRUE(dog->STATE_isState(u"glod"));
        dog->STATE_addState(u"glod");  // still shown: no second icon
        dog->_updateStates();
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 1);
    EXPECT_FALSE(dog->STATE_isState(u"glod"));
    // The icons after it were moved and, their x being their slot's, put
    // there within the same pass.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("OK - 25"), std::string::npos) << out;
    // The second icon has moved from 410 to 450 and the third from 370 to 410.
    EXPECT_EQ(slotsY(), (std::vector<float>{450, 410}));
    for (const TStatePtr& s : dog->listaStanow) EXPECT_EQ(s->state, u"STOP");
}

TEST_F(StateIcons, AnIconStillFlyingIsSentToTheSlotFreedBelowIt) {
    dog->STATE_addState(u"glod");
    settle();
    dog->STATE_addState(u"smutek");
    // The copied pointer keeps following this icon after the removal shifts it from index 1 to
    // index 0.
    const TStatePtr flier = dog->listaStanow[1];
    while (flier->state != u"FLY") flier->update();
    for (int f = 0; f < 10; ++f) flier->update();
    const float progress = flier->per;
    EXPECT_EQ(flier->dDim.y, 410);
    // Unlike STATE_removeState, this takes the icon out at once, without a fade.
    dog->STATE_removeTotaly(dog->listaStanow[0]);
    ASSERT_EQ(dog->listaStanow.size(), 1u);
    EXPECT_EQ(flier->state, u"FLY");
    EXPECT_EQ(flier->dDim.y, 450);
    // Only the target changes; the progress is kept, so the flight goes on and does not start
    // over.
    EXPECT_EQ(flier->per, progress);
    framesIn(*flier, u"FLY");
    EXPECT_EQ(flier->getMyDim().y, 450);
}

TEST_F(StateIcons, HoverIsTheSquareAroundASettledIconAndNeverWhileFlying) {
    dog->STATE_addState(u"glod");
    settle();
    // The square reaches 20 to either side, with the lower edge included and the upper one not: an
    // offset of -20 in y still hits, while +20 in x below misses.
    gMouse.x = 25 + 19, gMouse.y = 450 - 20;
    dog->_updateStates();
    EXPECT_EQ(gMainGame->overState, dog->listaStanow[0]);
    gMouse.x = 25 + 20;
    dog->_updateStates();
    EXPECT_EQ(gMainGame->overState, nullptr);

    dog->STATE_addState(u"smutek");
    TState& flier = *dog->listaStanow[1];
    while (flier.state != u"FLY") flier.update();
    flier.update();
    // The mouse is put right on the flying icon, so the 0 from update() comes from its phase and
    // not from its distance.
    gMouse.x = int(flier.x), gMouse.y = int(flier.y);
    EXPECT_EQ(flier.update(), 0);
    gMouse.x = gMouse.y = 0;
}

TEST_F(StateIcons, NothingMovesWhileAToyIsInPlay) {
    dog->STATE_addState(u"glod");
    // A toy being set is enough to halt _updateStates(), so the icon keeps its starting alpha and
    // height.
    gMainGame->zabawka = std::make_shared<TZabawka>();
    for (int f = 0; f < 10; ++f) dog->_updateStates();
    EXPECT_EQ(dog->listaStanow[0]->a, 0);
    EXPECT_EQ(dog->listaStanow[0]->dim.y, 550);
}

TEST_F(StateIcons, RotationTargetsSpreadOverTheList) {
    for (int n : {3, 10}) {
        dog->listaStanow.clear();
        for (int i = 0; i < n; ++i) dog->listaStanow.push_back(std::make_shared<TState>());
        dog->STATE_countRotations();
        // Below six icons the step is fixed at 20, giving 165, 185, 205 for three. From six on 100
        // is shared out, so ten icons get steps of 10 and end at 255.
        const float step = n < 6 ? 20 : 100.0f / n;
        for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(dog->listaStanow[i]->dr, 165 + step * i) << n;
    }
}

TEST_F(StateIcons, TheFrameUpdateRaisesIconsFromTheNeeds) {
    setCalmNeeds();
    // Two needs are lowered from the calm state, and one update() must raise exactly their two
    // icons, with the second already assigned the slot at 410.
    dog->potrzeba[TDog::GLOD] = 20;
    dog->potrzeba[TDog::CZYSTOSC] = 30;
    dog->update();
    EXPECT_TRUE(shows(u"glod"));
    EXPECT_TRUE(shows(u"brudny"));
    EXPECT_EQ(dog->listaStanow.size(), 2u);
    EXPECT_EQ(dog->listaStanow[1]->_pomocniczeDim.y, 410);
}

}  // namespace
