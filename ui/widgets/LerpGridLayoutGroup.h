#pragma once
// A grid whose children glide to their new cells instead of jumping there: each frame a child
// covers a growing part of the way left (all of it after half a second), so it eases out. Game
// time drives it, so a paused game holds the children where they are.

#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"

#include <map>

namespace engine {
class Transform;
}

class LerpGridLayoutGroup : public engine::GridLayoutGroup
{
public:
    static constexpr float LERP_SPEED = 2.0f;

    float LerpTime = 0.0f;

    LerpGridLayoutGroup() { _wantsCallbacks = true; }

    void SetLayout() override;

protected:
    void Update() override;

private:
    struct Glide
    {
        engine::Ref<engine::Transform> child;
        engine::Vector3 position;
    };

    // Where each child was before the layout pass, and the cell it is heading for. Positions are
    // local to the grid, so a grid that moves (scrolled content) carries its children along.
    std::map<engine::Transform*, engine::Vector3> _dicV3Old;
    std::map<engine::Transform*, Glide> _dicV3New;
    bool _haveChangePos = false;
};
