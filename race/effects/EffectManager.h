#pragma once
// The race effects: pools of short-lived effects (pickups by item type, frontal and side crashes,
// the ambulance warning), the effect containers of the player car's model switched on and off as
// the car raises its events with the rig's sounds, and three containers kept in step with the car
// each frame.

#include "race/effects/PoolEffect.h"

#include "core/config/AudioConfig.h"
#include "core/config/ItemType.h"
#include "core/foundation/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class ObjectTemplate;
class SceneObject;
class Transform;
} // namespace engine
class CarAudio;
class CarEffect;
class EffectConfig;
class PlayerCarController;

class EffectManager : public engine::Component
{
public:
    // Side offsets (other car's x minus the player car's) strictly inside this are frontal crashes.
    static constexpr float FRONT_CRASH_HALF_WIDTH = 1.5f;
    static constexpr float AMBULANCE_WARNING_TIME = 2.0f;
    static constexpr float AMBULANCE_WARNING_AHEAD = 50.0f;

    static engine::Ref<EffectManager> instance;

    using EffectPool = ObjectPool<PoolEffect>;

    void Init(PlayerCarController* carController);

    // The pickup effect of an item kind at the effect offset, following `followTransform` when given.
    void PlayEfx(ItemType itemType, engine::Transform* followTransform);
    // A crash effect that follows `attachTransform` for the crash duration.
    void PlayCrashEffect(engine::Transform* attachTransform);
    // The ambulance warning ahead of `localPosition`; `onDespawn` runs when it goes away 2 seconds later.
    void SpawnAmbulanceEffect(engine::Vector3 localPosition, std::function<void()> onDespawn);
    void PlaySmallSprintEffect(float duration);
    // Raises the nitro (isNOS) or jump flag of the overtake voice for `time` game seconds, after
    // destroying the voice kept in currentAudioOvertake; run by its caller as a routine.
    engine::Routine SetOvertakeAudio(float time, bool isNOS);
    // A flat one-shot of a rig clip at the player car, in the group Collision, kept until the scene
    // ends; null without a player car or clip, or with sound effects off.
    engine::AudioSource* PlayCarSfx(const AudioClipRef& clip);

    engine::Ref<engine::SceneObject> currentAudioOvertake; // an overtake voice; nothing stores one yet
    bool isNOSStopOvertakeAudio = false;
    bool isJumpStopOvertakeAudio = false;

    // The pool of an item kind's pickup effect; null when the kind has none.
    EffectPool* effectPool(ItemType itemType) const;
    EffectPool* crashEffectPool() const { return _crashEffectPool.get(); }
    EffectPool* sideCrashEffectPool() const { return _sideCrashEffectPool.get(); }
    EffectPool* ambulanceSpawnEffectPool() const { return _ambulanceSpawnEffectPool.get(); }
    CarEffect* carEffect() const { return _carEffect.get(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // A shown effect kept at a transform's pose that it is not parented to.
    struct Follow
    {
        engine::Ref<PoolEffect> effect;
        engine::Ref<engine::Transform> target;
        engine::Vector3 offset;
    };

    const EffectConfig* Config() const;
    static const CarAudio* Rig();
    // A pool of copies of `source` under `parent`, each switched off until taken; null without a template.
    std::unique_ptr<EffectPool> MakePool(const std::shared_ptr<engine::ObjectTemplate>& source,
                                         engine::Transform* parent, float duration, const char* what);
    void Subscribe(PlayerCarController& car);
    void Unsubscribe();
    // Takes an effect, shows it under `parent` (or where it is) at `localPosition`, and gives it back
    // after `seconds`.
    PoolEffect* Show(EffectPool& pool, engine::Transform* parent, engine::Vector3 localPosition, float seconds);
    void StopFollowing(const PoolEffect* effect);
    engine::Routine GiveBack(EffectPool* pool, engine::Ref<PoolEffect> effect, float seconds,
                             std::function<void()> then);

    void OnOvertake(bool isPerfect, int combo);
    void OnCrash(float offsetX);
    void ShowCrash(float offsetX);
    void OnSpinComplted(bool);
    void OnFly(bool isSpinning);
    void OnLanded();
    void OnUseNitro();
    void OnEndUseNitro();
    void OnEndUseSmallSprint();

    std::map<int, std::unique_ptr<EffectPool>> _effectPools;
    std::unique_ptr<EffectPool> _crashEffectPool;
    std::unique_ptr<EffectPool> _sideCrashEffectPool;
    std::unique_ptr<EffectPool> _ambulanceSpawnEffectPool;
    engine::Ref<PlayerCarController> _carController;
    engine::Ref<CarEffect> _carEffect;
    std::vector<Follow> _follows;
    std::vector<engine::EventHandle> _handles; // in the order of Subscribe
};
