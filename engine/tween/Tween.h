#pragma once
// Handle to a running tween or sequence, and the ways to make and find them. A handle is a weak
// reference: it does nothing once its tween has been killed.
//
//     Tween::To([&] { return gauge; }, [&](float v) { gauge = v; }, 1.0f, 0.5f)
//         .SetEase(EaseType::OutSine)
//         .SetLoops(2, LoopType::Yoyo)
//         .OnComplete([&] { done = true; });
//
// Timing rules: a tween advances from the frame after the one it was made in, by scaled frame time
// (unless set to unscaled), so a time scale of 0 holds it; it reads its start value when it first
// leaves its delay. A duration of 0 completes on the first update with the end value, whatever its
// loops; negative and NaN durations count as 0 and are logged. The ease is OutQuad unless set.
// Callbacks run inside the engine's exception boundary; a tween may be killed from any of them.

#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Quaternion> || std::same_as<T, Color>;

template <class Getter> using TweenedType = std::decay_t<std::invoke_result_t<Getter&>>;

class Tween
{
public:
    Tween() = default;

    // Moves the value behind getter and setter to `endValue` over `duration` seconds.
    template <class Getter, class Setter>
    requires Tweenable<TweenedType<Getter>> && std::invocable<Setter&, TweenedType<Getter>>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<TweenedType<Getter>> endValue, float duration)
    {
        using T = TweenedType<Getter>;
        return Make<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), endValue,
                       duration);
    }
    // Shakes the Vector3 behind getter and setter about its value at the start, ending on it.
    // Linear unless eased otherwise.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       ShakeSettings settings = {});

    // The by-id and by-target operations act on top-level tweens and sequences (not on what a
    // sequence holds); each returns how many it reached.
    static int KillById(const TweenId& id, bool complete = false);
    static int CompleteById(const TweenId& id);
    static int PauseById(const TweenId& id);
    static int PlayById(const TweenId& id);
    static int KillTarget(const Object& target, bool complete = false);

    // Settings, chainable. Those that change the length (delay, loops, speed) only take before
    // the tween starts and before it joins a sequence. Ease, relative, from and speed are for
    // tweens; a sequence plays its timeline as laid out.
    Tween& SetEase(EaseType ease);
    Tween& SetEase(EaseCurve curve);
    Tween& SetDelay(float seconds);
    // -1 loops for ever (not inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Starts at the end value given and goes to the value there is now (plus the end value when
    // relative), writing the start value at once.
    Tween& From(bool relative = false);
    // The duration is read as units (degrees for rotations) per second; not inside a sequence.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(TweenId id);
    // Tied to the object's lifetime: once it is destroyed the tween is killed, writing nothing.
    Tween& SetTarget(const Object& target);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Control. Complete jumps to the end (of the current loop for endless ones); Kill with
    // `complete` completes first. Inside a sequence only Kill applies.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to the start and playing, without callbacks; for a tween kept with SetAutoKill(false).
    void Restart();

    bool IsActive() const;  // not killed
    bool IsPlaying() const; // active, not paused and not complete
    bool IsComplete() const;
    // Seconds of one loop (for a sequence, of its timeline; for a speed-based tween, once it has
    // started); 0 for an empty handle.
    float Duration() const;

protected:
    explicit Tween(std::shared_ptr<Playable> playable) : _playable(std::move(playable)) {}
    std::shared_ptr<Playable> Lock() const { return _playable.lock(); }
    // Registers a new tween or sequence with the current runtime.
    static void Add(const std::shared_ptr<Playable>& playable);
    friend class Sequence;

private:
    template <class T>
    static Tween Make(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
    // Tweener settings are refused on a sequence.
    std::shared_ptr<Tweener> LockTweener(const char* setting) const;
    bool CanResize(const Playable& p, const char* setting) const;

    std::weak_ptr<Playable> _playable;
};

} // namespace engine
