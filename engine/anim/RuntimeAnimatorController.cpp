/*
 * Gathers the clips of a state machine, resolving each state's clip before looking for duplicates,
 * so two states replaced by the same clip object give one entry; null clips are skipped.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const
{
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorState& state : stateMachine().states) {
        auto clip = ResolveClip(state.clip);
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
            clips.push_back(std::move(clip));
    }
    return clips;
}

} // namespace engine
