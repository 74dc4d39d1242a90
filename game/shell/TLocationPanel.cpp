/*
 * Reads the chooser's tiles from a data file and gives each its hover test, eased scale and
 * drawing. prepareLocationPanels resolves every tile through findLocation, so the locations must
 * be loaded first. New tiles start hidden: until v is set, isOver gives 0 and update and draw
 * return at once.
 */
#include "game/shell/TLocationPanel.h"

#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TLokacja.h"
#include "platform/Console.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TMouse.h"

TImagePtr TLocationPanel::frame;
std::vector<TLocationPanelPtr> gLocationPanels;

namespace {
TReportOnce reportUnknownTile;
}

void TLocationPanel::loadFrame() {
    frame = LoadImageFile(u"gfx/gui/lokacje/panel_back.png", IMG_FILTERED | IMG_MIPMAPPED);
    CenterImageHandle(frame);
}

int TLocationPanel::isOver() const {
    if (!v) return 0;
    // dim holds the centre and the test needs the corner: a centre of 400 and a width of 150 give
    // left 325. The box keeps its size while the picture grows.
    const int left = int(dim.x - float(dim.w) / 2), top = int(dim.y - float(dim.h) / 2);
    return gMouse.inRect(left, top, dim.w, dim.h);
}

void TLocationPanel::update(bool picked) {
    if (!v) return;
    // The scale moves before the new target is chosen, so a hover begins to show one update later.
    approachValue(s, ds, 0.03f * gFrameDelta);
    if (isOver() || picked)
        overed();
    else
        notOvered();
}

void TLocationPanel::draw() const {
    if (!v) return;
    SetScale(s, s);
    SetAlpha(a);
    SetColor(255, 255, 255);
    DrawImage(img, dim.x, dim.y);
    if (!_lokacja) return;
    // Back to full size, so the title does not grow with a hovered picture.
    SetScale(1, 1);
    SetCurrentFont(gFontAklatan14);
    const int left = int(dim.x - float(StringWidth(_lokacja->tytul)) / 2);
    const int top = int(dim.y + float(dim.h) / 2 + 25);
    drawPlatedText(_lokacja->tytul, left, top, 150, u"LEFT", nullptr);
}

std::vector<TLocationPanelPtr> prepareLocationPanels(UStringView path) {
    // The frame has to be there before the loop, which copies its size into each tile.
    if (!TLocationPanel::frame) TLocationPanel::loadFrame();
    std::vector<TLocationPanelPtr> tiles;
    TKelFilePtr file = loadKelFile(path);
    const int n = file->countListed(u"locs::ilosc", u"locs::loc");
    for (int i = 1; i <= n; ++i) {
        const UString p = u"locs::loc" + IntToText(i);
        const UString id = file->getString(p + u"::id");
        auto tile = std::make_shared<TLocationPanel>();
        tile->_lokacja = findLocation(id);
        if (!tile->_lokacja) {
            reportUnknownTile(UpperCase(id), u"There is no location with id " + id + u"!");
            continue;
        }
        tile->img = LoadImageFile(file->getString(p + u"::img"), IMG_FILTERED | IMG_MIPMAPPED);
        CenterImageHandle(tile->img);
        tile->category = int(file->getFloat(p + u"::cat"));
        tile->dim = createDim(int(file->getFloat(p + u"::position", 0)),
                              int(file->getFloat(p + u"::position", 1)));
        tile->dim.w = ImageWidth(TLocationPanel::frame);
        tile->dim.h = ImageHeight(TLocationPanel::frame);
        tiles.push_back(tile);
    }
    return tiles;
}
