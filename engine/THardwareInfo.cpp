/*
 * Copies what the current OpenGL context says about itself into static fields and prints it as
 * text. GetInfo fetches the strings and limits and hands the extension string to ReadExtensions,
 * which turns it into 0/1 flags. Report formats whatever the fields hold at that moment without
 * calling GL, and DisplayInfo sends the text to a file or to the console. Until GetInfo has run,
 * the strings are blank and the numbers zero.
 */
#include "engine/THardwareInfo.h"

#include <GL/glew.h>

#include <cstdio>

#include "platform/Console.h"

std::string THardwareInfo::vendor, THardwareInfo::renderer, THardwareInfo::gl_version,
    THardwareInfo::extensions;
int THardwareInfo::vbo_support = 0, THardwareInfo::tex_compression = 0,
    THardwareInfo::s3tc_support = 0, THardwareInfo::anisotropic = 0,
    THardwareInfo::multitexture = 0, THardwareInfo::tex_env_combine = 0,
    THardwareInfo::cube_map = 0, THardwareInfo::depth_texture = 0,
    THardwareInfo::vertex_program = 0, THardwareInfo::fragment_program = 0,
    THardwareInfo::shader_objects = 0, THardwareInfo::vertex_shader = 0,
    THardwareInfo::fragment_shader = 0, THardwareInfo::shading_language = 0;
int THardwareInfo::max_tex_units = 0, THardwareInfo::max_tex_size = 0, THardwareInfo::max_lights = 0;

namespace {
// glGetString can return null, and a std::string must not be built from a null pointer.
std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";  // a core context may give none
}
}  // namespace

// Needs no GL context. Each flag is assigned anew, so nothing is left over from an earlier string.
void THardwareInfo::ReadExtensions(const std::string& ext) {
    extensions = ext;
    auto has = [&](const char* n) { return ext.find(n) != std::string::npos ? 1 : 0; };
    vbo_support = has("GL_ARB_vertex_buffer_object");
    tex_compression = has("GL_ARB_texture_compression");
    s3tc_support = has("GL_EXT_texture_compression_s3tc");
    anisotropic = has("GL_EXT_texture_filter_anisotropic");
    multitexture = has("GL_ARB_multitexture");
    tex_env_combine = has("GL_EXT_texture_env_combine");
    cube_map = has("GL_ARB_texture_cube_map");
    depth_texture = has("GL_ARB_depth_texture");
    vertex_program = has("GL_ARB_vertex_program");
    fragment_program = has("GL_ARB_fragment_program");
    shader_objects = has("GL_ARB_shader_objects");
    vertex_shader = has("GL_ARB_vertex_shader");
    fragment_shader = has("GL_ARB_fragment_shader");
    shading_language = has("GL_ARB_shading_language_100");
    // Has to come after the lookups it depends on. With GL_ARB_shader_objects and
    // GL_ARB_vertex_shader but no fragment shader, shader_objects ends as 0 while vertex_shader
    // stays 1.
    if (!(vertex_shader && fragment_shader)) shader_objects = 0;
}

int THardwareInfo::GetInfo() {
    vendor = glString(GL_VENDOR);
    renderer = glString(GL_RENDERER);
    gl_version = glString(GL_VERSION);
    ReadExtensions(glString(GL_EXTENSIONS));
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &max_tex_units);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex_size);
    glGetIntegerv(GL_MAX_LIGHTS, &max_lights);
    return 0;
}

std::string THardwareInfo::Report() {
    std::string r;
    auto line = [&](const std::string& s) { r += s + "\n"; };
    line("Quarl Hardwareinfo:");
    line("");
    line("Vendor:         " + vendor);
    line("Renderer:       " + renderer);
    line("OpenGL-Version: " + gl_version);
    line("");
    line("Max Texture Units: " + std::to_string(max_tex_units));
    line("Max Texture Size:  " + std::to_string(max_tex_size));
    line("Max Lights:        " + std::to_string(max_lights));
    line("");
    line("OpenGL Extensions:");
    size_t start = 0;
    for (size_t sp = extensions.find(' '); sp != std::string::npos; sp = extensions.find(' ', start)) {
        // Two spaces in a row give an empty piece, which is skipped: "A  B " prints A and B.
        if (sp > start) line(extensions.substr(start, sp - start));
        start = sp + 1;
    }
    line("");
    line("- Ready -");
    return r;
}

int THardwareInfo::DisplayInfo(int to_file) {
    std::string r = Report();
    if (to_file) {
        // Binary mode writes the newlines unchanged, and an earlier log is replaced. If the file
        // can't be opened, nothing is written and the result is still 0.
        if (FILE* f = std::fopen("QuarlLog.txt", "wb")) {
            std::fwrite(r.data(), 1, r.size(), f);
            std::fclose(f);
        }
    } else {
        std::fwrite(r.data(), 1, r.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
