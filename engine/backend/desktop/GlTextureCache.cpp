/*
 * Looks up or creates a GL texture for whatever is bound and drops those that go unbound. Bind
 * stamps an entry with the current frame number and hands changed pixels to Upload; EndFrame
 * compares the stamps with the same counter, so it has to run once a frame, after the binds. The
 * destructor makes GL calls too and needs the context current.
 */
#include "engine/backend/desktop/GlTextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Acts on the texture bound at the time. Only level 0 is uploaded, and GL's default minifying
// filter expects mipmaps, so without this the texture would be incomplete.
void SetSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool Drawable(const Texture2D* texture)
{
    // Widening before multiplying keeps large sizes from overflowing int. At four bytes a pixel,
    // 64x32 must hold exactly 8192 bytes.
    return texture && texture->width() > 0 && texture->height() > 0 &&
           texture->pixels().size() ==
               std::size_t(texture->width()) * std::size_t(texture->height()) * std::size_t(texture->BytesPerPixel());
}

} // namespace

GlTextureCache::~GlTextureCache()
{
    for (const auto& [id, entry] : _textures)
        glDeleteTextures(1, &entry.name);
    if (_white)
        glDeleteTextures(1, &_white);
}

void GlTextureCache::Bind(const Texture2D* texture)
{
    if (!Drawable(texture)) {
        if (!_white) {
            const unsigned char white[4] = {255, 255, 255, 255};
            glGenTextures(1, &_white);
            glBindTexture(GL_TEXTURE_2D, _white);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            SetSampling();
        }
        glBindTexture(GL_TEXTURE_2D, _white);
        return;
    }
    Entry& entry = _textures[texture->id()];
    entry.lastFrame = _frame;
    if (!entry.name)
        glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    if (entry.version != texture->version()) {
        Upload(entry.name, *texture);
        entry.version = texture->version();
    }
}

void GlTextureCache::Upload(GLuint name, const Texture2D& texture)
{
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed: a 5-pixel Alpha8 row is 5 bytes, where GL's default alignment of 4
    // would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Both formats keep their rows bottom-up, as GL counts them.
    if (texture.format() == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
    }
    SetSampling();
}

void GlTextureCache::EndFrame()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // An entry bound in frame 10 survives the end of frame 310 (a gap of 300) and goes at the
        // end of 311.
        if (_frame - it->second.lastFrame > UNUSED_FRAMES) {
            glDeleteTextures(1, &it->second.name);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

} // namespace engine
