#pragma once
// A toggle that shows a whole group of graphics while it is on (a check mark with its glow and
// label), not just its one graphic.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

#include <optional>
#include <vector>

class MultiImageToggle : public engine::Toggle
{
public:
    // Every graphic under the check graphic (itself included), and under the target graphic;
    // gathered on first use and kept.
    const std::vector<engine::Ref<engine::Graphic>>& OnGraphics();
    const std::vector<engine::Ref<engine::Graphic>>& OffGraphics();

    // Shows the check graphics while on, hides them while off.
    void RefreshShow();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChange(bool) { RefreshShow(); }
    static std::vector<engine::Ref<engine::Graphic>> Under(engine::Graphic* top);
    static const std::vector<engine::Ref<engine::Graphic>>&
    Gathered(std::optional<std::vector<engine::Ref<engine::Graphic>>>& kept, engine::Graphic* top);

    std::optional<std::vector<engine::Ref<engine::Graphic>>> _offGraphics;
    std::optional<std::vector<engine::Ref<engine::Graphic>>> _onGraphics;
    engine::EventHandle _valueChanged;
};
