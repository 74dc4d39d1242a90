// Scratch folders for tests that read or write files: a fresh folder under
// the system's temp folder, and small writers for the fixture files in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

// "furbel-<tag>-<pid>", with "-<test name>" inside a running test, emptied
// and made again: parallel runs and tests never share a folder.
inline fs::path makeScratchFolder(const std::string& tag) {
    std::string name = "furbel-" + tag + "-" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + test->name();
    const fs::path root = fs::temp_directory_path() / name;
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

// Writes `content` byte for byte, making the parent folders.
inline void writeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A w x h PNG of one colour (0xRRGGBBAA), making the parent folders.
inline void writeSolidPng(const fs::path& file, int w, int h, uint32_t rgba) {
    fs::create_directories(file.parent_path());
    TPixmap pix(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pix.setRgba(x, y, rgba);
    ASSERT_TRUE(SavePixmapAsPng(pix, fromUtf8(file.string())));
}

// A scratch folder that is the program folder while the object lives.
class TempProgramFolder {
public:
    fs::path root;

    explicit TempProgramFolder(const std::string& tag) : root(makeScratchFolder(tag)) {
        SetProgramFolder(root.string());
    }
    ~TempProgramFolder() { fs::remove_all(root); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    void write(const std::string& relative, const std::string& content) const {
        writeFile(root / relative, content);
    }
};

// A test whose program folder and working folder are a fresh scratch folder;
// the working folder is given back after the test.
class ScratchProgramFolderTest : public ::testing::Test {
protected:
    explicit ScratchProgramFolderTest(std::string tag) : tag_(std::move(tag)) {}

    fs::path root;
    std::string oldCwd;

    void SetUp() override {
        oldCwd = CurrentDir();
        root = makeScratchFolder(tag_);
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
    void write(const std::string& rel, const std::string& text) const { writeFile(root / rel, text); }
    void picture(const std::string& rel, int w, int h, uint32_t rgba = 0x806040FF) const {
        writeSolidPng(root / rel, w, h, rgba);
    }

private:
    std::string tag_;
};
