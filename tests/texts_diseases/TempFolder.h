// A scratch program folder for fixture files, removed with the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"

namespace fs = std::filesystem;

class TempProgramFolder {
public:
    fs::path root;

    // The process id keeps parallel runs apart, but two live objects with the same tag in one
    // process would share a folder.
    explicit TempProgramFolder(const std::string& tag) {
        root = fs::temp_directory_path() / ("furbel-" + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        SetProgramFolder(root.string());
    }
    ~TempProgramFolder() { fs::remove_all(root); }

    // Replaces an existing file, so a test can rewrite one and set up again. Binary mode keeps
    // line ends exactly as given.
    void write(const std::string& relative, const std::string& content) const {
        const fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
};
