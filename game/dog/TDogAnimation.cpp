/*
 * Turns the numbered records of one catalogue group into a list of animation ranges and finds a
 * range in it by name. The list keeps the order of the file, so the lookup meets earlier records
 * first.
 */
#include "game/dog/TDogAnimation.h"

#include "game/shell/CatalogueLookup.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TDogAnimationPtr> readDogAnimations(const TKelFile& file, UStringView group,
                                                UStringView countKey, UStringView prefix,
                                                UStringView endKey) {
    std::vector<TDogAnimationPtr> list;
    const UString base = UString(group) + u"::";
    const int count = file.countListed(base + UString(countKey), base + UString(prefix));
    // Record numbers start at 1: a count of 2 reads prefix1 and prefix2, and 0 gives an empty
    // list.
    for (int k = 1; k <= count; ++k) {
        const UString record = base + UString(prefix) + IntToText(k) + u"::";
        auto anim = std::make_shared<TDogAnimation>();
        anim->id = file.getString(record + u"id");
        anim->startTime = file.getFloat(record + u"start");
        anim->endTime = file.getFloat(record + UString(endKey));
        anim->speed = file.getFloat(record + u"speed");
        list.push_back(anim);
    }
    return list;
}

TDogAnimationPtr findDogAnimation(const std::vector<TDogAnimationPtr>& list, UStringView name) {
    return findById(list, name);
}
