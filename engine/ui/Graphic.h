#pragma once
// Base of everything the UI draws: a colour, whether pointers hit it (`raycastTarget`), a grey flag
// that draws it desaturated, and the mesh it builds in its rect. The mesh is kept from frame to frame
// and rebuilt only when the rect's size changes, SetVerticesDirty was called, or MeshInputsChanged
// says a field the mesh depends on was changed directly. The colour, the selectable tint and the
// canvas groups' alpha are applied when the mesh is drawn, so changing them costs no rebuild.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

#include <string>

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component
{
public:
    Color color = Color::White();
    bool raycastTarget = true;
    bool grey = false;
    // Set by a selectable's state transitions; multiplies the colour.
    Color tintColor = Color::White();

    void Fields(Archive& a) override;

    RectTransform& rectTransform() const;
    // The canvas this graphic draws in; null when it is under none.
    Canvas* canvas() const;

    void SetVerticesDirty() { _meshDirty = true; }
    // The mesh for the rect as it is now, rebuilt when needed.
    const UiMesh& Mesh(const Rect& rect);
    // False for a graphic that only catches pointers and draws nothing.
    virtual bool drawsGeometry() const { return true; }
    // Whether a point of the rect (local space) counts as a hit; the whole rect by default.
    virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }
    // The colour drawn with: colour times tint.
    Color DrawColor() const;
    // What it shows beyond its rect and colour (a sprite's name, a text), for dumps of the screen.
    virtual void Describe(std::string& /*out*/) const {}

protected:
    Graphic() { _wantsCallbacks = false; }

    // Every graphic lays out in a rect: one is added when the object has none.
    void Awake() override;

    // Fills `mesh` (already cleared) for `rect`; the base draws the rect untextured in white.
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect);
    // A subclass whose public fields feed its mesh compares them here with what it built from.
    virtual bool MeshInputsChanged() const { return false; }
    virtual void RememberMeshInputs() {}

private:
    UiMesh _mesh;
    Rect _meshRect{0, 0, -1, -1};
    bool _meshDirty = true;
    // The rect transform and the canvas as last looked up, while the tree keeps its shape.
    mutable RectTransform* _rect = nullptr;
    mutable std::uint64_t _rectVersion = 0;
    mutable Canvas* _canvas = nullptr;
    mutable Transform::TreeKey _canvasKey;
};

} // namespace engine
