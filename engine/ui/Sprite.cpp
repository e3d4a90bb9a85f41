/*
 * Maps a pixel offset within the sprite's rect to normalised texture coordinates, giving (0, 0)
 * when there is no texture or it has a zero side.
 */
#include "engine/ui/Sprite.h"

namespace engine {

Vector2 Sprite::UvAt(Vector2 pixels) const
{
    if (!texture || texture->width() == 0 || texture->height() == 0)
        return {0, 0};
    // At rect.x 32, an offset of 16 in a 64 pixel wide texture gives u = 48 / 64 = 0.75.
    return {(rect.x + pixels.x) / float(texture->width()), (rect.y + pixels.y) / float(texture->height())};
}

} // namespace engine
