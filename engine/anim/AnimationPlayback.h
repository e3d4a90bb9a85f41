#pragma once
// The part of clip playback shared by Animation and Animator: binds clip curves to the objects
// below the player's object (once per clip; a missing path or property is logged once and its
// curves skipped), mixes the poses of the clips playing by weight, writes them, and hands clip
// events to the player's object. A part that the playing clips do not cover with full weight
// blends with its present value, so a cross-fade starts from the pose on screen.

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AnimationPlayback
{
public:
    // `player` names the owner in log lines ("Animation", "Animator").
    explicit AnimationPlayback(std::string player) : _player(std::move(player)) {}

    void BeginPose();
    void AddPose(SceneObject& root, const std::shared_ptr<AnimationClip>& clip, float clipTime, float weight);
    void ApplyPose();

    // SendMessage(functionName, int) to the root; a handler nobody answers is logged once.
    void SendEvent(SceneObject& root, const AnimationClip& clip, const AnimationEvent& event);

private:
    static constexpr int N = AnimatedProperties::MAX_COMPONENTS;

    struct Group
    {
        Ref<SceneObject> target;
        std::uint64_t targetId = 0;
        const AnimatedProperty* property = nullptr; // null for a channel
        std::string channel;
        int size = 1;
        float sum[N] = {};
        float weight[N] = {};
        float last[N] = {};     // what this player wrote last
        float readBack[N] = {}; // what the property read right after, to tell whether others moved it
        bool hasLast = false;
        bool touched = false;
        bool warnedUnheard = false;
    };
    struct Binding
    {
        std::size_t group;
        int component;
        std::size_t curve;
    };
    struct BoundClip
    {
        std::weak_ptr<AnimationClip> clip;
        const AnimationClip* key = nullptr;
        std::uint64_t version = 0;
        std::vector<Binding> bindings;
    };

    BoundClip& Bind(SceneObject& root, const std::shared_ptr<AnimationClip>& clip);
    std::size_t GroupFor(SceneObject& target, const AnimatedProperty* property, std::string_view channel);
    std::string Owner(const SceneObject& root) const;

    std::string _player;
    std::vector<Group> _groups;
    std::vector<BoundClip> _clips;
    std::set<std::string, std::less<>> _unheardEvents;
};

} // namespace engine
