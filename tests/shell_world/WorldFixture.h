// A scratch program folder for the location and element loaders, and the
// real program folder for the content checks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include "platform/Pixmap.h"

namespace fs = std::filesystem;

class ProgramFolderTest : public ::testing::Test {
protected:
    fs::path root;
    std::string oldCwd;

    void SetUp() override {
        oldCwd = CurrentDir();
        root = fs::temp_directory_path() /
               ("furbel-world-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        use(root.string());
    }
    void TearDown() override {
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
    void picture(const std::string& rel, int w, int h, uint32_t rgba = 0x806040FF) const {
        fs::create_directories((root / rel).parent_path());
        TPixmap pix(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pix.setRgba(x, y, rgba);
        ASSERT_TRUE(SavePixmapAsPng(pix, fromUtf8((root / rel).string())));
    }
};
