#pragma once
// An off-screen framebuffer the size of the window: a colour texture, a depth attachment (a render
// buffer, or a texture the full-screen passes can sample) or both, made on first use, resized with
// the window and deleted with this.

#include <epoxy/gl.h>

namespace engine {

class GlFrameTarget
{
public:
    enum class Depth
    {
        None,
        Buffer,
        Texture
    };

    GlFrameTarget(bool color, Depth depth, GLint colorFilter = GL_NEAREST);
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Needs a current GL context; does nothing while the size stays.
    void Ensure(int width, int height);

    GLuint framebuffer() const { return _fbo; }
    GLuint colorTexture() const { return _color; }
    GLuint depthTexture() const { return _depthTexture; }

private:
    static void Allocate(GLuint texture, GLint format, GLenum pixelFormat, GLenum type, GLint filter, int width,
                         int height);

    bool _hasColor;
    Depth _depth;
    GLint _colorFilter;
    GLuint _fbo = 0, _color = 0, _depthBuffer = 0, _depthTexture = 0;
    int _width = 0, _height = 0;
};

} // namespace engine
