#pragma once
// Every running tween and sequence of one runtime. The runtime advances them once a frame, after
// routines and before LateUpdate; each advances from the frame after the one it was made in.

#include "engine/tween/Playable.h"

#include <memory>
#include <vector>

namespace engine {

class Object;

class TweenManager
{
public:
    void Update(float scaledDt, float unscaledDt);

    void Add(std::shared_ptr<Playable> playable);

    // See Tween: top-level tweens and sequences only; each returns how many it reached.
    int KillById(const TweenId& id, bool complete);
    int CompleteById(const TweenId& id);
    int PauseById(const TweenId& id);
    int PlayById(const TweenId& id);
    int KillTarget(const Object& target, bool complete);

private:
    // Runs `f` on every live top-level playable that `match` picks; ones made by callbacks
    // meanwhile are left alone.
    template <class Match, class F> int ForEach(Match match, F f);

    std::vector<std::shared_ptr<Playable>> _playables;
};

} // namespace engine
