/*
 * Turns what happens to the player car into sounds and short-lived visual effects. Init ties the
 * manager to one car: it builds the pools, subscribes to the car's events and finds the car's
 * effect containers, so it has to run before those effects can show. Pooled effects are taken,
 * posed and handed back by the timed GiveBack routine, while container effects are switched on and
 * off in place. Effects that track an object without being its child are listed in _follows, which
 * LateUpdate applies. Settings and clips are looked up through the race manager at the time of
 * use, and callers cope with either being absent.
 */
#include "race/effects/EffectManager.h"

#include "race/cars/CarAudio.h"
#include "race/cars/CarEffect.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectConfig.h"
#include "race/flow/FollowPlayer.h"
#include "race/flow/GameManager.h"
#include "race/spawn/SpawnManager.h"
#include "race/track/TrackSpawner.h"

#include "core/audio/AudioUtility.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(EffectManager);

engine::Ref<EffectManager> EffectManager::instance;
static engine::StaticReset s_reset([] { EffectManager::instance.reset(); });

namespace {

// A container that is gone, or that has no animator under it, is passed over silently.
void Trigger(const engine::Ref<engine::SceneObject>& container, const char* trigger)
{
    if (engine::SceneObject* o = container.get())
        if (engine::Animator* animator = o->GetComponentInChildren<engine::Animator>())
            animator->SetTrigger(trigger);
}

} // namespace

// The newest manager wins: an older one is destroyed with its scene object before this one takes
// the static reference. OnDestroy clears the reference only while it still points at the dying
// manager, so the old one's end cannot wipe out the new registration.
void EffectManager::Awake()
{
    if (EffectManager* old = instance.get(); old && old != this)
        engine::Destroy(&old->gameObject());
    instance = this;
}

void EffectManager::OnDestroy()
{
    // The car can outlive this manager, so its events must let go of the handlers that capture
    // `this`.
    Unsubscribe();
    if (instance == this)
        instance.reset();
}

const EffectConfig* EffectManager::Config() const
{
    const GameManager* race = GameManager::instance.get();
    return race ? race->effectConfig.get() : nullptr;
}

const CarAudio* EffectManager::Rig()
{
    const GameManager* race = GameManager::instance.get();
    return race ? race->carAudio.get() : nullptr;
}

engine::AudioSource* EffectManager::PlayCarSfx(const AudioClipRef& clip)
{
    PlayerCarController* car = _carController.get();
    if (!car || clip.empty())
        return nullptr;
    return AudioUtility::CreateSFX(clip, car->transform().position(), AudioGroups::Collision, 0.0f, 1.0f, true);
}

engine::Routine EffectManager::SetOvertakeAudio(float time, bool isNOS)
{
    // The manager may be destroyed during the wait, so the code after it reaches the flags through
    // this reference instead of touching members directly.
    const engine::Ref<EffectManager> self = this;
    if (engine::SceneObject* voice = currentAudioOvertake.get())
        engine::Destroy(voice);
    currentAudioOvertake.reset();
    (isNOS ? isNOSStopOvertakeAudio : isJumpStopOvertakeAudio) = true;
    co_await engine::Seconds(time);
    if (EffectManager* manager = self.get())
        (isNOS ? manager->isNOSStopOvertakeAudio : manager->isJumpStopOvertakeAudio) = false;
}

// Uses find so that a query never adds an entry. A type whose template was missing is stored with
// a null pool and gives the same answer as an unknown type.
EffectManager::EffectPool* EffectManager::effectPool(ItemType itemType) const
{
    auto it = _effectPools.find(int(itemType));
    return it == _effectPools.end() ? nullptr : it->second.get();
}

