#include <gtest/gtest.h>

#include <memory>

#include "game/shell/TBorrowedDog.h"

namespace {

struct TAnim {};
struct TAnimatedModel {
    // Each placement field starts with its own value, so a mix-up between two of them fails the
    // checks.
    float x = 1, y = 2, z = 3, xr = 4, yr = 5, zr = 6, scale = 0.5f;
    std::shared_ptr<TAnim> aktAnim = std::make_shared<TAnim>();
    float AnimTime = 7;
};
// Has no aktAnim or AnimTime, so its test compiles only while TBorrowedDog does not require them.
struct TStillModel {
    float x = 1, y = 2, z = 3, xr = 4, yr = 5, zr = 6, scale = 0.5f;
};

template <class Model>
void placeForAnotherView(Model& m) {
    m.x = 500, m.y = -1, m.z = -300, m.xr = 25, m.yr = 200, m.zr = 9, m.scale = 2;
}

TEST(BorrowedDog, FinishPutsBackPlacementAndAnimation) {
    TAnimatedModel dog;
    // Holds the first animation, so the check after restore can compare the object itself.
    const auto walking = dog.aktAnim;
    TBorrowedDog<TAnimatedModel> kept;
    kept.keep(dog);
    placeForAnotherView(dog);
    dog.aktAnim = std::make_shared<TAnim>();
    dog.AnimTime = 42;

    ASSERT_TRUE(kept.restore(dog));
    EXPECT_EQ(dog.x, 1);
    EXPECT_EQ(dog.z, 3);
    EXPECT_EQ(dog.yr, 5);
    EXPECT_EQ(dog.zr, 6);
    EXPECT_EQ(dog.scale, 0.5f);
    EXPECT_EQ(dog.aktAnim, walking);
    EXPECT_EQ(dog.AnimTime, 7);
    // Only once: a second finish without a new entry changes nothing.
    placeForAnotherView(dog);
    EXPECT_FALSE(kept.restore(dog));
    EXPECT_EQ(dog.x, 500);
}

TEST(BorrowedDog, ModelWithoutAnimationKeepsItsPlacement) {
    TStillModel model;
    TBorrowedDog<TStillModel> kept;
    kept.keep(model);
    placeForAnotherView(model);
    ASSERT_TRUE(kept.restore(model));
    EXPECT_EQ(model.xr, 4);
    EXPECT_EQ(model.y, 2);
}

}  // namespace
