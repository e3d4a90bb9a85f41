#pragma once
// The GL copies of engine textures (sprite images, glyph pages), keyed by Texture2D::id(): uploaded
// when first bound and again when the texture's version moves on, freed once unused for a while so
// that closed screens keep no GL memory. Alpha8 pages are sampled as white with their coverage in
// alpha, so one shader serves both formats.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture2D;

class GlTextureCache
{
public:
    // A texture not bound for this many frames is freed.
    static constexpr std::uint64_t UNUSED_FRAMES = 300;

    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the texture's copy to the active unit, uploading it when needed. Null, or pixels that do
    // not match the size, bind a 1x1 white texture. Needs a current GL context.
    void Bind(const Texture2D* texture);
    // Counts a frame and frees what has not been bound for UNUSED_FRAMES.
    void EndFrame();
    std::size_t size() const { return _textures.size(); }

private:
    struct Entry
    {
        GLuint name = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };

    static void Upload(GLuint name, const Texture2D& texture);

    std::unordered_map<std::uint64_t, Entry> _textures;
    GLuint _white = 0;
    std::uint64_t _frame = 0;
};

} // namespace engine
