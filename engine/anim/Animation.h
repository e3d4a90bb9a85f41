#pragma once
// Plays clips on its scene object and the objects below it: play, cross-fade, stop, sample, a
// time and speed per clip, and clip events delivered to the object's components. Runs on game
// time, or on real time when `useUnscaledTime` is set (screens shown while the game is paused).

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayback.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation : public Component
{
public:
    bool useUnscaledTime = false;
    // The clip that Play() plays: the first one added unless set.
    std::string defaultClip;

    // "clips" are clip addresses, each added under its clip's name; "defaultClip" names one of them.
    void Fields(Archive& a) override;

    // Adds the clip under `name` (its own name when empty), or replaces the clip of that name;
    // a state that is playing keeps its time.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    std::vector<std::string> ClipNames() const;
    int GetClipCount() const { return int(_states.size()); }
    // Gives this object its own copy of the clip, so that events added to it reach no other
    // object sharing the original. Null for an unknown name.
    std::shared_ptr<AnimationClip> MakeClipUnique(std::string_view name);

    // Null for an unknown name.
    AnimationState* GetState(std::string_view name) const;

    // Starts the clip from its beginning and stops the others; false (and a warning) for an
    // unknown name.
    bool Play(std::string_view name);
    bool Play();
    // Fades the clip in over `fadeLength` seconds and every other playing clip out; the clip
    // starts from its beginning unless it is playing already.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Writes the pose of the playing clips at their present times, now; fires no events.
    void Sample();
    // Writes the pose of one clip at `time` seconds of play, whether it plays or not.
    bool Sample(std::string_view name, float time);

protected:
    void Update() override;

private:
    std::shared_ptr<AnimationState> Find(std::string_view name) const;
    std::shared_ptr<AnimationState> FindOrWarn(std::string_view name) const;
    void Step(float seconds);
    void WritePose();

    // One playing clip's step of a frame, kept until its events have been sent.
    struct Stepped
    {
        std::shared_ptr<AnimationState> state;
        std::shared_ptr<AnimationClip> clip;
        std::uint64_t playId;
        std::vector<AnimationEvent> events;
        bool done;
    };

    std::vector<std::shared_ptr<AnimationState>> _states;
    AnimationPlayback _playback{"Animation"};
    std::vector<Stepped> _stepScratch; // reused, so a playing clip's frame allocates nothing
};

} // namespace engine
