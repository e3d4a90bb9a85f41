#pragma once
// A controller that plays the state machine of another one with some of its clips replaced by
// name: one car model's own clips on the shared car controller, or an object's private copies.

#include "engine/anim/RuntimeAnimatorController.h"

#include <map>
#include <string_view>

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController
{
public:
    // The base may itself be an override; a null base plays an empty state machine.
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

    const std::shared_ptr<const RuntimeAnimatorController>& baseController() const { return _base; }

    // Plays `clip` wherever the base plays the clip named `originalClipName`; a null clip takes
    // the replacement back. False (and a warning) when the base plays no clip of that name.
    bool SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> GetOverride(std::string_view originalClipName) const;

    const AnimatorController& stateMachine() const override;
    std::shared_ptr<AnimationClip> ResolveClip(const std::shared_ptr<AnimationClip>& original) const override;

private:
    std::shared_ptr<const RuntimeAnimatorController> _base;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> _overrides;
};

} // namespace engine
