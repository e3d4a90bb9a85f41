#pragma once
// An oil slick: the player's car skids back to its base speed (unless shielded), the camera shakes
// and the slick flies off; it is reset when it goes back to its pool.

#include "race/items/ItemTrigger.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

class Oil : public ItemTrigger
{
public:
    static constexpr float SHAKE_DURATION = 0.5f;
    static constexpr float SHAKE_STRENGTH = 3.0f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;

    engine::Ref<engine::SceneObject> originModel;
    engine::Ref<engine::SceneObject> crashModel;
    float hitFlyY = 5.0f;
    engine::Ref<engine::Animator> animator;
    float hitFlyTime = 2.0f; // seconds

    void Fields(engine::Archive& a) override;
    void OnPlayerCarEnter(PlayerCarController* playerCarController) override;

protected:
    void OnDisable() override;

private:
    engine::Tween _flyTween;
};