// Hands the pool three callbacks: one makes an object, one switches it on when taken, one switches
// it off when given back. The factory keeps `what` as a bare pointer, so callers must pass text
// that outlives the pool, as the literals in Init do.
std::unique_ptr<EffectManager::EffectPool>
EffectManager::MakePool(const std::shared_ptr<engine::ObjectTemplate>& source, engine::Transform* parent,
                        float duration, const char* what)
{
    if (!source)
        return nullptr;
    // Held as a reference because the factory can run long after this call, when the parent may be
    // gone.
    engine::Ref<engine::Transform> home = parent;
    auto create = [source, home, duration, what](EffectPool&) -> PoolEffect* {
        engine::SceneObject* object = nullptr;
        try {
            object = source->Instantiate(home.get());
        } catch (const engine::AssetError& e) {
            engine::Log::Error(std::string("EffectManager: the ") + what + " could not be created: " + e.what());
        }
        // A template that fails to instantiate still yields an empty object, so users of the pool
        // get something they can pose and time, though nothing is seen.
        if (!object)
            object = engine::SceneObject::Create(what, home.get());
        object->SetActive(false);
        PoolEffect* effect = object->GetComponent<PoolEffect>();
        if (!effect)
            effect = object->AddComponent<PoolEffect>();
        // PlayEfx reads this as its showing time; Show is given its seconds by the caller instead.
        effect->duration = duration;
        return effect;
    };
    return std::make_unique<EffectPool>(
        std::move(create), [](PoolEffect* e) { e->gameObject().SetActive(true); },
        [](PoolEffect* e) { e->gameObject().SetActive(false); }, false);
}

void EffectManager::Init(PlayerCarController* carController)
{
    // Has to come before _carController changes, since the handles can only be taken back from the
    // car that issued them.
    Unsubscribe();
    _carController = carController;
    _effectPools.clear();
    _follows.clear();
    const EffectConfig* config = Config();
    if (!carController || !config)
        return;
    // Item and crash effects are created under the car, so they move with it unless a follow entry
    // overrides their pose.
    engine::Transform* car = &carController->transform();
    // A later entry of the same item type replaces an earlier one.
    for (const PoolableEffect& entry : config->effects)
        _effectPools[int(entry.itemType)] = MakePool(entry.effectTemplate, car, entry.duration, "pickup effect");
    _crashEffectPool = MakePool(config->crashEffect, car, 0.0f, "crash effect");
    _sideCrashEffectPool = MakePool(config->sideCrashEffect, car, 0.0f, "side crash effect");
    const GameManager* race = GameManager::instance.get();
    TrackSpawner* track = race ? race->trackSpawner.get() : nullptr;
    // Parented to the track, or to this manager when there is none, and not to the car:
    // FollowPlayer supplies the forward motion, which a moving car as parent would add a second
    // time.
    _ambulanceSpawnEffectPool =
        MakePool(config->ambulanceSpawnEffect, track ? &track->transform() : &transform(), 0.0f, "ambulance warning");
    Subscribe(*carController);
    _carEffect = carController->gameObject().GetComponentInChildren<CarEffect>(true);
}

// The braces evaluate left to right, so the handles are stored in the order written. Unsubscribe
// relies on those positions, from 0 for onOvertake to 9 for onEndUseSmallSprint; a new event needs
// an entry in both methods and a new count there.
void EffectManager::Subscribe(PlayerCarController& car)
{
    const engine::Lifetime life = GetLifetime();
    _handles = {
        car.onOvertake.Subscribe(life, [this](bool perfect, int combo) { OnOvertake(perfect, combo); }),
        car.onDamageEx.Subscribe(life, [this](float offsetX) { OnCrash(offsetX); }),
        car.onSpinComplted.Subscribe(life, [this](bool flag) { OnSpinComplted(flag); }),
        car.onfly.Subscribe(life, [this](bool spinning) { OnFly(spinning); }),
        car.onUseNitro.Subscribe(life, [this] { OnUseNitro(); }),
        car.onEndUseNitro.Subscribe(life, [this] { OnEndUseNitro(); }),
        car.onSafeHit.Subscribe(life, [this](float offsetX, bool) { OnCrash(offsetX); }),
        car.onLanded.Subscribe(life, [this] { OnLanded(); }),
        car.onUseSmallSprint.Subscribe(life,
                                       [this] {
                                           const EffectConfig* config = Config();
                                           PlaySmallSprintEffect(config ? config->smallSprintDuration : 0.0f);
                                       }),
        car.onEndUseSmallSprint.Subscribe(life, [this] { OnEndUseSmallSprint(); }),
    };
}

