// The widget base: boxes, hover and click, fades, the click hook, and the
// widget set's reports.
#include "GuiTestSupport.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TGuiObject.h"

namespace {

// Tests the base widget mostly through boxes given by their corners alone. pointAt() writes
// straight into the fixture's mouse, which is the current one, and update() compares it with the
// box moved by the caller's offset to set the hover, click and held flags. A TGui updates its
// widgets in the order they were added and gathers the names of those hovered and clicked. Flags
// therefore change only on an update, not when the mouse is moved.
TGuiObjectPtr boxWidget(const char16_t* id, int x1, int y1, int x2, int y2) {
    auto w = std::make_shared<TGuiObject>();
    w->_id = id;
    w->dim.x1 = x1;
    w->dim.y1 = y1;
    w->dim.x2 = x2;
    w->dim.y2 = y2;
    return w;
}

using WidgetBase = GuiTest;

// The fraction is cut off, not rounded down: -2.5 becomes -2, where rounding down would give -3.
TEST(TDimTest, CornersTruncateTowardZero) {
    TDim d = createDim(0, 0);
    d.x = 1.9f;
    d.y = -2.5f;
    d.w = 10;
    d.h = 2;
    d.update();
    EXPECT_EQ(d.x1, 1);
    EXPECT_EQ(d.x2, 11);
    EXPECT_EQ(d.y1, -2);
    EXPECT_EQ(d.y2, 0);
}

TEST_F(WidgetBase, SetPositionMovesByTheTruncatedDifference) {
    auto w = boxWidget(u"w", 0, 0, 4, 4);
    w->dim.x = 0.5f;
    w->setPosition(10, 0);
    // The wanted move is 10 - 0.5 = 9.5, cut to 9. Position and corners all shift by 9, so the
    // widget ends at 9.5 and not at 10.
    EXPECT_FLOAT_EQ(w->dim.x, 9.5f);
    EXPECT_EQ(w->dim.x1, 9);
    EXPECT_EQ(w->dim.x2, 13);
}

TEST_F(WidgetBase, HitBoxIsInclusiveOnEveryEdge) {
    struct Case {
        int mx, my, over;
    } cases[] = {{10, 10, 1}, {20, 20, 1}, {15, 20, 1}, {21, 20, 0},
                 {9, 15, 0},  {15, 21, 0}, {15, 9, 0}};
    auto w = boxWidget(u"w", 10, 10, 20, 20);
    for (const Case& c : cases) {
        pointAt(c.mx, c.my);
        w->update(0, 0);
        EXPECT_EQ(w->_over, c.over) << c.mx << "," << c.my;
    }
    // The offset of the caller moves the box.
    pointAt(25, 25);
    // The offset moves the box to 15 to 25, so its far corner now lies under the mouse.
    w->update(5, 5);
    EXPECT_EQ(w->_over, 1);
}

// Edges are inclusive, so a box from 0 to 0 would contain the origin; an empty width or height has
// to rule it out first.
TEST_F(WidgetBase, ABoxWithoutSizeIsNeverUnderTheMouse) {
    auto atOrigin = boxWidget(u"text", 0, 0, 0, 0);
    auto flat = boxWidget(u"flat", 0, 0, 50, 0);
    pointAt(0, 0, 1);
    atOrigin->update(0, 0);
    flat->update(0, 0);
    EXPECT_EQ(atOrigin->_over + atOrigin->_clicked + flat->_over, 0);
}

TEST_F(WidgetBase, HiddenOrInactiveWidgetsIgnoreTheMouse) {
    int clicks = 0;
    // The hook refers to a local counter, so it must be removed before the test ends.
    setGuiClickSound([&] { ++clicks; });
    struct Case {
        int v, a, over;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        auto w = boxWidget(u"w", 0, 0, 10, 10);
        w->setState(c.v, c.a);
        pointAt(5, 5, 1, 1);
        w->update(0, 0);
        EXPECT_EQ(w->_over, c.over);
        EXPECT_EQ(w->_clicked, c.over);
        EXPECT_EQ(w->_holded, c.over);
    }
    EXPECT_EQ(clicks, 1);  // only the visible, active one clicked
    pointAt(5, 5);         // hovering alone is silent
    boxWidget(u"w", 0, 0, 10, 10)->update(0, 0);
    EXPECT_EQ(clicks, 1);
    setGuiClickSound(nullptr);
}

TEST_F(WidgetBase, HeldStateIsKeptWhileTheMouseIsAway) {
    auto w = boxWidget(u"w", 0, 0, 10, 10);
    pointAt(5, 5, 0, 1);
    w->update(0, 0);
    // The button is up and the mouse is gone, yet _holded stays 1: the flag alone does not prove
    // that the button is down now.
    pointAt(50, 50, 0, 0);
    w->update(0, 0);
    EXPECT_EQ(w->_holded, 1);
}

TEST_F(WidgetBase, FadesStepByTheFrameFactorAndStopOnTheTarget) {
    auto w = boxWidget(u"w", 0, 0, 0, 0);
    w->wygasAlpha();
    gFrameDelta = 2.0f;
    w->update(0, 0);
    // With a frame factor of 2 one update takes off 0.06, that is 0.03 per unit.
    EXPECT_NEAR(w->_alpha, 0.94f, 1e-6);
    // Twenty more steps would take off 1.2 with only 0.94 left, so the fade has to stop at exactly
    // 0.
    for (int i = 0; i < 20; ++i) w->update(0, 0);
    EXPECT_EQ(w->_alpha, 0.0f);
    w->wygasScale();
    w->_dScale = 0.5f;
    for (int i = 0; i < 20; ++i) w->update(0, 0);
    EXPECT_EQ(w->_scale, 0.5f);
}

TEST_F(WidgetBase, TheSetReportsClicksByNameForOneFrame) {
    TGui gui;
    gui.addItem(boxWidget(u"ok", 0, 0, 10, 10));
    gui.addItem(boxWidget(u"cancel", 100, 0, 110, 10));
    pointAt(5, 5, 1);
    gui.update();
    EXPECT_EQ(gui.clickedItem(u"Ok"), 1);
    EXPECT_EQ(gui.clickedItem(u"cancel"), 0);
    EXPECT_EQ(gui.getItem(u"OK"), gui._listaObiektow[0]);
    // The mouse stays on the button while the press ends: the click report goes, the hover name
    // remains.
    pointAt(5, 5, 0);
    gui.update();
    EXPECT_EQ(gui.clickedItem(u"ok"), 0);
    // An empty name must not match the state in which nothing was clicked.
    EXPECT_EQ(gui.clickedItem(u""), 0);
    EXPECT_EQ(gui._over, u"ok");
    EXPECT_FALSE(gui.getItem(u"missing"));
}

TEST_F(WidgetBase, OverlapReportsTheLaterButGetOveredGivesTheEarlier) {
    TGui gui;
    gui.addItem(boxWidget(u"first", 0, 0, 20, 20));
    gui.addItem(boxWidget(u"second", 10, 10, 30, 30));
    pointAt(15, 15, 1);
    gui.update();
    // Both boxes hold the point. Each hit overwrites the reported name, so the last one added
    // stays, while getOvered() returns the first hit in the list.
    EXPECT_EQ(gui._over, u"second");
    EXPECT_EQ(gui._clicked, u"second");
    EXPECT_EQ(gui.getOvered(), gui._listaObiektow[0]);
    pointAt(100, 100);
    gui.update();
    EXPECT_FALSE(gui.getOvered());
    EXPECT_EQ(gui._over, u"");
}

// Records the order in which the set draws its widgets.
class TDrawProbe : public TGuiObject {
public:
    TDrawProbe(const char16_t* id, std::u16string* log) : log_(log) { _id = id; }
    void draw(float x, float y) override { *log_ += _id; }

private:
    // Borrowed from the test, which declares the log before the set so that it outlives the
    // probes.
    std::u16string* log_;
};

TEST_F(WidgetBase, TheSetDrawsVisibleWidgetsInDeclarationOrder) {
    std::u16string log;
    TGui gui;
    for (const char16_t* id : {u"a", u"b", u"c"}) gui.addItem(std::make_shared<TDrawProbe>(id, &log));
    // Hiding the middle widget shows that it is skipped without upsetting the order of the others.
    gui._listaObiektow[1]->_v = 0;
    gui.draw();
    EXPECT_EQ(log, u"ac");
}

}  // namespace
