// Memory let go of goes back to the system when asked, not only when the
// heap's top is free.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Memory.h"
#include "tests/support/TestBuild.h"

namespace {

[[maybe_unused]] long residentKb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:") return (in >> value, value);
        in.ignore(4096, '\n');
    }
    return 0;
}

TEST(Memory, FreedHeapPagesGoBackToTheSystem) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is not glibc's";
#else
    if (furbelTestSanitized()) GTEST_SKIP() << "the heap is the sanitizer's";
    // 64 MB in blocks small enough for the heap (not mappings of their
    // own), and one block after them that keeps the heap's top in use.
    std::vector<std::vector<char>*> blocks;
    for (int i = 0; i < 64 * 256; ++i) blocks.push_back(new std::vector<char>(4000, char(i)));
    auto* pin = new std::vector<char>(4000, 1);
    for (auto* b : blocks) delete b;
    const long held = residentKb();
    ReturnFreedMemory();
    EXPECT_LT(residentKb(), held - 32 * 1024);
    delete pin;
#endif
}

}  // namespace