// Acts only on a full set of ten handles from a car that still exists. The list is empty
// afterwards, so a repeated call, as from Init and later OnDestroy, does nothing.
void EffectManager::Unsubscribe()
{
    PlayerCarController* car = _carController.get();
    if (car && _handles.size() == 10) {
        car->onOvertake.Unsubscribe(_handles[0]);
        car->onDamageEx.Unsubscribe(_handles[1]);
        car->onSpinComplted.Unsubscribe(_handles[2]);
        car->onfly.Unsubscribe(_handles[3]);
        car->onUseNitro.Unsubscribe(_handles[4]);
        car->onEndUseNitro.Unsubscribe(_handles[5]);
        car->onSafeHit.Unsubscribe(_handles[6]);
        car->onLanded.Unsubscribe(_handles[7]);
        car->onUseSmallSprint.Unsubscribe(_handles[8]);
        car->onEndUseSmallSprint.Unsubscribe(_handles[9]);
    }
    _handles.clear();
}

// ---- pooled effects ----

PoolEffect* EffectManager::Show(EffectPool& pool, engine::Transform* parent, engine::Vector3 localPosition,
                                float seconds)
{
    PoolEffect* effect = pool.Acquire();
    // A follow entry left from an earlier showing would drag the effect away from the pose set
    // below.
    StopFollowing(effect);
    engine::Transform& t = effect->transform();
    if (parent && t.parent() != parent)
        t.SetParent(parent, false);
    t.localPosition = localPosition;
    t.localRotation = engine::Quaternion::Identity();
    StartRoutine(GiveBack(&pool, effect, seconds, nullptr));
    return effect;
}

// Entries whose effect has been destroyed are swept out whatever is passed; with null that is all
// it does.
void EffectManager::StopFollowing(const PoolEffect* effect)
{
    std::erase_if(_follows, [&](const Follow& f) { return !f.effect || f.effect.get() == effect; });
}

// The callback runs even if the effect was destroyed during the wait, so a caller that depends on
// it is not left hanging. `pool` may be null only together with a null effect, since it is used
// just inside that check.
engine::Routine EffectManager::GiveBack(EffectPool* pool, engine::Ref<PoolEffect> effect, float seconds,
                                        std::function<void()> then)
{
    co_await engine::Seconds(seconds);
    if (PoolEffect* e = effect.get()) {
        // Dropped from the list first, or LateUpdate would go on moving an effect that is back in
        // its pool.
        StopFollowing(e);
        pool->Free(e);
    }
    if (then)
        then();
}

void EffectManager::PlayEfx(ItemType itemType, engine::Transform* followTransform)
{
    EffectPool* pool = effectPool(itemType);
    PlayerCarController* car = _carController.get();
    const EffectConfig* config = Config();
    if (!pool || !car || !config)
        return;
    // Shown under the car; an item's effect only keeps to the item's pose, so that the item going
    // back to its pool or away never takes the effect with it.
    const engine::Vector3 offset = config->playItemEffectOffset;
    PoolEffect* effect = pool->Acquire();
    StopFollowing(effect);
    engine::Transform& t = effect->transform();
    if (t.parent() != &car->transform())
        t.SetParent(&car->transform(), false);
    t.localPosition = offset;
    t.localRotation = engine::Quaternion::Identity();
    // Here the offset is read in the item's own space. An unrotated, unscaled item at (2, 0, 100)
    // with an offset of (0, 1, 0) puts the effect at (2, 1, 100). The item's rotation is taken
    // over in LateUpdate.
    if (followTransform) {
        _follows.push_back(Follow{effect, followTransform, offset});
        t.SetPosition(followTransform->TransformPoint(offset));
    }
    StartRoutine(GiveBack(pool, effect, effect->duration, nullptr));
}

