/*
 * Lets the base grid place the children, records those cells as targets, puts the children back
 * where they were and moves them over the following frames. SetLayout restarts the clock when a
 * target has changed; Update runs until the clock reaches 1.
 */
#include "ui/widgets/LerpGridLayoutGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(LerpGridLayoutGroup);

void LerpGridLayoutGroup::SetLayout()
{
    // The UI lays out every frame: only a cell that changed starts a new glide, or the children
    // would start over each frame and never arrive.
    _dicV3Old.clear();
    for (engine::RectTransform* child : layoutChildren())
        _dicV3Old[&child->transform()] = child->transform().localPosition;
    GridLayoutGroup::SetLayout();
    bool moved = false;
    std::map<engine::Transform*, Glide> heading;
    for (engine::RectTransform* child : layoutChildren()) {
        engine::Transform& t = child->transform();
        const auto known = _dicV3New.find(&t);
        // The map is keyed by address, so the stored reference is checked too: a new child may
        // occupy a destroyed one's address.
        const bool same =
            known != _dicV3New.end() && known->second.child == &t && known->second.position == t.localPosition;
        const bool there = known == _dicV3New.end() && _dicV3Old[&t] == t.localPosition;
        moved = moved || !(same || there);
        heading[&t] = {&t, t.localPosition};
    }
    _dicV3New = std::move(heading);
    for (auto& [t, old] : _dicV3Old)
        t->localPosition = old;
    if (moved) {
        _haveChangePos = true;
        LerpTime = 0.0f;
    }
}

void LerpGridLayoutGroup::Update()
{
    if (!_haveChangePos)
        return;
    LerpTime += LERP_SPEED * engine::Time::deltaTime();
    const float fraction = std::min(LerpTime, 1.0f);
    // Each step starts from the current position: fractions of 0.1 and then 0.2 leave 0.9 * 0.8 =
    // 0.72 of the way.
    for (auto& [key, glide] : _dicV3New)
        if (engine::Transform* t = glide.child.get())
            t->localPosition = engine::Vector3::Lerp(t->localPosition, glide.position, fraction);
    if (LerpTime >= 1.0f)
        _haveChangePos = false;
}
