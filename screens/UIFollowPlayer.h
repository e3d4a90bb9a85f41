#pragma once
// The shield charge bar of the race HUD: a growing bar, a bar of the completed thirds and a shrinking
// bar, with an open or closed shield beside them, following the player car's charge.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

class GlobalConfig;
class PlayerCarController;

class UIFollowPlayer : public engine::Component
{
public:
    static constexpr float ONE_BY_THREE = 0.333f;
    static constexpr float DOUBLE_ONE_BY_THREE = 0.666f;

    engine::Ref<engine::Image> imgIncressProgrssBar;
    engine::Ref<engine::Image> imgFullProgressBar;
    engine::Ref<engine::Image> imgDecressProgressBar;
    engine::Ref<engine::SceneObject> stateOpen;
    engine::Ref<engine::SceneObject> stateNotOpen;
    float tweenDuration = 1.0f;

    void Fields(engine::Archive& a) override;

    // Follows the charge of the race's player car (one subscription; a new race replaces it).
    void RegisteEvent();
    void Instance_onCharge();
    // The charge of a maximum as a fraction; 0 for a maximum of 0 or less.
    static float ChargePercent(int charge, int maxCharge);
    // The bar of completed thirds: 0.333, 0.666 or 1 for a charge at or past that part of the maximum.
    static float FullBarFill(int charge, int maxCharge);
    float lastChargerPercent() const { return _lastChargerPercent; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static const GlobalConfig* globalConfig();

    float _lastChargerPercent = 0.0f;
    engine::Tween _increase;
    engine::Ref<PlayerCarController> _car;
    engine::EventHandle _chargeHandle;
};
