// A scratch program folder for the location and element loaders, and the
// real program folder for the content checks.
#pragma once

#include "tests/support/ScratchFolder.h"

class ProgramFolderTest : public ScratchProgramFolderTest {
protected:
    ProgramFolderTest() : ScratchProgramFolderTest("world") {}
};
