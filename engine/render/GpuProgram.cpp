/*
 * Compiles a vertex and a fragment body for the current context's GLSL dialect, links them into
 * one program and looks up uniform locations on demand. Any failure is logged and leaves the
 * program name at 0, which the validity test, the uniform lookup and the destructor all check.
 */
#include "engine/render/GpuProgram.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

namespace Engine {

namespace {

// Returns 0 on failure, which GL never uses as a shader name; otherwise the caller owns the shader
// and must delete it.
GLuint Compile(GLenum stage, const std::string& source, const char* name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        Log::Error("Shader '{}' ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GpuProgram::GpuProgram(const char* vertexBody, const char* fragmentBody, const char* name) {
    const ShaderSources::Dialect dialect =
        epoxy_is_desktop_gl() ? ShaderSources::Dialect::Desktop330 : ShaderSources::Dialect::Es300;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, ShaderSources::WithVersion(vertexBody, dialect), name);
    const GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, ShaderSources::WithVersion(fragmentBody, dialect), name);
    // Both stages are compiled before this test, so errors in both reach the log in one run.
    // Deleting name 0 is silently ignored by GL.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char message[1024] = {};
        glGetProgramInfoLog(_program, sizeof(message), nullptr, message);
        Log::Error("Shader '{}' does not link: {}", name, message);
        glDeleteProgram(_program);
        _program = 0;
    }
}

GpuProgram::~GpuProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

// Searches the names asked for so far and queries the driver only for a new one. A result of -1 is
// cached too, so an unused uniform costs one query, not one per call.
GLint GpuProgram::Uniform(const char* name) {
    for (const CachedUniform& uniform : _uniforms) {
        if (uniform.name == name) {
            return uniform.location;
        }
    }
    const GLint location = _program != 0 ? glGetUniformLocation(_program, name) : -1;
    _uniforms.push_back({name, location});
    return location;
}

} // namespace Engine
