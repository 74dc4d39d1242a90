// One generated sound: its path under the program folder and the function
// that makes it. The extension chooses the format (.wav 16-bit PCM, .ogg
// Vorbis).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth/TBuffer.h"

struct TRecipe {
    std::string path;
    std::function<TBuffer()> make;
    double cost = 1;  // rough work, so the longest start first
};

void addEffectRecipes(std::vector<TRecipe>& out);
void addBarkRecipes(std::vector<TRecipe>& out);
void addAmbienceRecipes(std::vector<TRecipe>& out);
void addMusicRecipes(std::vector<TRecipe>& out);

// Every recipe of the game, in a fixed order.
std::vector<TRecipe> allRecipes();
