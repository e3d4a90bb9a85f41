/*
 * Gathers the graphics under the check graphic and the target graphic, and switches the check
 * group with the toggle's state. OnEnable subscribes to the value event and refreshes at once,
 * which catches up on a change made while disabled; OnDisable drops the subscription. Graphics
 * added under a gathered one later are not picked up.
 */
#include "ui/widgets/MultiImageToggle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(MultiImageToggle);

std::vector<engine::Ref<engine::Graphic>> MultiImageToggle::Under(engine::Graphic* top)
{
    std::vector<engine::Ref<engine::Graphic>> out;
    if (top)
        for (engine::Graphic* g : top->gameObject().GetComponentsInChildren<engine::Graphic>(true))
            out.emplace_back(g);
    return out;
}

const std::vector<engine::Ref<engine::Graphic>>&
MultiImageToggle::Gathered(std::optional<std::vector<engine::Ref<engine::Graphic>>>& kept, engine::Graphic* top)
{
    // Static because a reference is returned: a local empty list would be gone when the call ends.
    static const std::vector<engine::Ref<engine::Graphic>> none;
    // Kept only once there is a graphic to gather from: a toggle made in code is enabled before
    // its graphic is assigned.
    if (!kept && top)
        kept = Under(top);
    return kept ? *kept : none;
}

const std::vector<engine::Ref<engine::Graphic>>& MultiImageToggle::OnGraphics()
{
    return Gathered(_onGraphics, graphic.get());
}

const std::vector<engine::Ref<engine::Graphic>>& MultiImageToggle::OffGraphics()
{
    return Gathered(_offGraphics, targetGraphic.get());
}

void MultiImageToggle::OnEnable()
{
    Toggle::OnEnable();
    _valueChanged = onValueChanged.Subscribe([this](bool on) { OnValueChange(on); });
    RefreshShow();
}

void MultiImageToggle::OnDisable()
{
    Toggle::OnDisable();
    onValueChanged.Unsubscribe(_valueChanged);
}

void MultiImageToggle::RefreshShow()
{
    // References are resolved on each refresh, so a graphic destroyed since gathering is skipped.
    for (const engine::Ref<engine::Graphic>& g : OnGraphics())
        if (engine::Graphic* shown = g.get())
            shown->SetEnabled(isOn());
}
