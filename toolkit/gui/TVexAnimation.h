// Animated sprites: one image strip with named frame sequences, each with
// its own interval, started by name. They do not react to the mouse.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TSimpleEntry.h"

class TVexAnim {
public:
    UString id;              // upper-cased
    std::vector<int> frame;  // cell numbers (from 0), in order
    int maxFrames = 0;       // cell numbers listed
    int interwal = 0;        // ms between frames
    int loop = 0;

    // The entry at `position`; past the listed cells it reads 0.
    int cellAt(int position) const;
};
using TVexAnimPtr = std::shared_ptr<TVexAnim>;

class TVexAnimation;
using TVexAnimationPtr = std::shared_ptr<TVexAnimation>;

class TVexAnimation : public TGuiObject {
public:
    TVexAnimation();

    TImagePtr gfx;     // allFrames cells side by side, handle top-left
    int allFrames = 0;  // distinct cell texts of the whole schema
    std::vector<TVexAnimPtr> animsList;
    TVexAnimPtr aktAnim;
    int _frame = 0;
    int _maxFrames = 0;
    uint32_t _animTime = 0;
    int _wykonano = 0;

    void updateMe(int x, int y) override;
    virtual void loadGFX(UStringView path);
    virtual void interpretujSchemat(UStringView schema);
    virtual int _czyZawiera(UStringView text, const std::vector<UString>& list) const;
    virtual void playAnim(const TVexAnimPtr& anim);
    virtual void playAnim(UStringView name);
    void draw(float x, float y) override;

    // The cell drawn now; -1 for none.
    int currentCell() const;

    // The schema's pieces, each beginning with "[".
    static std::vector<UString> _pobierzDeklaracje(UStringView schema);
    static TVexAnimationPtr createFromList(UStringView name, const TEntryList& entries);
};

TVexAnimationPtr createGuiAnimation(UStringView id, UStringView path, int x, int y,
                                    UStringView schema, int visible, int active);
