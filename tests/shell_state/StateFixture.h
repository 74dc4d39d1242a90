// A scratch user folder (with data/ and saves/) for the game-state tests,
// and byte-level helpers for the files the game writes into it.
#pragma once

#include <string>

#include "game/shell/Globals.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/ScratchFolder.h"

class UserFolderTest : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override {
        root = makeScratchFolder("state");
        fs::create_directories(root / "data");
        fs::create_directories(root / "saves");
        gUserFolder = fromUtf8(root.string());
        SetWriteFailureForTests(-1);
    }
    void TearDown() override {
        SetWriteFailureForTests(-1);
        fs::remove_all(root);
    }

    UString user() const { return gUserFolder; }
    static std::string bytes(const fs::path& p) { return readFile(p); }
    static void write(const fs::path& p, const std::string& content) { writeFile(p, content); }
    // UTF-16LE with its byte-order mark, as the text writer stores wide text.
    static std::string utf16File(const UString& text) {
        std::string out = "\xFF\xFE";
        for (char16_t c : text) out += char(c & 0xFF), out += char(c >> 8);
        return out;
    }
};
