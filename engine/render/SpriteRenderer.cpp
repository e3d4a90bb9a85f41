/*
 * Registers the sprite component and passes its fields through an archive, after those of the base
 * renderer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(Archive& a)
{
    Renderer::Fields(a);
    a("sprite", sprite);
    a("color", color);
    a("flipX", flipX);
    a("flipY", flipY);
}

} // namespace engine
