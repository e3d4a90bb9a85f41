#pragma once
// Handle to a sequence: tweens, nested sequences, intervals and callbacks laid out on one
// timeline and played as one tween (delay, loops, id, target and callbacks apply to the whole).
//
//     Sequence s = Sequence::Create();
//     s.Append(TweenLocalPosition(car, up, 0.3f)).Join(TweenScale(car, big, 0.3f));
//     s.AppendInterval(0.1f).AppendCallback([&] { landed = true; });
//
// The layout can change until the sequence starts; a tween can join one sequence, before it has
// started. Tweens inside play by the sequence's clock: their own id, pause and time settings do not
// apply there, endless loops count as one and speed-based durations as seconds. Incremental loops
// of a sequence restart it. Callbacks placed on the timeline also run when a yoyo loop plays it
// backwards.

#include "engine/tween/Tween.h"

namespace engine {

class Timeline;

class Sequence : public Tween
{
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Alongside the tween last appended, joined or inserted.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    // At the start, moving everything else later.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<Playable> playable) : Tween(std::move(playable)) {}
    std::shared_ptr<Timeline> Editable(const char* what) const;
    // Checks and readies a tween for the timeline; null when it cannot go in.
    std::shared_ptr<Playable> Admit(const Tween& tween, const Timeline& timeline) const;
};

} // namespace engine
