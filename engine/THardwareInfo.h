// The OpenGL implementation's identification, extensions and limits, read
// once when the display opens.
#pragma once

#include <string>

class THardwareInfo {
public:
    static std::string vendor, renderer, gl_version, extensions;
    static int vbo_support, tex_compression, s3tc_support, anisotropic, multitexture,
        tex_env_combine, cube_map, depth_texture, vertex_program, fragment_program,
        shader_objects, vertex_shader, fragment_shader, shading_language;
    static int max_tex_units, max_tex_size, max_lights;

    static int GetInfo();  // GL context required
    // The flags from an extension string (GetInfo's second step).
    static void ReadExtensions(const std::string& extensions);
    // The report lines; to_file writes them to "QuarlLog.txt" in the current
    // folder, else to standard output.
    static std::string Report();
    static int DisplayInfo(int to_file = 0);
};
