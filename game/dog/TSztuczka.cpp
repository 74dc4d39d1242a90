/*
 * Loads the trick catalogue and runs each trick as a movable, scalable icon. loadTricks rebuilds
 * the global list that findTrick searches by id. Other code sets the targets ds and dDim, and
 * update moves the current scale and centre toward them, while draw and the hover tests read the
 * current values.
 */
#include "game/dog/TSztuczka.h"

#include <algorithm>
#include <cmath>

#include "game/shell/ShellHelpers.h"
#include "platform/Console.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TMouse.h"

std::vector<TSztuczkaPtr> gListaSztuczek;
std::function<bool()> TSztuczka::isPlayingTrick;

void TSztuczka::draw(float scale) const {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(scale * s, scale * s);
    DrawImage(img, dim.x, dim.y);
    SetScale(1, 1);
}

// The hook is tested before the call because calling an empty std::function throws.
int TSztuczka::ok() const { return isPlayingTrick && isPlayingTrick() ? 0 : 1; }

int TSztuczka::over2(float scale) const {
    // dim holds the centre, so half the scaled size is taken off to reach the corner. The icon's
    // own scale s is not counted here.
    const int left = int(dim.x - scale * float(dim.w) / 2);
    const int top = int(dim.y - scale * float(dim.h) / 2);
    return gMouse.inRect(left, top, int(scale * float(dim.w)), int(scale * float(dim.h)));
}

int TSztuczka::over(float scale) const { return over2(scale) && ok() ? 1 : 0; }

void TSztuczka::update() {
    const float step = 0.02f * gFrameDelta;
    // The min and max stop the scale exactly at ds instead of stepping past it.
    s = s < ds ? std::min(ds, s + step) : std::max(ds, s - step);

    const float dx = dim.x - dDim.x, dy = dim.y - dDim.y;
    // Returning inside this window also keeps d above 3 further down, so the divisions never meet
    // zero.
    if (std::fabs(dx) <= 3 && std::fabs(dy) <= 3) {
        dim.x = dDim.x;
        dim.y = dDim.y;
        return;
    }
    // 5 pixels per 60-Hz frame, but never past the target: a long frame
    // would otherwise jump over the snap window and swing back and forth.
    const float d = std::sqrt(dx * dx + dy * dy);
    // With dx = 30, dy = 40 and a frame delta of 1, d is 50 and move is 5, so the icon shifts by 3
    // and 4.
    const float move = std::min(5 * gFrameDelta, d);
    dim.x -= dx / d * move;
    dim.y -= dy / d * move;
}

// Needs img set first; over2 depends on the size stored here, and loadTricks does not fill it.
void TSztuczka::countDimensions() {
    dim.w = ImageWidth(img);
    dim.h = ImageHeight(img);
}

void loadTricks(UStringView path) {
    gListaSztuczek.clear();
    TKelFilePtr file = loadKelFile(path);
    const int n = file->countListed(u"sztuczki::ilosc", u"sztuczki::trick");
    // Entries are numbered from 1 in the file, and nr keeps that number.
    for (int i = 1; i <= n; ++i) {
        const UString p = u"sztuczki::trick" + IntToText(i) + u"::";
        auto t = std::make_shared<TSztuczka>();
        t->nr = i;
        t->id = file->getString(p + u"id");
        t->score = int(file->getFloat(p + u"score"));
        t->animName = file->getString(p + u"anim");
        t->img = loadImageChecked(file->getString(p + u"img"), IMG_FILTERED | IMG_MIPMAPPED);
        CenterImageHandle(t->img);
        gListaSztuczek.push_back(t);
    }
}

TSztuczkaPtr findTrick(UStringView id) {
    const UString want = UpperCase(id);
    for (const TSztuczkaPtr& t : gListaSztuczek) {
        const UString have = UpperCase(t->id);
        PrintLine(have + u" - " + want);
        if (have == want) return t;
    }
    return nullptr;
}
