/*
 * Holds a renderer's materials with a parallel list of flags telling which slots are its own
 * copies. Setting a shared material clears the flag, and the next call of material() or
 * materials() copies the slot again; the two lists must keep the same length.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/MaterialField.h"

namespace engine {

void Renderer::Fields(Archive& a)
{
    a("sortingOrder", sortingOrder);
    std::shared_ptr<Material> first = sharedMaterial();
    a("material", first);
    // Set only on a real change: setting the same material again would clear its own-copy flag,
    // and an empty list would gain a null slot.
    if (a.isReading() && first != sharedMaterial())
        SetSharedMaterial(std::move(first));
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return _materials.empty() ? nullptr : _materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _ownCopy.push_back(false);
        return;
    }
    _materials[0] = std::move(material);
    _ownCopy[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    _materials = std::move(materials);
    _ownCopy.assign(_materials.size(), false);
}

std::shared_ptr<Material>& Renderer::Instance(std::size_t index)
{
    std::shared_ptr<Material>& slot = _materials[index];
    // An empty slot stays null and unflagged.
    if (!_ownCopy[index] && slot) {
        slot = std::make_shared<Material>(*slot);
        slot->name += " (Instance)";
        _ownCopy[index] = true;
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material()
{
    return _materials.empty() ? nullptr : Instance(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials()
{
    for (std::size_t i = 0; i < _materials.size(); ++i)
        Instance(i);
    return _materials;
}

bool Renderer::IsVisibleTo(const Camera& camera) const
{
    return isActiveAndEnabled() && camera.RendersLayer(gameObject().layer);
}

} // namespace engine
