/*
 * Fixes three build macros into functions here, so callers get their values by linking.
 */
#include "tests/support/TestBuild.h"

const char* furbelTestGameDir() { return FURBEL_BUILD_GAME_DIR; }
bool furbelTestHasContent() { return FURBEL_BUILD_WITH_CONTENT; }
bool furbelTestSanitized() { return FURBEL_BUILD_SANITIZED; }
