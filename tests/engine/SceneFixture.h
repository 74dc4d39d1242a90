// Every scene test starts from and leaves an empty world.
#pragma once

#include <gtest/gtest.h>

#include "engine/TCamera.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TTexture.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        TGlobal::ClearWorld(1, 1, 1);
        TTexture::ClearTextureFilters();
        TGlobal::width = 800;
        TGlobal::height = 600;
        TLight::light_no = 0;
    }
};
