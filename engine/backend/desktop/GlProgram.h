#pragma once
// One linked GL shader program with its uniforms found by name. Needs a current GL context.

#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Vector4.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; the error names the program and holds the driver's log. Empty on success.
    std::string Build(const std::string& name, const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(_program); }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vector2 value);
    void Set(const char* uniform, Vector3 value);
    void Set(const char* uniform, Vector4 value);
    void Set(const char* uniform, Color value);
    void Set(const char* uniform, const Matrix4x4& value);
    // The upper-left 3x3 of the matrix.
    void SetMatrix3(const char* uniform, const Matrix4x4& value);

private:
    GLint Location(const char* uniform);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};

} // namespace engine
