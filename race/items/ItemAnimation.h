#pragma once
// What the obstacle items share: their animator triggers and the race camera they shake.

#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
class CameraController;
class PlayerCarController;

class ItemAnimation
{
public:
    // Sets the trigger when there is an animator.
    static void Trigger(const engine::Ref<engine::Animator>& animator, const char* trigger);
    // The camera following the car, else the main camera's race camera; null without one.
    static CameraController* RaceCamera(const PlayerCarController& car);
};
