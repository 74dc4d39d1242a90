/*
 * Holds the one shared recipe list, created on first use so that start-up registrars in any source
 * file can add to it.
 */
#include "TRecipeBook.h"

TRecipeBook& TRecipeBook::instance() {
    static TRecipeBook book;
    return book;
}

void TRecipeBook::add(std::string path, TRecipeFn draw) {
    recipes_.push_back({std::move(path), std::move(draw)});
}
