#pragma once
// What the special cars share: a car left far ahead or behind the player goes back to its spawner,
// and a contact with the player's car counts once however many of its colliders touch.

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class CarController;
class PlayerCarController;

namespace SpecialCarSupport {

// Hands `car` back to its spawner when it is more than `outOfViewDistance` + 100 ahead of the player,
// or more than `behindLimit` behind; true when it did.
bool DespawnWhenOffRoad(CarController& car, float behindLimit);
// The tuning's despawnDistance; 0 outside a race.
float DespawnDistance(const CarController& car);

// The object a collider moves with: its body's, or its own without one.
inline engine::SceneObject& MovingObject(engine::Collider& collider)
{
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

// Colliders of each object touching a car, so that an object's contact begins once.
class TouchSet
{
public:
    // True for the first collider of the object.
    bool Enter(std::uint64_t id)
    {
        auto it = Find(id);
        if (it != _touching.end()) {
            ++it->second;
            return false;
        }
        _touching.emplace_back(id, 1);
        return true;
    }
    void Exit(std::uint64_t id)
    {
        auto it = Find(id);
        if (it != _touching.end() && --it->second <= 0)
            _touching.erase(it);
    }
    void Clear() { _touching.clear(); }

private:
    std::vector<std::pair<std::uint64_t, int>>::iterator Find(std::uint64_t id)
    {
        return std::find_if(_touching.begin(), _touching.end(), [id](const auto& t) { return t.first == id; });
    }
    std::vector<std::pair<std::uint64_t, int>> _touching;
};

// The player's car when the entering collider belongs to an object tagged "Player", counted once
// per contact; null otherwise.
PlayerCarController* PlayerEntering(TouchSet& touching, engine::Collider& other);
void PlayerLeaving(TouchSet& touching, engine::Collider& other);

} // namespace SpecialCarSupport
