// Scratch files for the readers' tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Text.h"

// Removes the files a test process wrote when it ends.
struct TScratchFiles {
    std::vector<std::string> paths;
    ~TScratchFiles() {
        for (const std::string& p : paths) std::remove(p.c_str());
    }
};
inline TScratchFiles gScratchFiles;

inline std::string writeScratchFile(const std::string& name, const std::string& bytes) {
    // The process id keeps parallel runs of the suite apart.
    const std::string path =
        ::testing::TempDir() + "tkdata_" + std::to_string(getpid()) + "_" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    gScratchFiles.paths.push_back(path);
    return path;
}

inline UString U(const std::string& utf8) { return fromUtf8(utf8); }
