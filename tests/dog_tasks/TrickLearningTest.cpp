/*
 * Checks how a dog moves a trick from the list of those being learned, listaNauki, to the known
 * ones, znaneSztuczki. Each success raises the trick's level by a step drawn from two inborn
 * traits, and reaching 100 completes it, which fires the trickLearned hook and lays out the bar.
 * The ready-made route skips the counting and the hook but ends in the same known list. Tricks
 * come from the fixture's addTrick, which also registers them in the global gListaSztuczek that
 * lookups by name depend on.
 */
#include "TaskFixture.h"
#include "game/dog/TNauka.h"

namespace {

TEST_F(TaskTest, TricksAreLearnedWhenSuccessesReachAHundred) {
    // The step is a third of the two traits' sum: 60 and 60 add 40, so the third success reaches
    // 120; 100 and 100 add about 66.7, so the second passes 100.
    struct Case {
        float obedience, intelligence;
        int successes;
    };
    // 10 and 20 add 10 a success: exactly 100 completes.
    for (const Case c : {Case{60, 60, 3}, Case{100, 100, 2}, Case{10, 20, 10}}) {
        // One dog serves all the cases, so what the previous case taught it must be emptied first.
        dog->listaNauki.clear();
        dog->znaneSztuczki.clear();
        gListaSztuczek.clear();
        const TSztuczkaPtr t = addTrick(u"SIAD", u"siad");
        dog->wrodzonaCecha[TDog::POSLUSZENSTWO] = c.obedience;
        dog->wrodzonaCecha[TDog::INTELIGENCJA] = c.intelligence;
        dog->cecha[TDog::INTELIGENCJA] = 50;
        int rewards = 0;
        // A call with particles counts 1 and one without counts 100, so a total of exactly 1
        // proves a single call, made with particles.
        TDog::hooks.trickLearned = [&](bool particles) { rewards += particles ? 1 : 100; };
        // Stops one success short, so the trick must still be in learning before the call that
        // completes it.
        for (int i = 1; i < c.successes; ++i) {
            dog->PROCEDURE_trickLearn(t);
            ASSERT_FALSE(dog->__dogKnowTrick(t)) << c.obedience << " success " << i;
        }
        ASSERT_NE(dog->__dogIsLearningTrick(t), nullptr);
        dog->PROCEDURE_trickLearn(t);
        EXPECT_TRUE(dog->__dogKnowTrick(t)) << c.obedience;
        EXPECT_TRUE(dog->listaNauki.empty());
        EXPECT_EQ(rewards, 1);
        EXPECT_FLOAT_EQ(dog->cecha[TDog::INTELIGENCJA], 51);
        EXPECT_EQ(t->s, 0);
        EXPECT_EQ(t->ds, 1);
        EXPECT_EQ(t->dDim.x, 410);  // alone in the bar
        EXPECT_EQ(t->dDim.y, 35);
    }
}

TEST_F(TaskTest, EachSuccessIsReportedOnStandardOutput) {
    const TSztuczkaPtr t = addTrick(u"SIAD", u"siad");
    dog->wrodzonaCecha[0] = 60;
    dog->wrodzonaCecha[1] = 60;
    // This value shows up in the printed text only; the sum of 120 comes from the two inborn 60s,
    // and a third of it, 40, is added.
    dog->cecha[1] = 33;
    testing::internal::CaptureStdout();
    dog->__didDogLearnedTrick(t);
    dog->__didDogLearnedTrick(t);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string zeros(41, '0');
    const std::string head = "DODAJNIK SKLADA SIE Z : (C_posluszenstwo) " + toUtf8(FloatToText(33)) +
                             "   (cecha_inteligencja) : " + toUtf8(FloatToText(60)) + " SUMA : " +
                             toUtf8(FloatToText(120)) + "\n";
    const std::string added = zeros + "\nDODALEM : " + toUtf8(FloatToText(40)) + "\n" + zeros + "\n";
    // The first call prints no level line; the second ends with the level reached, 40 + 40 = 80.
    EXPECT_EQ(out, head + added + head + added + "POZIOM OSIAGNIETY : " + toUtf8(FloatToText(80)) + "\n");
}

TEST_F(TaskTest, KnownTricksLineUpInTheBar) {
    dog->countTricksPosition();  // none: nothing to do
    for (const char16_t* id : {u"A", u"B", u"C"}) dog->PROCEDURE_trickLearnReady(addTrick(id, u"siad"));
    ASSERT_EQ(dog->znaneSztuczki.size(), 3u);
    // Slots are 40 apart and centred on 410, so three tricks start at 370 while a single one sits
    // at 410. The positions come from trickLearnReady itself, as nothing here recounts them
    // afterwards.
    const float xs[] = {370, 410, 450};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dog->znaneSztuczki[size_t(i)]->dDim.x, xs[i]);
        EXPECT_EQ(dog->znaneSztuczki[size_t(i)]->dDim.y, 35);
    }
    // Lookup by id ignores case, and an empty or unknown id matches nothing.
    EXPECT_TRUE(dog->__dogKnowTrick(u"b"));
    EXPECT_FALSE(dog->__dogKnowTrick(u""));
    EXPECT_FALSE(dog->__dogKnowTrick(u"D"));
}

TEST_F(TaskTest, LoadedTricksGiveNoTrainingReward) {
    int rewards = 0;
    TDog::hooks.trickLearned = [&](bool) { ++rewards; };
    const TSztuczkaPtr t = addTrick(u"SIAD", u"siad");
    dog->PROCEDURE_trickLearn(t);  // learning begun
    // Must also drop the entry begun above, or the trick would be both known and still in
    // learning.
    dog->PROCEDURE_trickLearnReady(t);
    EXPECT_TRUE(dog->__dogKnowTrick(t));
    EXPECT_TRUE(dog->listaNauki.empty());
    EXPECT_EQ(rewards, 0);
}

TEST_F(TaskTest, SetTrickCountsASuccessAndPerformsAtOnce) {
    const TSztuczkaPtr t = addTrick(u"SIAD", u"siad lapa");
    dog->wrodzonaCecha[0] = dog->wrodzonaCecha[1] = 30;
    dog->SET_trick(u"siad", 1);
    ASSERT_NE(dog->__dogIsLearningTrick(t), nullptr);
    // Traits of 30 and 30 give a step of 60 / 3 = 20 for the one success.
    EXPECT_FLOAT_EQ(dog->__dogIsLearningTrick(t)->poziom, 20);
    EXPECT_TRUE(dog->_isPlayingTrick());
    // Cleared so that the null check below speaks for the unknown trick alone.
    dog->task = nullptr;
    dog->SET_trick(u"nieznana", 1);  // no such trick: nothing
    EXPECT_EQ(dog->task, nullptr);
}

}  // namespace
