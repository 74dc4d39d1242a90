/*
 * Builds the full recipe list by passing one vector through four functions in turn.
 */
#include "TRecipe.h"

std::vector<TRecipe> allRecipes() {
    std::vector<TRecipe> out;
    addEffectRecipes(out);
    addBarkRecipes(out);
    addAmbienceRecipes(out);
    addMusicRecipes(out);
    return out;
}
