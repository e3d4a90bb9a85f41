/*
 * Creates and resizes a framebuffer with the attachments chosen in the constructor. The
 * constructor touches no GL, so a target can be built before a context exists; Ensure makes the GL
 * objects on its first call and must run before the framebuffer or textures are used. The
 * destructor needs the context still current if Ensure ever ran.
 */
#include "engine/backend/desktop/GlFrameTarget.h"

namespace engine {

GlFrameTarget::GlFrameTarget(bool color, Depth depth, GLint colorFilter)
    : _hasColor(color), _depth(depth), _colorFilter(colorFilter)
{}

GlFrameTarget::~GlFrameTarget()
{
    // Names never made are 0, which GL ignores.
    glDeleteFramebuffers(1, &_fbo);
    glDeleteTextures(1, &_color);
    glDeleteRenderbuffers(1, &_depthBuffer);
    glDeleteTextures(1, &_depthTexture);
}

// Passing no pixels reserves storage with undefined contents. The texture stays bound to the
// active unit. Clamping keeps samples at the border from wrapping to the opposite edge.
void GlFrameTarget::Allocate(GLuint texture, GLint format, GLenum pixelFormat, GLenum type, GLint filter, int width,
                             int height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, pixelFormat, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlFrameTarget::Ensure(int width, int height)
{
    if (_fbo && width == _width && height == _height)
        return;
    // Names are generated once; a resize only gives them new storage, so texture names handed out
    // earlier stay valid while their contents are lost.
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        if (_hasColor)
            glGenTextures(1, &_color);
        if (_depth == Depth::Buffer)
            glGenRenderbuffers(1, &_depthBuffer);
        if (_depth == Depth::Texture)
            glGenTextures(1, &_depthTexture);
    }
    _width = width;
    _height = height;
    // This binding is left in place, so callers must bind their own target after a call that
    // allocates.
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (_hasColor) {
        Allocate(_color, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, _colorFilter, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    } else {
        // Without a colour attachment, drawing and reading colour must be switched off or the
        // framebuffer counts as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (_depth == Depth::Buffer) {
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    } else if (_depth == Depth::Texture) {
        Allocate(_depthTexture, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depthTexture, 0);
    }
}

} // namespace engine
