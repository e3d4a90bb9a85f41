/*
 * Registers the mesh renderer and adds its shape to the fields Renderer already handles.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Fields(Archive& a)
{
    Renderer::Fields(a);
    a("mesh", mesh);
}

} // namespace engine
