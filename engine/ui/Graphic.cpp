/*
 * Keeps the lookups and the mesh that drawing needs, and redoes each when its key no longer
 * matches. The rect transform is keyed to the tree's version, the canvas to the tree key, and the
 * mesh to its rect, its dirty flag and the inputs a subclass remembers. A rebuild clears the mesh,
 * lets PopulateMesh fill it, then records what it was built from.
 */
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
    if (!_rect || transform().treeVersion() != _rectVersion) {
        _rect = &RectTransform::Of(gameObject());
        _rectVersion = transform().treeVersion();
    }
    return *_rect;
}

Canvas* Graphic::canvas() const
{
    const Transform::TreeKey key = transform().treeKey();
    if (key == _canvasKey)
        return _canvas;
    // The loop stops at a non-null _canvas, so a stale one would end the search before it began. A
    // null result is cached under the key too.
    _canvas = nullptr;
    for (Transform* t = &transform(); t && !_canvas; t = t->parent())
        _canvas = t->gameObject().GetComponent<Canvas>();
    _canvasKey = key;
    return _canvas;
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
