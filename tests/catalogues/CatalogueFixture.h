// A scratch program folder for the catalogue loaders: small data files,
// text files and pictures written per test, the catalogues emptied after.
#pragma once

#include <string>

#include "game/care/TElementOgrodu.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "tests/support/ScratchFolder.h"

// Empties every catalogue list; toy models are scene objects and are freed.
inline void clearAllCatalogues() {
    gListaZywnosci.clear();
    gListaInnych.clear();
    gListaSprzetu.clear();
    gListaKosmetykow.clear();
    for (const auto& toy : gListaZabawek) toy->freeModels();
    gListaZabawek.clear();
    gListaTowarow.clear();
    gListaWyposarzenia.clear();
    gAgilityObjects.clear();
    gListaSztuczek.clear();
    gGardenElementData.clear();
}

class CatalogueFolder : public ScratchProgramFolderTest {
protected:
    CatalogueFolder() : ScratchProgramFolderTest("cat") {}

    void TearDown() override {
        clearAllCatalogues();
        ScratchProgramFolderTest::TearDown();
    }
    // A text file of n numbered lines: "line1" ... "lineN".
    void lines(const std::string& rel, int n) const {
        std::string t;
        for (int i = 1; i <= n; ++i) t += "line" + std::to_string(i) + "\n";
        write(rel, t);
    }
};
