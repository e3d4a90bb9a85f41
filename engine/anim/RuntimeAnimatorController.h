#pragma once
// What an Animator plays: a state machine, with the clips of its states either as they are
// (AnimatorController) or replaced by name (AnimatorOverrideController).

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorController;

class RuntimeAnimatorController
{
public:
    std::string name;

    virtual ~RuntimeAnimatorController() = default;

    virtual const AnimatorController& stateMachine() const = 0;
    // The clip played where the state machine names `original`.
    virtual std::shared_ptr<AnimationClip> ResolveClip(const std::shared_ptr<AnimationClip>& original) const = 0;

    // Every clip the states play, once each, after replacements, in state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

} // namespace engine
