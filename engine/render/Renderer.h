#pragma once
// Base of everything drawn in the world: the materials it draws with, its light-map placement and
// its sorting order. The shared materials may be shared with other renderers; material() and
// materials() replace them by copies of this renderer's own on first use.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Vector4.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;

class Renderer : public Component
{
public:
    static constexpr int NO_LIGHTMAP = -1;

    int lightmapIndex = NO_LIGHTMAP;
    Vector4 lightmapScaleOffset{1, 1, 0, 0}; // x, y scale; z, w offset in the light map
    int sortingOrder = 0;                    // among renderers of one queue, higher draws later

    // "material" is the first shared material, written out in full (see MaterialField.h).
    void Fields(Archive& a) override;

    // The first shared material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of its first material (made on first use, named "<name> (Instance)"),
    // or nullptr when it has none.
    std::shared_ptr<Material> material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    // Drawn by this camera: active and enabled, on a layer in the camera's culling mask.
    bool IsVisibleTo(const Camera& camera) const;

protected:
    Renderer() { _wantsCallbacks = false; }

private:
    std::shared_ptr<Material>& Instance(std::size_t index);

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _ownCopy;
};

} // namespace engine
