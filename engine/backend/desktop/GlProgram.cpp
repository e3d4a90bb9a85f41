/*
 * Compiles and links a vertex and fragment shader pair and sets its uniforms by name. Build comes
 * first and returns the driver's log as text on failure. The Set methods write to whichever
 * program is in use, while Location looks names up in this one, so Use must precede them.
 */
#include "engine/backend/desktop/GlProgram.h"

#include <vector>

namespace engine {

namespace {

// GL's length includes the terminating zero and is 0 when there is no log; the buffer then still
// holds one zero, so the result is an empty string.
std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

// Answers 0 on failure, with the log in error; the failed shader is already deleted then, so the
// caller releases only what succeeded.
GLuint Compile(GLenum type, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram()
{
    if (_program)
        glDeleteProgram(_program);
}

std::string GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource)
{
    std::string error;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return "shader '" + name + "': vertex stage does not compile: " + error;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return "shader '" + name + "': fragment stage does not compile: " + error;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // An attached shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    // After a failed link _program keeps its name, and the destructor deletes it.
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(_program, GLsizei(log.size()), nullptr, log.data());
        return "shader '" + name + "' does not link: " + log.data();
    }
    return {};
}

// Asks GL once per name and remembers the answer, including -1 for a uniform that is absent or
// optimised away. Setting location -1 does nothing, so callers may set names a shader does not
// use.
GLint GlProgram::Location(const char* uniform)
{
    auto found = _locations.find(uniform);
    if (found != _locations.end())
        return found->second;
    GLint location = glGetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

// Also serves samplers, whose value is a texture unit number.
void GlProgram::Set(const char* uniform, int value)
{
    glUniform1i(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, float value)
{
    glUniform1f(Location(uniform), value);
}

void GlProgram::Set(const char* uniform, Vector2 value)
{
    glUniform2f(Location(uniform), value.x, value.y);
}

void GlProgram::Set(const char* uniform, Vector3 value)
{
    glUniform3f(Location(uniform), value.x, value.y, value.z);
}

void GlProgram::Set(const char* uniform, Vector4 value)
{
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}

void GlProgram::Set(const char* uniform, Color value)
{
    glUniform4f(Location(uniform), value.r, value.g, value.b, value.a);
}

// GL_FALSE means the 16 floats are passed column by column, with the translation in m[12] to
// m[14].
void GlProgram::Set(const char* uniform, const Matrix4x4& value)
{
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, value.m);
}

// Keeps the upper-left 3x3 by skipping m[3], m[7] and m[11] and the whole last column, so rotation
// and scale remain and translation is dropped.
void GlProgram::SetMatrix3(const char* uniform, const Matrix4x4& value)
{
    const float* m = value.m;
    float m3[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, m3);
}

} // namespace engine
