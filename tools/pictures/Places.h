// The location backgrounds, for the screens that reuse a place as their own
// backdrop (the chooser's tiles, the bath, the sleep screen, the contests).
#pragma once

#include "TPicture.h"

namespace places {
TPicture salon();
TPicture sypialnia();
TPicture lazienka();
TPicture park();
TPicture laka();
TPicture contestGround(int kind, bool withTitle);  // 0 beauty, 1 obedience, 2 agility
// The kitchen's fridge, as painted into the kitchen, in the rectangle given.
void fridge(cairo_t* cr, double x, double y, double w, double h, bool premium);
// The dog's bed in the sleeping-place picture's style (232 x 72).
TPicture dogBed();
}  // namespace places
