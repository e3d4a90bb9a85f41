/*
 * Holds shared ownership of the playables, advances the top-level ones and finds them by id or
 * target. Callbacks run from these loops may add playables and so reallocate the vector, which is
 * why the loops go by index up to a size taken at the start and copy each pointer. Entries are
 * erased only at the end of Update, after its loop.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void TweenManager::Add(std::shared_ptr<Playable> playable)
{
    _playables.push_back(std::move(playable));
}

void TweenManager::Update(float scaledDt, float unscaledDt)
{
    const std::uint64_t frame = Runtime::Current().time().frameCount;
    // Tweens made by callbacks during this loop land past `n` and wait for the next frame.
    for (std::size_t i = 0, n = _playables.size(); i < n; ++i) {
        const std::shared_ptr<Playable> p = _playables[i];
        // A child is moved by its parent timeline; advancing it here as well would move it twice
        // in a frame.
        if (p->parent() || p->bornFrame == frame)
            continue;
        p->Advance(p->unscaledTime ? unscaledDt : scaledDt);
    }
    // A playable that joined a timeline leaves the list too, since the timeline's item now holds
    // it.
    std::erase_if(_playables, [](const std::shared_ptr<Playable>& p) { return p->IsKilled() || p->parent(); });
}

template <class Match, class F> int TweenManager::ForEach(Match match, F f)
{
    int count = 0;
    for (std::size_t i = 0, n = _playables.size(); i < n; ++i) {
        const std::shared_ptr<Playable> p = _playables[i];
        if (p->IsKilled() || p->parent() || !match(*p))
            continue;
        f(*p);
        ++count;
    }
    return count;
}

int TweenManager::KillById(const TweenId& id, bool complete)
{
    // IsSet keeps an unset id from picking out the playables that have none.
    return ForEach([&](const Playable& p) { return p.id.IsSet() && p.id == id; },
                   [&](Playable& p) {
                       if (complete)
                           p.Complete();
                       p.Kill();
                   });
}

int TweenManager::CompleteById(const TweenId& id)
{
    // Playables that are already complete are neither touched nor counted.
    return ForEach([&](const Playable& p) { return p.id.IsSet() && p.id == id && !p.IsComplete(); },
                   [](Playable& p) { p.Complete(); });
}

int TweenManager::PauseById(const TweenId& id)
{
    return ForEach([&](const Playable& p) { return p.id.IsSet() && p.id == id; }, [](Playable& p) { p.paused = true; });
}

int TweenManager::PlayById(const TweenId& id)
{
    return ForEach([&](const Playable& p) { return p.id.IsSet() && p.id == id; },
                   [](Playable& p) { p.paused = false; });
}

int TweenManager::KillTarget(const Object& target, bool complete)
{
    const std::uint64_t targetId = target.InstanceId();
    return ForEach([&](const Playable& p) { return p.HasTarget() && p.TargetId() == targetId; },
                   [&](Playable& p) {
                       if (complete)
                           p.Complete();
                       p.Kill();
                   });
}

} // namespace engine
