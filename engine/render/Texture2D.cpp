/*
 * Allocates a texture's zeroed pixels, taking negative sides as 0, and draws its id from an atomic
 * counter, so threads never share one.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

namespace engine {

static std::atomic<std::uint64_t> g_nextTextureId{1};

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _format(format), _name(std::move(name)),
      _id(g_nextTextureId++)
{
    _pixels.assign(std::size_t(_width) * std::size_t(_height) * std::size_t(BytesPerPixel()), 0);
}

} // namespace engine
