#pragma once
// A texture drawn straight into a rect, without a sprite: a render of a car for the garage, a glyph
// page in a debug view. `uvRect` picks the part of the texture shown (0..1, v up).

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class RawImage : public Graphic
{
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    // "uvRect" is read as [x, y, width, height].
    void Fields(Archive& a) override;

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool MeshInputsChanged() const override;
    void RememberMeshInputs() override;

private:
    const Texture2D* _builtTexture = nullptr;
    Rect _builtUvRect;
};

} // namespace engine
