#include "engine/ui/Graphic.h"

#include "engine/assets/Archive.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Fields(Archive& a)
{
    a("color", color);
    a("raycastTarget", raycastTarget);
    a("grey", grey);
}

void Graphic::Awake()
{
    RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const
{
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const
{
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>())
            return c;
    return nullptr;
}

Color Graphic::DrawColor() const
{
    return {color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a};
}

const UiMesh& Graphic::Mesh(const Rect& rect)
{
    if (_meshDirty || !(rect == _meshRect) || MeshInputsChanged()) {
        _mesh.Clear();
        PopulateMesh(_mesh, rect);
        RememberMeshInputs();
        _meshRect = rect;
        _meshDirty = false;
    }
    return _mesh;
}

void Graphic::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    mesh.AddQuad(rect.min(), rect.max(), {0, 0}, {1, 1}, Color::White());
}

} // namespace engine
