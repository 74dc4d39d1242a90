/*
 * Checks the drawing order from BuildRenderOrder without any entities: each case's items come back
 * as a string of letters, A being the first created.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/RenderList.h"

namespace {

// Items are named by their index in creation order.
std::string order(const std::vector<RenderItem>& items) {
    std::string out;
    // The pointer is only a carrier for the index and is never dereferenced; item 0 travels as a
    // null pointer.
    for (void* p : BuildRenderOrder(items)) out += char('A' + reinterpret_cast<intptr_t>(p));
    return out;
}

// An alpha of 0 means opaque; a larger value means blended and farther away.
RenderItem item(int index, int ord, float alpha = 0) {
    return {ord, alpha, reinterpret_cast<void*>(intptr_t(index))};
}

TEST(EngineRenderList, Order) {
    struct Case {
        const char* what;
        std::vector<RenderItem> items;
        const char* drawn;
    } cases[] = {
        {"opaque newest first", {item(0, 0), item(1, 0)}, "BA"},
        {"blended equal distance in creation order", {item(0, 0, 4), item(1, 0, 4)}, "AB"},
        {"blended far to near", {item(0, 0, 1), item(1, 0, 9), item(2, 0, 4)}, "BCA"},
        {"blended after opaque", {item(0, 0, 5), item(1, 0)}, "BA"},
        {"positive orders first, descending",
         {item(0, 0), item(1, 1), item(2, 2), item(3, 1)}, "CDBA"},
        {"negative orders last, -1 before -2, newest last",
         {item(0, -2), item(1, -1), item(2, 0), item(3, -1)}, "CBDA"},
        {"blended never among the negatives",
         {item(0, -1), item(1, 0, 100), item(2, -2), item(3, 0, 1)}, "BDAC"},
        {"blended positive order stays in front",
         {item(0, 1, 2), item(1, 0, 50), item(2, 0)}, "ACB"},
        {"everything", {item(0, -1), item(1, 0, 3), item(2, 0), item(3, 2), item(4, 0, 7), item(5, 0)},
         "DFCEBA"},
    };
    // In the last case D has a positive order, F and C are opaque with the newest first, E (7) is
    // farther than B (3), and A is negative.
    for (auto& c : cases) EXPECT_EQ(order(c.items), c.drawn) << c.what;
}

}  // namespace
