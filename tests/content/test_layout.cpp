// The in-game screen's layout over every location: the column of state
// icons (x 25, from y 450 upwards, 40 apart) and the panels at the lower
// right keep clear of every exit and widget, and the panels lie inside the
// picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/contests/TKonkursAgility.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TGuiFatal.h"

namespace {

struct Box {
    int x1, y1, x2, y2;
    bool overlaps(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        TGuiFatalThrows throwInsteadOfExit;
        gui = loadGui(u"data/gui_main.gui");
        ASSERT_TRUE(gui);
        // Every state at once: the column's full height.
        TKelFilePtr states = loadKelFile(u"data/stany.dat");
        ASSERT_TRUE(states);
        const int n = int(states->getFloat(u"stany::ilosc", 0));
        ASSERT_GT(n, 0);
        column = {25 - 20, 450 - 40 * (n - 1) - 20, 25 + 20, 450 + 20};
        for (const char* p : {"panel", "panelZegara", "panelKasy"}) panels.push_back({p, box(p)});
    }
    Box box(const std::string& id) const {
        TGuiObjectPtr w = gui->getItem(fromUtf8(id));
        EXPECT_TRUE(w) << id;
        if (!w) return {0, 0, 0, 0};
        return {w->dim.x1, w->dim.y1, w->dim.x2, w->dim.y2};
    }
    TGuiPtr gui;
    Box column{};
    std::vector<std::pair<std::string, Box>> panels;
};

TEST_F(Layout, PanelsLieInsideThePictureAndWidgetsKeepClearOfThemAndTheStateColumn) {
    for (auto& [id, b] : panels) {
        EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 0 && b.x2 <= 800 && b.y2 <= 600) << id << " " << b;
        for (auto& [other, o] : panels)
            if (other != id) { EXPECT_FALSE(b.overlaps(o)) << id << " " << other; }
    }
    for (const TGuiObjectPtr& w : gui->_listaObiektow) {
        const std::string id = toUtf8(w->_id);
        const Box b{w->dim.x1, w->dim.y1, w->dim.x2, w->dim.y2};
        if (b.x1 == b.x2 || b.y1 == b.y2) continue;  // fonts and other boxless entries
        EXPECT_FALSE(b.overlaps(column)) << id << " " << b << " is under the state icons";
        if (id == "panel" || id == "panelZegara" || id == "panelKasy") continue;
        for (auto& [panel, p] : panels) {
            // "show" brings the hidden needs panel back: it stands where the panel was.
            if (id == "show" && panel == "panel") continue;
            EXPECT_FALSE(b.overlaps(p)) << id << " " << b << " is under " << panel << " " << p;
        }
    }
}

TEST_F(Layout, EveryLocationsExitsKeepClearOfTheStateColumnAndThePanels) {
    TKelFilePtr locs = loadKelFile(u"data/lokacje.dat");
    ASSERT_TRUE(locs);
    const int count = int(locs->getFloat(u"lokacje::ilosc", 0));
    ASSERT_GT(count, 0);
    int exits = 0;
    for (int l = 1; l <= count; ++l) {
        const UString loc = u"lokacje::lokacja" + fromUtf8(std::to_string(l));
        const std::string id = toUtf8(locs->getString(loc + u"::id", 0));
        for (int e = 1; e <= int(locs->getFloat(loc + u"::exits", 0)); ++e, ++exits) {
            const UString k = loc + u"::exit" + fromUtf8(std::to_string(e)) + u"::";
            const std::string name = toUtf8(locs->getString(k + u"box", 0).empty() ? u"" : locs->getString(k + u"name", 0));
            SCOPED_TRACE(id + " exit " + name);
            const int x = int(locs->getFloat(k + u"box", 0)), y = int(locs->getFloat(k + u"box", 1));
            const Box own{x, y, x + int(locs->getFloat(k + u"box", 2)), y + int(locs->getFloat(k + u"box", 3))};
            // The button the player clicks is the screen's widget of that name.
            for (const Box& b : {own, box(name)}) {
                EXPECT_FALSE(b.overlaps(column)) << b << " is under the state icons";
                for (auto& [panel, p] : panels) EXPECT_FALSE(b.overlaps(p)) << b << " is under " << panel;
            }
            const int tx = int(locs->getFloat(k + u"tekstPos", 0)), ty = int(locs->getFloat(k + u"tekstPos", 1));
            EXPECT_FALSE(Box({tx, ty, tx + 1, ty + 1}).overlaps(column)) << "its label starts under the icons";
        }
    }
    EXPECT_GT(exits, 0);
}

// The rows of a picture that show something: its first and its last.
std::pair<int, int> opaqueRows(UStringView path) {
    const TPixmapPtr p = LoadPixmap(path);
    EXPECT_TRUE(p && !p->empty()) << toUtf8(path);
    int first = -1, last = -1;
    for (int y = 0; p && y < p->height(); ++y)
        for (int x = 0; x < p->width(); ++x)
            if ((p->rgba(x, y) & 0xFF) > 25) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// The contest's scenery never stands in an obstacle: as trees and obstacles
// scroll past each other at their own rates, every tree meets every obstacle
// on the screen, so each tree's lowest row must lie above each obstacle
// picture's highest row.
TEST_F(Layout, TheAgilityContestsTreesStandAboveEveryObstacle) {
    TKelFilePtr scenery = loadKelFile(u"data/elementyTlaAgility.dat");
    TKelFilePtr obstacles = loadKelFile(u"data/agilityObjects.dat");
    ASSERT_TRUE(scenery && obstacles);
    int highestObstacle = 600, trees = 0;
    for (int k = 1; k <= int(obstacles->getFloat(u"agility::ilosc")); ++k) {
        const UString o = u"agility::ag" + fromUtf8(std::to_string(k)) + u"::";
        for (int i = 1; i <= 2; ++i) {
            const UString n = fromUtf8(std::to_string(i));
            const UString img = obstacles->getString(o + u"img" + n);
            if (img.empty()) continue;
            const int top = int(TKonkursAgility::kObstacleY) - int(obstacles->getFloat(o + u"h" + n, 1)) +
                            opaqueRows(img).first;
            highestObstacle = std::min(highestObstacle, top);
        }
    }
    for (int k = 1; k <= int(scenery->getFloat(u"obiektyAgility::ilosc")); ++k) {
        const UString e = u"obiektyAgility::oa" + fromUtf8(std::to_string(k)) + u"::";
        if (UpperCase(scenery->getString(e + u"typ")) != u"DRZEWKO") continue;
        ++trees;
        const UString img = scenery->getString(e + u"img");
        const int foot = int(TKonkursAgility::kStandsTreeY) - int(scenery->getFloat(e + u"h", 1)) +
                         opaqueRows(img).second;
        EXPECT_LT(foot, highestObstacle) << toUtf8(img);
    }
    EXPECT_GT(trees, 0);
}

}  // namespace
