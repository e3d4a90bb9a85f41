#pragma once
// A sprite drawn in a rect, tinted by the graphic's colour; without a sprite, a plain rect.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class Image : public Graphic
{
public:
    std::shared_ptr<Sprite> sprite;
    // Drawn instead of `sprite` while set (a selected state, a swapped icon).
    std::shared_ptr<Sprite> overrideSprite;

    void Fields(Archive& a) override;

    // The sprite drawn: the override when set.
    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool MeshInputsChanged() const override;
    void RememberMeshInputs() override;

private:
    const Sprite* _builtSprite = nullptr;
};

} // namespace engine
