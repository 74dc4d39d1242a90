// Every picture of the program folder is one recipe, registered under the
// path it writes (relative to the program folder).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TPicture.h"

using TRecipeFn = std::function<TPicture()>;

struct TRecipe {
    std::string path;
    TRecipeFn draw;
};

class TRecipeBook {
public:
    static TRecipeBook& instance();
    void add(std::string path, TRecipeFn draw);
    const std::vector<TRecipe>& recipes() const { return recipes_; }

private:
    std::vector<TRecipe> recipes_;
};

// Registers recipes at start-up: `static TRecipeRegistrar r([] { ... add() ... });`
struct TRecipeRegistrar {
    explicit TRecipeRegistrar(const std::function<void(TRecipeBook&)>& fill) {
        fill(TRecipeBook::instance());
    }
};
