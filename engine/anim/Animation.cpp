/*
 * Holds one state per named clip and advances the enabled ones each frame. Play, CrossFade and
 * Stop only change the states; Step then moves weights and times, writes one pose from all enabled
 * states, and sends the clip events last. Because event handlers can call back into this player,
 * Step works from its own list and compares play ids to see whether a state has been restarted or
 * stopped since.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationClipAsset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

void Animation::Fields(Archive& a)
{
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& state : _states)
        clips.push_back(state->clip());
    // The clips come before the default name: AddClip fills an empty default with the first clip,
    // and a name read afterwards is checked against the states.
    a("clips", clips);
    if (a.isReading()) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            Archive::KeyScope list(a, "clips");
            Archive::KeyScope item(a, i);
            if (!clips[i])
                a.Fail("expected a clip address, found null");
            // AddClip would quietly replace the earlier clip, so a duplicate is refused first.
            if (Find(clips[i]->name))
                a.Fail("a second clip named '" + clips[i]->name + "'");
            AddClip(clips[i]);
        }
    }
    a("defaultClip", defaultClip);
    if (a.isReading() && !defaultClip.empty() && !Find(defaultClip)) {
        Archive::KeyScope scope(a, "defaultClip");
        a.Fail("no clip named '" + defaultClip + "' among the clips");
    }
    a("useUnscaledTime", useUnscaledTime);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name)
{
    if (!clip) {
        Log::Warning("Animation on '" + this->name() + "': no clip given for '" + name + "'");
        return;
    }
    if (name.empty())
        name = clip->name;
    if (defaultClip.empty())
        defaultClip = name;
    if (auto state = Find(name)) {
        // Read before the clip is moved away. The new clip's wrap mode replaces any mode set on
        // the state.
        state->wrapMode = clip->wrapMode;
        state->SetClip(std::move(clip));
        return;
    }
    _states.push_back(std::make_shared<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name)
{
    // The state is stopped before it is erased, because Step may still hold it and would otherwise
    // go on sending its events.
    for (auto it = _states.begin(); it != _states.end(); ++it)
        if ((*it)->name() == name) {
            (*it)->Stop();
            _states.erase(it);
            return;
        }
}

std::shared_ptr<AnimationState> Animation::Find(std::string_view name) const
{
    for (const auto& s : _states)
        if (s->name() == name)
            return s;
    return nullptr;
}

std::shared_ptr<AnimationState> Animation::FindOrWarn(std::string_view name) const
{
    auto state = Find(name);
    if (!state)
        Log::Warning("Animation on '" + this->name() + "': no clip '" + std::string(name) + "'");
    return state;
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const
{
    auto state = Find(name);
    return state ? state->clip() : nullptr;
}

std::vector<std::string> Animation::ClipNames() const
{
    std::vector<std::string> names;
    for (const auto& s : _states)
        names.push_back(s->name());
    return names;
}

std::shared_ptr<AnimationClip> Animation::MakeClipUnique(std::string_view name)
{
    auto state = Find(name);
    if (!state || !state->clip())
        return nullptr;
    auto copy = state->clip()->Clone();
    state->SetClip(copy);
    return copy;
}

AnimationState* Animation::GetState(std::string_view name) const
{
    // The player keeps ownership, so the pointer must not be kept past the removal of this clip.
    return Find(name).get();
}

bool Animation::Play(std::string_view name)
{
    // Looked up before anything is stopped, so an unknown name leaves the playing clips alone.
    auto state = FindOrWarn(name);
    if (!state)
        return false;
    for (const auto& s : _states)
        if (s != state && s->enabled())
            s->Stop();
    state->Start();
    return true;
}

bool Animation::Play()
{
    return Play(defaultClip);
}

bool Animation::CrossFade(std::string_view name, float fadeLength)
{
    if (!std::isfinite(fadeLength) || fadeLength <= 0.0f)
        return Play(name);
    auto state = FindOrWarn(name);
    if (!state)
        return false;
    // Weight per second: a fade of 0.5 seconds gives 2, so a clip already at weight 0.5 reaches 1
    // after 0.25 seconds.
    const float rate = 1.0f / fadeLength;
    for (const auto& s : _states)
        if (s != state && s->enabled()) {
            // The clip stays enabled while it fades; Step stops it once its weight reaches 0.
            s->_fadeTarget = 0.0f;
            s->_fadeRate = rate;
        }
    if (!state->enabled()) {
        state->Start();
        // Set after Start() so that the fade begins from nothing. A clip that is playing already
        // fades on from its present weight.
        state->_weight = 0.0f;
    }
    state->_fadeTarget = 1.0f;
    state->_fadeRate = rate;
    return true;
}

void Animation::Stop()
{
    for (const auto& s : _states)
        if (s->enabled())
            s->Stop();
}

void Animation::Stop(std::string_view name)
{
    if (auto state = Find(name))
        state->Stop();
}

bool Animation::isPlaying() const
{
    for (const auto& s : _states)
        if (s->enabled())
            return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const
{
    auto state = Find(name);
    return state && state->enabled();
}

void Animation::WritePose()
{
    // The contributions of all enabled states are gathered first and applied once, each with its
    // own weight.
    _playback.BeginPose();
    for (const auto& s : _states)
        if (s->enabled())
            _playback.AddPose(gameObject(), s->clip(), s->clipTime(), s->weight());
    _playback.ApplyPose();
}

void Animation::Sample()
{
    WritePose();
}

bool Animation::Sample(std::string_view name, float time)
{
    auto state = FindOrWarn(name);
    if (!state || !state->clip())
        return false;
    _playback.BeginPose();
    // Full weight, and the state's own time is left alone. The wrap mode is the state's, which may
    // differ from the clip's.
    _playback.AddPose(gameObject(), state->clip(), state->clip()->WrappedTime(time, state->wrapMode), 1.0f);
    _playback.ApplyPose();
    return true;
}

void Animation::Update()
{
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animation::Step(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;

    // Taken out of the member for the frame, so that a handler stepping this player again gets a
    // list of its own.
    std::vector<Stepped> stepped = std::move(_stepScratch);
    stepped.clear();
    for (const auto& s : _states) {
        if (!s->enabled())
            continue;
        // A rate of 0 means no fade is running. Fades follow the player's time, not the clip's
        // speed: at rate 2, a step of 0.1 seconds takes weight 1 to 0.8.
        if (s->_fadeRate > 0.0f) {
            s->_weight = Mathf::MoveTowards(s->_weight, s->_fadeTarget, s->_fadeRate * seconds);
            if (s->_weight == s->_fadeTarget)
                s->_fadeRate = 0.0f;
        }
        // The shared pointers keep the state and clip alive if a handler removes them, and the
        // play id is noted before any handler can change it.
        Stepped st{s, s->clip(), s->_playId, {}, false};
        const float speed = std::isfinite(s->speed) ? s->speed : 0.0f;
        st.done = s->Step(double(seconds) * double(speed), st.events);
        // A clip that has faded out ends even if its time is not up. One at weight 0 that is
        // fading in has a target of 1 and goes on.
        st.done = st.done || (s->_weight <= 0.0f && s->_fadeTarget <= 0.0f);
        stepped.push_back(std::move(st));
    }

    // Written before any event is sent, so handlers find the objects in this frame's pose.
    WritePose();

    // Handlers may play, stop or remove clips: a state restarted or stopped meanwhile keeps
    // neither its remaining events nor its pending end.
    for (Stepped& st : stepped) {
        for (const AnimationEvent& e : st.events) {
            if (st.state->_playId != st.playId)
                break;
            _playback.SendEvent(gameObject(), *st.clip, e);
        }
        // Stopped only after its own events, so those at the very end of the clip still go out.
        if (st.done && st.state->_playId == st.playId)
            st.state->Stop();
    }
    // Cleared to let go of the states and clips, then handed back so that its storage serves the
    // next frame.
    stepped.clear();
    _stepScratch = std::move(stepped);
}

} // namespace engine
