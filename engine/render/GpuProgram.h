#pragma once
// GpuProgram: one linked GLSL program built from ShaderSources bodies, in the dialect of the
// current context (desktop 3.3 core or ES 3.0). Needs a current GL context for its whole life.
// A shader that does not compile is a programmer error: logged with the driver's message, and
// IsValid() reads false.
#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace Engine {

class GpuProgram {
public:
    GpuProgram(const char* vertexBody, const char* fragmentBody, const char* name);
    ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    bool IsValid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    /// Location of a uniform (-1 when the shader does not use it; setting -1 is a no-op in GL).
    GLint Uniform(const char* name);

private:
    struct CachedUniform {
        std::string name;
        GLint location;
    };
    GLuint _program = 0;
    std::vector<CachedUniform> _uniforms;
};

} // namespace Engine
