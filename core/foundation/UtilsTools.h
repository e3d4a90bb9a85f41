#pragma once
// Shared helpers: time stamps in whole seconds since 1970-01-01 (all dates UTC, so a time-zone or
// daylight-saving change cannot move them), clip playback on real time for screens shown while the
// game is frozen, and per-object copies of animation clips.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/Clock.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Animation;
class Animator;
} // namespace engine

class UtilsTools
{
public:
    // 1970-01-01 00:00:00 UTC plus `span` seconds.
    static engine::DateTime TimeSpanToDateTime(std::int64_t span);
    // Whole seconds from 1970-01-01 00:00:00 UTC to `time` (UTC), fractions dropped.
    static std::int64_t ConvertDateTimeToTimeStamp(const engine::DateTime& time);
    // Seconds from `startDate` to `endDate`, held to the range of an int.
    static int CalculTimeSpanSec(const engine::DateTime& startDate, const engine::DateTime& endDate);

    // With `useTimeScale` false: plays the clip on real time, so it plays while the time scale is 0
    // (a looping clip until it is stopped), and calls `onComplete` one frame after it has stopped;
    // ends without `onComplete` when the clip or the animation goes. With `useTimeScale` true it only
    // starts the clip on game time and never calls `onComplete`.
    // Started on the timer hub: TimerManager::Instance()->StartRoutine(UtilsTools::Play(...)).
    static engine::Routine Play(engine::Ref<engine::Animation> animation, std::string clipName, bool useTimeScale,
                                std::function<void()> onComplete = {});

    // Gives the animation its own copies of its clips (every clip, or only `clipName`), so that events
    // added to them reach no other object playing the same clips.
    static void RebuildInstantiateAnimationClips(engine::Animation& animation, bool allClips,
                                                 const std::string& clipName = {});
    // The same for an animator, through an override controller on its controller that plays the copies.
    static void RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips,
                                                const std::string& clipName = {});
};
