/*
 * Lays out, animates and hit-tests grid tiles that show an owned item, a catalogue item or
 * nothing. The shared background picture sets the grid pitch, so loadImage has to run before
 * positions, hover tests or drawing mean anything. Each frame hoverTiles picks the tile under the
 * pointer and update eases its two scales; draw then uses those scales, taking the picture's
 * through countScale.
 */
#include "game/dog/TStuffPanel.h"

#include <algorithm>

#include "game/shell/ShellHelpers.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TMouse.h"

TImagePtr TStuffPanel::panelikImg;

namespace {
const float kGrowStep = 0.03f;
const float kHoveredPanel = 1.2f, kHoveredImage = 1.1f;
const int kGap = 5;
}  // namespace

void TStuffPanel::loadImage() {
    panelikImg = loadImageChecked(u"gfx/gui/panelPrzedmiotow/panelik.png", IMG_FILTERED | IMG_MIPMAPPED);
    CenterImageHandle(panelikImg);
}

int TStuffPanel::tileWidth() { return ImageWidth(panelikImg); }
int TStuffPanel::tileHeight() { return ImageHeight(panelikImg); }

TStuffPanelPtr TStuffPanel::create(int n, int columns, TStuffPtr stuff, TStuffItemPtr item) {
    auto tile = std::make_shared<TStuffPanel>();
    // Row by row: with 3 columns, n = 7 gives column 1, row 2. columns must not be zero.
    tile->dim = createDim(n % columns, n / columns);
    tile->stuff = std::move(stuff);
    tile->item = std::move(item);
    return tile;
}

// An owned item wins over a catalogue item when both are set.
TStuffItemPtr TStuffPanel::shown() const { return stuff ? stuff->_si : item; }

int TStuffPanel::centreX(const TDim& origin) const {
    return int(float(int(origin.x)) + dim.x * float(tileWidth() + kGap));
}

int TStuffPanel::centreY(const TDim& origin) const {
    return int(float(int(origin.y)) + dim.y * float(tileHeight() + kGap));
}

void TStuffPanel::draw(const TDim& origin) const {
    const float x = float(centreX(origin)), y = float(centreY(origin));
    SetScale(panelSc, panelSc);
    DrawImage(panelikImg, x, y);
    if (const TStuffItemPtr si = shown()) {
        const float s = countScale(si->img);
        SetScale(s, s);
        DrawImage(si->img, x, y);
    }
    // The scale is shared drawing state, so it goes back to 1 for whatever is drawn next.
    SetScale(1, 1);
}

void TStuffPanel::update(bool over) {
    const bool grow = over && shown();
    dPanelSc = grow ? kHoveredPanel : 1;
    dImgSc = grow ? kHoveredImage : 1;
    approachValue(panelSc, dPanelSc, kGrowStep * gFrameDelta);
    approachValue(imgSc, dImgSc, kGrowStep * gFrameDelta);
}

int TStuffPanel::isOver(const TDim& origin) const {
    const int w = tileWidth(), h = tileHeight();
    // The rectangle keeps the unscaled tile size, so a grown tile does not catch the pointer over
    // its neighbours.
    return gMouse.inRect(centreX(origin) - w / 2, centreY(origin) - h / 2, w, h);
}

float TStuffPanel::countScale(const TImagePtr& image) const {
    const int iw = ImageWidth(image), ih = ImageHeight(image);
    float f = 1;
    if (iw > tileWidth() || ih > tileHeight())
        f = iw > tileWidth() ? float(tileWidth()) / float(iw) : float(tileHeight()) / float(ih);
    // A 200-pixel-wide picture in a 100-pixel tile gets 0.5, less 0.05 as a margin: 0.45 at rest.
    return f * imgSc - 0.05f;
}

TStuffPanelPtr hoverTiles(std::vector<TStuffPanelPtr>& tiles, const TDim& origin) {
    for (size_t k = 0; k < tiles.size(); ++k) {
        // A copy of the pointer, not a reference: the erase below would otherwise shift another
        // tile into its place.
        const TStuffPanelPtr tile = tiles[k];
        if (!tile->visible || !tile->isOver(origin)) {
            tile->update(false);
            continue;
        }
        tiles.erase(tiles.begin() + long(k));
        tiles.push_back(tile);
        tile->update(true);
        return tile;
    }
    return nullptr;
}
