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

const std::vector<engine::Ref<engine::Graphic>>& MultiImageToggle::OnGraphics()
{
    if (!_onGraphics)
        _onGraphics = Under(graphic.get());
    return *_onGraphics;
}

const std::vector<engine::Ref<engine::Graphic>>& MultiImageToggle::OffGraphics()
{
    if (!_offGraphics)
        _offGraphics = Under(targetGraphic.get());
    return *_offGraphics;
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
    for (const engine::Ref<engine::Graphic>& g : OnGraphics())
        if (engine::Graphic* shown = g.get())
            shown->SetEnabled(isOn());
}
