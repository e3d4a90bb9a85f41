/*
 * Converts between dates and second stamps, steps a clip by real time, and swaps shared animation
 * clips for copies. Play is a routine that sets the clip's position itself each frame, so it does
 * not depend on game time. The animator rebuild collects its copies in an override controller and
 * installs that only once a matching clip was found.
 */
#include "core/foundation/UtilsTools.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

engine::DateTime UtilsTools::TimeSpanToDateTime(std::int64_t span)
{
    // Keeps the multiplication by 1000 below from overflowing; spans beyond the limit are held at
    // it.
    constexpr std::int64_t LIMIT = INT64_MAX / 1000;
    return engine::Clock::ToDate(std::clamp(span, -LIMIT, LIMIT) * 1000);
}

std::int64_t UtilsTools::ConvertDateTimeToTimeStamp(const engine::DateTime& time)
{
    // Integer division cuts towards zero: 1999 gives 1, and -1500 gives -1.
    return engine::Clock::FromDate(time) / 1000;
}

int UtilsTools::CalculTimeSpanSec(const engine::DateTime& startDate, const engine::DateTime& endDate)
{
    const std::int64_t span = ConvertDateTimeToTimeStamp(endDate) - ConvertDateTimeToTimeStamp(startDate);
    return int(std::clamp<std::int64_t>(span, INT_MIN, INT_MAX));
}

// The arguments are taken by value because the routine outlives the call that starts it, and
// references could dangle after the first wait.
engine::Routine UtilsTools::Play(engine::Ref<engine::Animation> animation, std::string clipName, bool useTimeScale,
                                 std::function<void()> onComplete)
{
    // The order matters: Play must run before useTimeScale is tested, as that case still starts
    // the clip.
    if (!animation || !animation->Play(clipName) || useTimeScale)
        co_return;
    float progress = 0.0f;
    float noted = engine::Time::realtimeSinceStartup();
    while (animation && animation->IsPlaying(clipName)) {
        co_await engine::EndOfFrame();
        const float now = engine::Time::realtimeSinceStartup();
        progress += now - noted;
        noted = now;
        // The animation is tested again after the wait, since it may have been destroyed
        // meanwhile.
        engine::AnimationState* state = animation ? animation->GetState(clipName) : nullptr;
        if (!state)
            co_return;
        const float length = state->length();
        // Half a second into a 2 second clip gives 0.25; a clip without length goes straight to
        // its end.
        state->SetNormalizedTime(length > 0.0f ? progress / length : 1.0f);
        animation->Sample();
        if (progress >= length) {
            if (state->wrapMode == engine::WrapMode::Loop) {
                // The overshoot is dropped: at 2.1 seconds of a 2 second loop, the clip restarts
                // at 0, not 0.1.
                progress = 0.0f;
                state->SetTime(0.0f);
            } else {
                animation->Stop(clipName);
            }
        }
    }
    // The loop also ends when the animation is gone; only a clip that still exists counts as
    // completed.
    if (!animation || !animation->GetState(clipName))
        co_return;
    co_await engine::NextFrame();
    if (onComplete)
        onComplete();
}

void UtilsTools::RebuildInstantiateAnimationClips(engine::Animation& animation, bool allClips,
                                                  const std::string& clipName)
{
    if (allClips) {
        for (const std::string& name : animation.ClipNames())
            animation.MakeClipUnique(name);
        return;
    }
    if (!animation.MakeClipUnique(clipName))
        engine::Log::Warning("RebuildInstantiateAnimationClips: '" + animation.gameObject().name + "' has no clip '" +
                             clipName + "'");
}

void UtilsTools::RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips, const std::string& clipName)
{
    std::shared_ptr<const engine::RuntimeAnimatorController> controller = animator.controller();
    if (!controller) {
        engine::Log::Warning("RebuildInstantiateAnimatorClips: '" + animator.gameObject().name + "' has no controller");
        return;
    }
    auto copies = std::make_shared<engine::AnimatorOverrideController>(controller);
    // Clips by the name the state machine plays them under; a clip played by several states is copied once.
    std::map<std::string, std::shared_ptr<engine::AnimationClip>> copied;
    bool found = false;
    for (const engine::AnimatorState& state : controller->stateMachine().states) {
        if (!state.clip || (!allClips && state.clip->name != clipName))
            continue;
        found = true;
        // The clip the controller really plays for this state, which may differ from the state's
        // own if an override is in place.
        const std::shared_ptr<engine::AnimationClip> playing = controller->ResolveClip(state.clip);
        if (auto it = copied.find(state.clip->name); it != copied.end()) {
            // Two different clips under one name cannot both be copied, so the first copy stands
            // and an error is logged.
            if (it->second != playing)
                engine::Log::Error("存在同名的动画片段：" + state.clip->name);
            continue;
        }
        // Stores the source clip, not its copy, so that later states can be compared with it.
        copied.emplace(state.clip->name, playing);
        copies->SetOverride(state.clip->name, playing->Clone());
    }
    // Also reached with allClips when no state has a clip; the animator then keeps its present
    // controller.
    if (!found) {
        engine::Log::Warning("RebuildInstantiateAnimatorClips: '" + animator.gameObject().name + "' plays no clip '" +
                             clipName + "'");
        return;
    }
    animator.SetController(nullptr);
    animator.SetController(copies);
}
