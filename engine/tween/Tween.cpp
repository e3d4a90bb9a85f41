/*
 * Makes tweens, registers them with the current runtime and passes settings and controls on to
 * them through a weak handle. The manager's list, or the timeline that took the playable in, keeps
 * it alive, so Add has to run before the local shared_ptr goes. Handle methods lock the pointer
 * first and do nothing, or return false or 0, when it is gone. Settings meant for single tweens
 * pass through LockTweener, and those that are fixed once the tween starts through CanResize.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSeconds.h"

namespace engine {

void Tween::Add(const std::shared_ptr<Playable>& playable)
{
    Runtime& runtime = Runtime::Current();
    // Stamped before registering, because TweenManager::Update skips a playable in the frame it
    // was born in.
    playable->bornFrame = runtime.time().frameCount;
    runtime.tweens().Add(playable);
}

template <class T>
Tween Tween::Make(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
{
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue,
                                                 TweenSeconds(duration, "duration"));
    Add(tween);
    return Tween(tween);
}

// Make is defined in this source file, so a type added to Tweenable needs a line here or its To
// calls fail to link.
template Tween Tween::Make<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::Make<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::Make<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::Make<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::Make<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>, Quaternion, float);
template Tween Tween::Make<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   ShakeSettings settings)
{
    auto tween = std::make_shared<ShakeTween>(std::move(getter), std::move(setter),
                                              TweenSeconds(duration, "shake duration"), settings);
    Add(tween);
    return Tween(tween);
}

// Looks the runtime up on each call, so the by-id calls reach the tweens of whichever runtime is
// current.
static TweenManager& Manager()
{
    return Runtime::Current().tweens();
}

int Tween::KillById(const TweenId& id, bool complete)
{
    return Manager().KillById(id, complete);
}
int Tween::CompleteById(const TweenId& id)
{
    return Manager().CompleteById(id);
}
int Tween::PauseById(const TweenId& id)
{
    return Manager().PauseById(id);
}
int Tween::PlayById(const TweenId& id)
{
    return Manager().PlayById(id);
}
int Tween::KillTarget(const Object& target, bool complete)
{
    return Manager().KillTarget(target, complete);
}

// Null means either a dead handle, which stays silent, or a sequence, which gets a warning naming
// the setting. The returned pointer keeps the tween alive while the caller changes it.
std::shared_ptr<Tweener> Tween::LockTweener(const char* setting) const
{
    auto p = Lock();
    if (!p)
        return nullptr;
    auto t = std::dynamic_pointer_cast<Tweener>(p);
    if (!t)
        Log::Warning(std::string("tween: ") + setting + " does not apply to a sequence; ignored");
    return t;
}

// A parent has already made room from the child's Total(), so a later change would not move its
// neighbours. The position test also refuses a playable whose playhead has moved though it has not
// started.
bool Tween::CanResize(const Playable& p, const char* setting) const
{
    if (!p.IsStarted() && p.position() == Playable::BEFORE_START && !p.parent())
        return true;
    Log::Warning(std::string("tween: ") + setting +
                 " must be set before the tween starts or joins a sequence; ignored");
    return false;
}

Tween& Tween::SetEase(EaseType ease)
{
    if (auto t = LockTweener("SetEase")) {
        t->ease = ease;
        // Drops a curve set earlier, so that it does not outlast this call.
        t->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve)
{
    if (auto t = LockTweener("SetEase"))
        t->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (auto p = Lock(); p && CanResize(*p, "SetDelay"))
        p->SetDelay(TweenSeconds(seconds, "delay"));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto p = Lock(); p && CanResize(*p, "SetLoops")) {
        // Both 0 and -3 become 1, while -1 is kept as endless.
        if (loops == 0 || loops < -1) {
            Log::Warning("tween: " + std::to_string(loops) + " loops is not a loop count (-1 or more than 0); using 1");
            loops = 1;
        }
        p->SetLoops(loops, type);
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (auto t = LockTweener("SetRelative"); t && CanResize(*t, "SetRelative"))
        t->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative)
{
    if (auto t = LockTweener("From"))
        t->From(relative);
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased)
{
    if (auto t = LockTweener("SetSpeedBased"); t && CanResize(*t, "SetSpeedBased"))
        t->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (auto p = Lock())
        p->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(TweenId id)
{
    if (auto p = Lock())
        p->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object& target)
{
    if (auto p = Lock())
        p->SetTarget(target);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    if (auto p = Lock())
        p->unscaledTime = unscaled;
    return *this;
}

// As with the other callback setters, a new callback replaces the one before.
Tween& Tween::OnStart(std::function<void()> callback)
{
    if (auto p = Lock())
        p->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto p = Lock())
        p->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto p = Lock())
        p->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (auto p = Lock())
        p->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (auto p = Lock()) {
        // Completing comes before killing, and p keeps the playable alive through both calls,
        // whatever their callbacks release.
        if (complete)
            p->Complete();
        p->Kill();
    }
}

void Tween::Complete()
{
    if (auto p = Lock())
        p->Complete();
}

void Tween::Pause()
{
    if (auto p = Lock())
        p->paused = true;
}

void Tween::Play()
{
    if (auto p = Lock())
        p->paused = false;
}

void Tween::Restart()
{
    if (auto p = Lock())
        p->Restart();
}

// A killed tween can still be locked until the manager's Update erases it, hence the second test.
bool Tween::IsActive() const
{
    auto p = Lock();
    return p && !p->IsKilled();
}

bool Tween::IsPlaying() const
{
    auto p = Lock();
    return p && p->IsPlaying();
}

// Also false for a tween that completed and has since been removed.
bool Tween::IsComplete() const
{
    auto p = Lock();
    return p && p->IsComplete();
}

float Tween::Duration() const
{
    auto p = Lock();
    return p ? float(p->duration()) : 0.0f;
}

} // namespace engine