void EffectManager::PlayCrashEffect(engine::Transform* attachTransform)
{
    const EffectConfig* config = Config();
    if (!_crashEffectPool || !config || !attachTransform)
        return;
    // The target never becomes the parent; it is tracked through _follows. Setting the world pose
    // here as well keeps the effect from sitting at its parent's origin until the next LateUpdate.
    PoolEffect* effect = Show(*_crashEffectPool, nullptr, {}, config->crashDuration);
    _follows.push_back(Follow{effect, attachTransform, {}});
    effect->transform().SetPosition(attachTransform->position());
    effect->transform().SetRotation(attachTransform->rotation());
}

void EffectManager::SpawnAmbulanceEffect(engine::Vector3 localPosition, std::function<void()> onDespawn)
{
    // Without a pool the wait and the callback still happen, so whatever the caller hangs on
    // `onDespawn` goes ahead with the same timing.
    if (!_ambulanceSpawnEffectPool) {
        StartRoutine(GiveBack(nullptr, nullptr, AMBULANCE_WARNING_TIME, std::move(onDespawn)));
        return;
    }
    PoolEffect* effect = _ambulanceSpawnEffectPool->Acquire();
    engine::Transform& t = effect->transform();
    // Takes the parent's x out, so that the given x ends up as the world x under an unrotated,
    // unscaled parent. With the parent at x 3, a position of (5, 0, 200) becomes the local
    // position (2, 0, 250).
    const float parentX = t.parent() ? t.parent()->position().x : 0.0f;
    t.localPosition = localPosition + engine::Vector3(-parentX, 0.0f, AMBULANCE_WARNING_AHEAD);
    FollowPlayer* follower = effect->GetComponent<FollowPlayer>();
    if (!follower)
        follower = effect->gameObject().AddComponent<FollowPlayer>();
    // Needs the position set above, since the offset to the car is measured from it. It is
    // repeated for each showing because a reused effect still carries the offset of its last one.
    follower->InitPosition();
    StartRoutine(GiveBack(_ambulanceSpawnEffectPool.get(), effect, AMBULANCE_WARNING_TIME, std::move(onDespawn)));
}

void EffectManager::PlaySmallSprintEffect(float duration)
{
    CarEffect* effects = _carEffect.get();
    if (!effects)
        return;
    // The timer ends the effect by itself; OnEndUseSmallSprint can switch the container off
    // sooner.
    effects->SwitchOn(effects->smallSprintContainer);
    effects->SwitchOffAfter(effects->smallSprintContainer, duration);
}

// ---- the player car's events ----

void EffectManager::OnOvertake(bool isPerfect, int)
{
    engine::Log::Info("on overtake");
    const CarAudio* rig = Rig();
    if (rig)
        PlayCarSfx(rig->overtake);
    // An ordinary overtake ends here with its one sound; a perfect one goes on to the trail light
    // and adds a second clip.
    if (!isPerfect)
        return;
    PlayerCarController* car = _carController.get();
    CarEffect* effects = _carEffect.get();
    const EffectConfig* config = Config();
    // During nitro or a small sprint the trail light is the sprint's.
    if (car && effects && config && !car->isSprint()) {
        effects->SwitchOn(effects->traillightContainer);
        Trigger(effects->traillightContainer, "Overtake");
        effects->SwitchOffAfter(effects->traillightContainer, config->traillightDuration);
    }
    if (rig)
        PlayCarSfx(rig->peferctOvertake);
}

// Serves both onDamageEx and onSafeHit, so the two kinds of hit look and sound alike.
void EffectManager::OnCrash(float offsetX)
{
    ShowCrash(offsetX);
    if (const CarAudio* rig = Rig())
        PlayCarSfx(rig->crash);
}

void EffectManager::ShowCrash(float offsetX)
{
    CarEffect* effects = _carEffect.get();
    const EffectConfig* config = Config();
    if (!effects || !config)
        return;
    // An offset of 1.4 is frontal, exactly 1.5 already goes to the right container and -2 to the
    // left. Both sides share one pool and differ only in the container used as parent.
    const bool front = offsetX > -FRONT_CRASH_HALF_WIDTH && offsetX < FRONT_CRASH_HALF_WIDTH;
    EffectPool* pool = front ? _crashEffectPool.get() : _sideCrashEffectPool.get();
    const engine::Ref<engine::SceneObject>& container =
        front ? effects->crashContainer : (offsetX > 0.0f ? effects->rightCrashContainer : effects->leftCrashContainer);
    if (!pool)
        return;
    // A model without this container still shows the crash, at the transform of its CarEffect.
    engine::SceneObject* anchor = container.get();
    Show(*pool, anchor ? &anchor->transform() : &effects->transform(), {}, config->crashDuration);
}

