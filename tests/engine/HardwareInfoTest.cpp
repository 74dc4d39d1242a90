/*
 * Feeds extension strings straight to THardwareInfo without opening a GL context, then checks the
 * flags and the text report built from its static fields.
 */
#include <gtest/gtest.h>

#include "engine/THardwareInfo.h"

namespace {

TEST(EngineHardwareInfo, FlagsAndReport) {
    // shader_objects stands for three names together: with two of them given it stays 0 here, and
    // the next string supplies all three.
    THardwareInfo::ReadExtensions("GL_ARB_multitexture GL_ARB_shader_objects GL_ARB_vertex_shader ");
    EXPECT_EQ(THardwareInfo::vbo_support, 0);
    EXPECT_EQ(THardwareInfo::multitexture, 1);
    EXPECT_EQ(THardwareInfo::shader_objects, 0);  // no fragment shader
    THardwareInfo::ReadExtensions(
        "GL_ARB_vertex_buffer_object GL_ARB_shader_objects GL_ARB_vertex_shader GL_ARB_fragment_shader");
    EXPECT_EQ(THardwareInfo::vbo_support, 1);
    EXPECT_EQ(THardwareInfo::shader_objects, 1);
    THardwareInfo::vendor = "V";
    THardwareInfo::renderer = "R";
    THardwareInfo::gl_version = "2.1";
    THardwareInfo::max_tex_units = 4;
    THardwareInfo::max_tex_size = 2048;
    THardwareInfo::max_lights = 8;
    // The report lists names from this latest string only, so nothing of the two earlier ones may
    // show up.
    THardwareInfo::ReadExtensions("GL_A GL_B GL_LAST");
    EXPECT_EQ(THardwareInfo::Report(),
              "Quarl Hardwareinfo:\n\nVendor:         V\nRenderer:       R\nOpenGL-Version: 2.1\n\n"
              "Max Texture Units: 4\nMax Texture Size:  2048\nMax Lights:        8\n\n"
              "OpenGL Extensions:\nGL_A\nGL_B\n\n- Ready -\n");  // the last name has no blank after it
}

}  // namespace
