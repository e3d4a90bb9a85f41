/*
 * Turns collider contacts into one reaction per car and placement, and hands items back once they
 * are behind the player. OnTriggerEnter filters the contact and calls OnCarEnter; the base version
 * plays the effect and sound for the player's own car and ends in OnPlayerCarEnter, so a subclass
 * can replace the whole reaction or only add to it. OnEnable resets what a placement has gathered.
 */
#include "race/items/ItemTrigger.h"

#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"

#include "core/audio/AudioUtility.h"
#include "core/config/GlobalConfig.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ItemTrigger);

namespace {

constexpr const char* RIVAL_TAG = "Ghost";

// The object a collider moves with: its body's, or its own when it has no body.
engine::SceneObject& MovingObject(engine::Collider& collider)
{
    // Colliders on the same body resolve to one object, and so to one id in the entered list.
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

} // namespace

void ItemTrigger::Fields(engine::Archive& a)
{
    a("length", length);
    a("effFollow", effFollow);
    // Written as a negated comparison so that NaN is refused too.
    if (a.isReading() && !(length >= 0.0f))
        a.Fail("length must not be negative, found " + std::to_string(length));
}

float ItemTrigger::posZ() const
{
    return transform().position().z;
}

const GlobalConfig* ItemTrigger::globalConfig() const
{
    GameManager* race = GameManager::instance.get();
    return race ? race->globalConfig.get() : nullptr;
}

float ItemTrigger::despawnDistance() const
{
    const GlobalConfig* tuning = globalConfig();
    // Without a race the default value of a fresh GlobalConfig is used.
    return tuning ? tuning->despawnDistance : GlobalConfig().despawnDistance;
}

void ItemTrigger::CheckDespawn()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!player || !spawner)
        return;
    // With the player at 130, the item at 100 and a distance of 25, the gap of 30 sends it back.
    if (player->posZ() - posZ() > despawnDistance())
        spawner->Despawn(this);
}

void ItemTrigger::DespawnSelf()
{
    if (ItemSpawner* owner = spawner.get())
        owner->Despawn(this);
}

void ItemTrigger::Awake()
{
    // Made while the pool is filled, not at the first contact in the race.
    _entered.reserve(CONTACT_ROOM);
}

void ItemTrigger::OnEnable()
{
    _spent = false;
    // Clearing keeps the capacity reserved in Awake.
    _entered.clear();
}

void ItemTrigger::Update()
{
    CheckDespawn();
}

void ItemTrigger::OnTriggerEnter(engine::Collider& other)
{
    GameManager* race = GameManager::instance.get();
    // A contact refused here is not recorded, so the car can still react to a later one.
    if (!other.enabled() || !race || race->gameState() != GameState::Playing)
        return;
    engine::SceneObject& object = MovingObject(other);
    const std::uint64_t id = object.InstanceId();
    if (std::find(_entered.begin(), _entered.end(), id) != _entered.end())
        return;
    _entered.push_back(id);
    // Null when the object has no CarController, so overrides must accept null.
    OnCarEnter(object.GetComponent<CarController>());
}

bool ItemTrigger::IsPlayerType(const CarController* car)
{
    return dynamic_cast<const PlayerCarController*>(car) != nullptr;
}

bool ItemTrigger::IsRival(const CarController* car)
{
    return dynamic_cast<const RaceCarController*>(car) != nullptr;
}

void ItemTrigger::OnCarEnter(CarController* carController)
{
    auto* player = dynamic_cast<PlayerCarController*>(carController);
    if (!player || player->gameObject().CompareTag(RIVAL_TAG))
        return;
    if (EffectManager* effects = EffectManager::instance.get())
        effects->PlayEfx(itemType, effFollow ? &transform() : nullptr);
    GameManager* race = GameManager::instance.get();
    if (race && race->audioConfig)
        if (const AudioClipRef& clip = race->audioConfig->GetPickupItemAudio(itemType); !clip.empty())
            AudioUtility::CreateSFX(clip, transform().position(), AudioGroups::Pickup, 0.0f, 1.0f, false);
    OnPlayerCarEnter(player);
}