void EffectManager::OnSpinComplted(bool)
{
    CarEffect* effects = _carEffect.get();
    const EffectConfig* config = Config();
    if (!effects || !config)
        return;
    effects->SwitchOff(effects->stuntContainer);
    effects->SwitchOn(effects->sparkContainer);
    effects->SwitchOffAfter(effects->sparkContainer, config->flySparkDuration);
}

// A jump without a spin has only the sound. The stunt container gets no timer here; OnSpinComplted
// is what switches it off.
void EffectManager::OnFly(bool isSpinning)
{
    if (const CarAudio* rig = Rig())
        PlayCarSfx(rig->overtake);
    if (CarEffect* effects = _carEffect.get(); effects && isSpinning)
        effects->SwitchOn(effects->stuntContainer);
}

void EffectManager::OnLanded()
{
    if (const CarAudio* rig = Rig())
        PlayCarSfx(rig->flyBrake);
    CarEffect* effects = _carEffect.get();
    const EffectConfig* config = Config();
    if (!effects || !config)
        return;
    effects->SwitchOn(effects->sparkContainer);
    effects->SwitchOffAfter(effects->sparkContainer, config->flySparkDuration);
}

void EffectManager::OnUseNitro()
{
    if (const CarAudio* rig = Rig())
        PlayCarSfx(rig->sprint);
    CarEffect* effects = _carEffect.get();
    if (!effects)
        return;
    // Neither container gets a timer here, since OnEndUseNitro switches both off.
    effects->SwitchOn(effects->spurtContainer);
    effects->SwitchOn(effects->traillightContainer);
    Trigger(effects->traillightContainer, "UseNitro");
}

void EffectManager::OnEndUseNitro()
{
    if (CarEffect* effects = _carEffect.get()) {
        effects->SwitchOff(effects->spurtContainer);
        effects->SwitchOff(effects->traillightContainer);
    }
}

void EffectManager::OnEndUseSmallSprint()
{
    if (CarEffect* effects = _carEffect.get())
        effects->SwitchOff(effects->smallSprintContainer);
}

// ---- each frame ----

void EffectManager::Update()
{
    const GameManager* race = GameManager::instance.get();
    PlayerCarController* car = _carController.get();
    CarEffect* effects = _carEffect.get();
    // Outside play the three containers below keep the state they last had.
    if (!race || race->gameState() != GameState::Playing || !car || !effects)
        return;
    // Acts only on a change, so SetActive is not called again every frame.
    auto keep = [](const engine::Ref<engine::SceneObject>& container, bool on) {
        if (engine::SceneObject* o = container.get(); o && o->activeSelf() != on)
            o->SetActive(on);
    };
    SpawnManager* registry = SpawnManager::instance.get();
    // Speed lines show at top speed, or at any speed while the spawn manager returns a front car
    // for the player.
    keep(effects->speedLineContainer, car->speed >= car->stat.maxSpeed || (registry && registry->GetFrontCar(car)));
    keep(effects->traillightSpurtContainer, car->usingNitro());
    keep(effects->protectContainer, car->HasShield());
}

void EffectManager::LateUpdate()
{
    // Clears out destroyed effects before the loop. An entry whose target is gone stays but is
    // skipped, so its effect rests at the last pose until GiveBack collects it.
    StopFollowing(nullptr);
    for (const Follow& f : _follows) {
        engine::Transform* target = f.target.get();
        PoolEffect* effect = f.effect.get();
        if (!target || !effect)
            continue;
        effect->transform().SetPosition(target->TransformPoint(f.offset));
        effect->transform().SetRotation(target->rotation());
    }
}
