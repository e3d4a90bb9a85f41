/*
 * Replaces clips by name on top of another controller, whose state machine it passes through
 * unchanged. Replacements are keyed by the original clip's name and applied only when ResolveClip
 * is asked.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : _base(std::move(base))
{
    if (_base)
        name = _base->name;
}

const AnimatorController& AnimatorOverrideController::stateMachine() const
{
    // Static because a reference is returned; controllers without a base share it.
    static const AnimatorController empty;
    return _base ? _base->stateMachine() : empty;
}

bool AnimatorOverrideController::SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip)
{
    bool known = false;
    // Compares the names of the state machine's original clips, so a replacement's name set by a
    // base override does not count.
    for (const AnimatorState& s : stateMachine().states)
        known = known || (s.clip && s.clip->name == originalClipName);
    if (!known) {
        Log::Warning("override controller '" + name + "': the base plays no clip '" + std::string(originalClipName) +
                     "'");
        return false;
    }
    if (clip)
        _overrides.insert_or_assign(std::string(originalClipName), std::move(clip));
    else if (auto it = _overrides.find(originalClipName); it != _overrides.end())
        _overrides.erase(it);
    return true;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(std::string_view originalClipName) const
{
    auto it = _overrides.find(originalClipName);
    return it == _overrides.end() ? nullptr : it->second;
}

// The outermost override wins; otherwise the base gets the same original, so stacked overrides all
// key on original names. A replacement is not looked up again: with A to B and B to C, A gives B.
std::shared_ptr<AnimationClip>
AnimatorOverrideController::ResolveClip(const std::shared_ptr<AnimationClip>& original) const
{
    if (original)
        if (auto it = _overrides.find(original->name); it != _overrides.end())
            return it->second;
    return _base ? _base->ResolveClip(original) : original;
}

} // namespace engine
