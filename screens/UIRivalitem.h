#pragma once
// The marker of one rival on the HUD's progress strip: it climbs with the rival's position along the
// level, up to the top of the strip. A rival taken off the road (its car recycled for another) leaves
// its marker where it last was.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

class RaceCarController;

class UIRivalitem : public engine::Component
{
public:
    // A marker this high up the strip stays there.
    static constexpr float TOP = 800.0f;

    RaceCarController* carController() const;
    void SetCarController(RaceCarController* car);
    // The strip height for a car at posZ of a level `distance` metres long on a strip `height` tall;
    // 0 for a level without length.
    static float StripY(float posZ, float distance, float height);

protected:
    void Update() override;

private:
    engine::Ref<RaceCarController> _carController;
    std::uint32_t _generation = 0;
};
