// What the build that runs a test gives it, asked at run time so that a
// test's own code compiles the same in every build (tests/CMakeLists.txt):
// FURBEL_GAME_DIR and FURBEL_WITH_CONTENT stand for the first two.
#pragma once

// The assembled program folder of this build.
const char* furbelTestGameDir();
// Whether this build made the program folder's content.
bool furbelTestHasContent();
// Whether the libraries are built with the address sanitizer (its
// allocator then holds the heap).
bool furbelTestSanitized();
