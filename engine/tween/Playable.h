#pragma once
// What tweens and sequences have in common: timing (delay, duration, loops), easing, id, target,
// callbacks, and the playhead that the manager or an enclosing sequence moves.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Timeline;

enum class LoopType
{
    Restart,    // every loop runs from the start value to the end value
    Yoyo,       // every second loop runs back from the end value to the start value
    Incremental // every loop continues from where the previous one ended
};

// An int or a string naming a group of tweens, for the by-id operations.
class TweenId
{
public:
    TweenId() = default;
    TweenId(int id) : _value(id) {}
    TweenId(const char* id) : _value(std::string(id)) {}
    TweenId(std::string id) : _value(std::move(id)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(_value); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, int, std::string> _value;
};

class Playable
{
public:
    static constexpr double BEFORE_START = -1.0; // playhead of a tween its parent has not reached yet

    explicit Playable(double duration);
    virtual ~Playable() = default;
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // Settings, applied through the handles.
    EaseType ease = EaseType::OutQuad;
    EaseCurve curve; // replaces `ease` when set
    TweenId id;
    bool autoKill = true;      // a finished top-level tween goes away
    bool unscaledTime = false; // advanced by unscaled frame time
    bool paused = false;
    std::function<void()> onStart;    // once, when it first leaves its delay
    std::function<void()> onUpdate;   // after every move of the playhead
    std::function<void()> onComplete; // on reaching the end playing forwards
    std::function<void()> onKill;
    std::uint64_t bornFrame = 0; // the frame it was created in; it advances from the next one

    double delay() const { return _delay; }
    double duration() const { return _duration; }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }
    // Delay plus every loop; infinite for endless loops.
    double Total() const;
    double position() const { return _position; }

    void SetDelay(double seconds) { _delay = seconds; }
    void SetDuration(double seconds) { _duration = seconds; }
    // -1 loops for ever.
    void SetLoops(int loops, LoopType type);
    void SetTarget(const Object& target);
    bool HasTarget() const { return _hasTarget; }
    std::uint64_t TargetId() const { return _targetId; }
    bool TargetLost() const { return _hasTarget && _target.expired(); }

    Timeline* parent() const { return _parent; }
    bool IsStarted() const { return _started; }
    bool IsKilled() const { return _killed; }
    bool IsComplete() const { return _complete; }
    bool IsPlaying() const { return !_killed && !_complete && !paused; }

    // Top level: one frame's worth of time.
    void Advance(double dt);
    // Jumps to the end (of the current loop when looping for ever) and finishes.
    void Complete();
    // Stops for good; `onKill` runs once. A sequence kills what it holds first.
    virtual void Kill();
    // Back to the start, without callbacks, and playing again.
    void Restart();

    // Moves the playhead to `position` on its own timeline (delay and loops included), writing the
    // value there and running the callbacks met on the way.
    void Goto(double position);

    // Times (from this playable's start at `offset`) at which something of it runs a
    // callback, so that an enclosing sequence keeps them in order.
    virtual void CollectMarks(double offset, std::vector<double>& marks) const;

protected:
    // First start: read start values. False when it cannot start (it was killed).
    virtual bool Begin() = 0;
    // Shows the state at `to`, coming from `from`; `move` tells whether the playhead was moved
    // again meanwhile (by a callback), see `Moved`.
    virtual void Render(double from, double to, std::uint64_t move) = 0;

    bool Moved(std::uint64_t move) const { return move != _moves || _killed; }
    // The loop that `u` seconds after the delay lie in; a time exactly on a loop boundary belongs
    // to the loop it ends.
    std::int64_t LoopAt(double u) const;
    // Progress (0 to 1) `inner` seconds into loop `loop`, reversed on the way back of a yoyo.
    double Progress(std::int64_t loop, double inner) const;
    float Eased(double progress);
    // Runs a callback inside the exception boundary, unless callbacks are muted.
    static void Call(const std::function<void()>& f, const char* where);

    // While one lives, no tween runs callbacks (a sequence resetting what it holds).
    class Mute
    {
    public:
        Mute();
        ~Mute();
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;
    };

private:
    friend class Timeline;
    void Arrive(std::uint64_t move);

    Timeline* _parent = nullptr;
    double _delay = 0;
    double _duration = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    double _position = BEFORE_START;
    std::uint64_t _moves = 0;
    bool _entered = false; // past the delay on the current pass
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _badCurveLogged = false;
    bool _hasTarget = false;
    Lifetime _target;
    std::uint64_t _targetId = 0;
};

} // namespace engine
