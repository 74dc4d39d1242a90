// A scratch program folder for the catalogue loaders: small data files,
// text files and pictures written per test, the catalogues emptied after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/care/TAgilityObject.h"
#include "game/care/TElementOgrodu.h"
#include "game/care/TSztuczka.h"
#include "game/care/TWyposarzenie.h"
#include "game/dog/TItemCatalogue.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"

namespace fs = std::filesystem;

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

class CatalogueFolder : public ::testing::Test {
protected:
    fs::path root;
    std::string oldCwd;

    void SetUp() override {
        oldCwd = CurrentDir();
        root = fs::temp_directory_path() /
               ("furbel-cat-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        use(root.string());
    }
    void TearDown() override {
        clearAllCatalogues();
        use(oldCwd);
        fs::remove_all(root);
    }
    static void use(const std::string& folder) {
        SetProgramFolder(folder);
        ChangeDir(folder);
    }
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    // A text file of n numbered lines: "line1" ... "lineN".
    void lines(const std::string& rel, int n) const {
        std::string t;
        for (int i = 1; i <= n; ++i) t += "line" + std::to_string(i) + "\n";
        write(rel, t);
    }
    void picture(const std::string& rel, int w, int h) const {
        fs::create_directories((root / rel).parent_path());
        TPixmap pix(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pix.setRgba(x, y, 0x806040FF);
        ASSERT_TRUE(SavePixmapAsPng(pix, fromUtf8((root / rel).string())));
    }
};
