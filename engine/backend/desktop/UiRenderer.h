#pragma once
// Draws the UI phase's draw list over the finished 3D frame: one shader for every batch, the
// vertices streamed each frame, one draw call per batch with its clip as a scissor. Textures are
// uploaded when first met, again when their version moves on, and freed once unused for a while.

#include "engine/backend/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class DrawList;
class Texture2D;
struct ClipRect;

class UiRenderer
{
public:
    // A texture not drawn for this many frames is freed (closed screens keep no GL memory).
    static constexpr std::uint64_t UNUSED_FRAMES = 300;

    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL 3.3 core context. Empty on success.
    std::string Init();

    // Draws onto the window's framebuffer of this size in pixels, over what is there.
    void Draw(const DrawList& list, int width, int height);

    int drawCalls() const { return _drawCalls; }
    // Textures held on the GPU, for tests of the cache.
    std::size_t textureCount() const { return _textures.size(); }

private:
    struct GlTexture
    {
        GLuint name = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };

    void Upload(const DrawList& list);
    GLuint TextureFor(const Texture2D* texture);
    static void UploadPixels(GLuint name, const Texture2D& texture);
    static void Scissor(const ClipRect& clip);
    void FreeUnused();

    GlProgram _program;
    GLuint _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0;    // in bytes
    std::unordered_map<std::uint64_t, GlTexture> _textures; // by Texture2D::id()
    std::uint64_t _frame = 0;
    int _drawCalls = 0;
};

} // namespace engine
