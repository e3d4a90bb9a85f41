#pragma once
// Plays a TimelineAsset on game time (or real time): camera shots switch their virtual cameras on
// and off, animation keys start clips, transform tracks pose their targets and events send their
// messages, each when play passes its time. The end of the time line, or Stop, switches off the
// shots' cameras and raises `stopped`.
//
//     player->SetTimeline(engine::Assets::Load<engine::TimelineAsset>("Timeline/RaceIntro"));
//     player->stopped.Subscribe(GetLifetime(), [this] { ... });
//     player->Play();

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sequence/TimelineAsset.h"

#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class VirtualCamera;

class SequencePlayer : public Component
{
public:
    std::shared_ptr<TimelineAsset> timeline; // "timeline": an address
    bool playOnEnable = true;                // plays from the start whenever the component is enabled
    bool useUnscaledTime = false;

    Event<> stopped;

    void Fields(Archive& a) override;

    // Replaces the time line; a playing sequence stops first.
    void SetTimeline(std::shared_ptr<TimelineAsset> asset);
    // From the start; without a time line nothing plays (and a warning names the object).
    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }
    double time() const { return _time; }
    double duration() const { return timeline ? timeline->duration : 0.0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    SceneObject* Resolve(const std::string& path);
    // Everything between the last time and `to`: keys and events in (from, to], [0, to] on the first move.
    void MoveTo(double to);
    void SetShots(double at);
    void PoseTransforms(double at);

    std::shared_ptr<TimelineAsset> _line; // the one playing
    bool _playing = false;
    bool _started = false; // the first move of this play has been made
    double _time = 0.0;
    std::vector<bool> _shotLive;
    std::vector<Ref<VirtualCamera>> _shotCams;  // by shot
    std::vector<Ref<SceneObject>> _poseTargets; // by transform track
};

} // namespace engine
