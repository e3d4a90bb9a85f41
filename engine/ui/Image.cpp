#include "engine/ui/Image.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Fields(Archive& a)
{
    Graphic::Fields(a);
}

bool Image::MeshInputsChanged() const
{
    return activeSprite() != _builtSprite;
}

void Image::RememberMeshInputs()
{
    _builtSprite = activeSprite();
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    const Sprite* s = activeSprite();
    if (!s) {
        Graphic::PopulateMesh(mesh, rect);
        return;
    }
    mesh.SetTexture(s->texture.get());
    mesh.AddQuad(rect.min(), rect.max(), s->UvAt({0, 0}), s->UvAt(s->rect.size()), Color::White());
}

} // namespace engine
