/*
 * Play fixes the asset and looks up its cameras and pose targets, then makes a first move to time
 * 0; each update moves on by the frame's delta. A move sets shots and poses for the new time
 * before it starts clips and sends events, so handlers find the scene already in place. Game code
 * called from a move can stop or replace the sequence, so the move holds its own reference to the
 * asset and checks again before going on.
 */
#include "engine/sequence/SequencePlayer.h"

#include "engine/anim/Animation.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(SequencePlayer);

void SequencePlayer::Fields(Archive& a)
{
    a("timeline", timeline);
    a("playOnEnable", playOnEnable);
    a("useUnscaledTime", useUnscaledTime);
}

void SequencePlayer::SetTimeline(std::shared_ptr<TimelineAsset> asset)
{
    if (_playing)
        Stop();
    timeline = std::move(asset);
}

void SequencePlayer::Play()
{
    if (_playing)
        Stop();
    if (!timeline) {
        Log::Warning("SequencePlayer on '" + gameObject().name + "' has no timeline to play");
        return;
    }
    // The per-shot and per-track lists below are indexed by this asset's entries, so they must be
    // rebuilt whenever it changes.
    _line = timeline;
    _playing = true;
    _started = false;
    _time = 0.0;
    _shotLive.assign(_line->cameraShots.size(), false);
    // Targets are looked up once a play: the scenes can hold many objects.
    _shotCams.clear();
    // A failed lookup still adds an empty entry, which keeps the indexes in step with the shots.
    for (const CameraShot& shot : _line->cameraShots) {
        SceneObject* cam = Resolve(shot.camera);
        _shotCams.emplace_back(cam ? cam->GetComponent<VirtualCamera>() : nullptr);
        if (!_shotCams.back())
            Log::Warning("SequencePlayer on '" + gameObject().name + "': no virtual camera at '" + shot.camera + "'");
    }
    _poseTargets.clear();
    for (const TransformTrack& track : _line->transforms)
        _poseTargets.emplace_back(Resolve(track.target));
    // Anything at time 0 happens inside this call, not at the next update.
    MoveTo(0.0);
}

void SequencePlayer::Stop()
{
    if (!_playing)
        return;
    // Cleared first, so a Stop called again from a camera or a `stopped` handler returns at once.
    // The time is kept, so time() still tells where play ended.
    _playing = false;
    for (std::size_t i = 0; i < _shotLive.size(); ++i)
        if (_shotLive[i]) {
            if (VirtualCamera* v = _shotCams[i].get())
                v->SetEnabled(false);
            _shotLive[i] = false;
        }
    stopped.Raise();
}

void SequencePlayer::OnEnable()
{
    if (playOnEnable)
        Play();
}

void SequencePlayer::OnDisable()
{
    Stop();
}

void SequencePlayer::Update()
{
    if (!_playing)
        return;
    if (timeline != _line) {
        Stop(); // the time line was replaced by hand while it played
        return;
    }
    MoveTo(_time + (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

SceneObject* SequencePlayer::Resolve(const std::string& path)
{
    if (path.empty())
        return &gameObject();
    // Objects below this one win over a match elsewhere in the scenes.
    if (Transform* below = transform().Find(path))
        return &below->gameObject();
    return SceneObject::Find(path);
}

void SequencePlayer::MoveTo(double to)
{
    // The asset is held for the move: a handler may swap or stop the sequence.
    const std::shared_ptr<TimelineAsset> line = _line;
    const double from = _time;
    const bool first = !_started;
    // Clamping means a long frame still passes the keys at the very end, but none beyond it.
    to = std::min(to, double(line->duration));
    _started = true;
    _time = to;
    // A move from 1.0 to 1.5 passes a key at 1.5 but not one at 1.0, which the move before already
    // took. The first move has none before it, so it includes its start.
    auto passed = [&](float t) { return (first ? t >= from : t > from) && t <= to; };

    SetShots(to);
    PoseTransforms(to);
    // Unlike shots and poses, these targets are looked up when the key is passed, so objects
    // created during play can be found.
    for (const AnimationKey& key : line->animations)
        if (passed(key.time)) {
            SceneObject* target = Resolve(key.target);
            Animation* animation = target ? target->GetComponent<Animation>() : nullptr;
            if (!animation || !animation->Play(key.clip))
                Log::Warning("SequencePlayer on '" + gameObject().name + "': no clip '" + key.clip + "' to play on '" +
                             key.target + "'");
        }
    for (const SequenceEvent& event : line->events) {
        // Tested before each event, since the previous handler may have stopped or switched the
        // sequence; the remaining events are then dropped.
        if (!_playing || _line != line)
            return;
        if (passed(event.time))
            if (SceneObject* target = Resolve(event.target))
                target->SendMessage(event.name, MessageArg{event.intParameter});
    }
    if (_playing && _line == line && to >= line->duration)
        Stop();
}

void SequencePlayer::SetShots(double at)
{
    for (std::size_t i = 0; i < _line->cameraShots.size(); ++i) {
        const CameraShot& shot = _line->cameraShots[i];
        // The end is exclusive, so with shots 0 to 2 and 2 to 4 only the second is live at 2. At
        // the end of the time line it is inclusive: a shot ending there stays live through the
        // last events, until Stop.
        const bool live = at >= shot.start && (at < shot.end || (at >= _line->duration && shot.end >= at));
        VirtualCamera* v = _shotCams[i].get();
        if (!v)
            continue;
        // A shot from 2 to 6 is a quarter of the way between its offsets at time 3.
        if (live && shot.offsetFrom)
            v->followOffset =
                Vector3::Lerp(*shot.offsetFrom, *shot.offsetTo, float((at - shot.start) / (shot.end - shot.start)));
        // Acts on changes only, so a camera that was already enabled stays so until its own shot
        // has come and gone.
        if (live != _shotLive[i]) {
            v->SetEnabled(live);
            _shotLive[i] = live;
        }
    }
}

void SequencePlayer::PoseTransforms(double at)
{
    for (std::size_t i = 0; i < _line->transforms.size(); ++i) {
        const TransformTrack& track = _line->transforms[i];
        SceneObject* target = _poseTargets[i].get();
        if (!target)
            continue;
        const auto& keys = track.keys;
        // Needs at least one key, in rising time order. Before the first key or after the last,
        // both ends are the same key and t is 0, which holds that pose. Between keys at 1 and 3,
        // time 2.5 gives 0.75.
        auto next = std::find_if(keys.begin(), keys.end(), [&](const TransformKey& k) { return k.time > at; });
        const TransformKey& a = next == keys.begin() ? *next : *(next - 1);
        const TransformKey& b = next == keys.end() ? keys.back() : *next;
        const float t = b.time > a.time ? float((at - a.time) / (b.time - a.time)) : 0.0f;
        Transform& pose = target->transform();
        pose.localPosition = Vector3::Lerp(a.position, b.position, t);
        pose.localRotation = Quaternion::Slerp(Quaternion::Euler(a.rotation), Quaternion::Euler(b.rotation), t);
    }
}

} // namespace engine
