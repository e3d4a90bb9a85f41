/*
 * Records what a suspending routine waits for and forwards host requests to the current Runtime's
 * scheduler. Each awaitable fills the WaitState in its coroutine's promise, which the scheduler
 * tests later to decide when to resume. The host's address is the key under which its routines are
 * stopped and counted.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

namespace engine {

namespace detail {

void BeginWait(WaitState& w, WaitState::Kind kind)
{
    Runtime& rt = Runtime::Current();
    // Clears the previous wait, including its predicate and deadline. Callers must therefore set
    // their own fields after BeginWait, not before.
    w = WaitState{};
    w.kind = kind;
    w.frame = rt.time().frameCount;
    w.fixedStep = rt.routines().FixedStepCount();
    // Lets a wait begun in the end-of-frame phase hold until a later frame.
    w.beganAtEndOfFrame = rt.routines().CurrentPhase() == RoutinePhase::EndOfFrame;
}

std::int64_t ScaledNowNs()
{
    return Runtime::Current().time().timeNs;
}
std::int64_t UnscaledNowNs()
{
    return Runtime::Current().time().unscaledTimeNs;
}

} // namespace detail

static std::int64_t ToNs(float seconds)
{
    // Negative, infinite and NaN durations become 0, which still waits for a later frame. A normal
    // 0.25 becomes 250,000,000.
    if (!std::isfinite(seconds) || seconds < 0)
        return 0;
    return std::llround(double(seconds) * 1e9);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent)
{
    // Runs the child up to its first wait. If it finishes there, returning false lets the parent
    // continue without suspending.
    child.resume();
    if (child.done())
        return false;
    // This link is how the scheduler gets from the root to the innermost routine.
    parent.promise().child = child;
    parent.promise().wait = WaitState{};
    parent.promise().wait.kind = WaitState::Kind::Child;
    _parent = parent;
    return true;
}

void Routine::ChildAwaiter::await_resume()
{
    // Set only if the parent really suspended. The link must go before this awaiter destroys the
    // child's frame, or the scheduler would follow a dangling handle.
    if (_parent) {
        _parent.promise().child = {};
        _parent.promise().wait = WaitState{};
    }
    // An error in the child surfaces at the parent's co_await, so it climbs the nest until
    // something catches it.
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

void Seconds::await_suspend(Routine::Handle h)
{
    auto& w = h.promise().wait;
    detail::BeginWait(w, WaitState::Kind::ScaledTime);
    w.deadlineNs = detail::ScaledNowNs() + ToNs(seconds);
}

void SecondsRealtime::await_suspend(Routine::Handle h)
{
    auto& w = h.promise().wait;
    detail::BeginWait(w, WaitState::Kind::RealTime);
    w.deadlineNs = detail::UnscaledNowNs() + ToNs(seconds);
}

void NextFrame::await_suspend(Routine::Handle h)
{
    detail::BeginWait(h.promise().wait, WaitState::Kind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h)
{
    detail::BeginWait(h.promise().wait, WaitState::Kind::EndOfFrame);
}

void FixedStep::await_suspend(Routine::Handle h)
{
    detail::BeginWait(h.promise().wait, WaitState::Kind::FixedStep);
}

// The awaiter is done with its predicate once it has suspended: the wait takes it over.
void Until::await_suspend(Routine::Handle h)
{
    auto& w = h.promise().wait;
    detail::BeginWait(w, WaitState::Kind::Predicate);
    w.predicate = std::move(predicate);
}

void While::await_suspend(Routine::Handle h)
{
    auto& w = h.promise().wait;
    detail::BeginWait(w, WaitState::Kind::Predicate);
    w.predicate = std::move(predicate);
    w.resumeWhenFalse = true;
}

RoutineHost::~RoutineHost()
{
    // A host may outlive the runtime, in which case there is no scheduler left to ask.
    if (Runtime::HasCurrent())
        Runtime::Current().routines().StopAll(this);
}

RoutineHandle RoutineHost::StartRoutine(Routine routine, std::string_view name)
{
    // A refused routine never runs any of its body: it is created suspended and its frame is
    // destroyed when the parameter goes away.
    if (!CanStartRoutines()) {
        Log::Warning("routine " + std::string(name) + " not started: its host is inactive");
        return {};
    }
    return Runtime::Current().routines().Start(this, std::move(routine), name);
}

void RoutineHost::StopRoutine(RoutineHandle& handle)
{
    Runtime::Current().routines().Stop(handle);
    handle = {};
}

void RoutineHost::StopRoutine(std::string_view name)
{
    Runtime::Current().routines().StopNamed(this, name);
}

void RoutineHost::StopAllRoutines()
{
    if (Runtime::HasCurrent())
        Runtime::Current().routines().StopAll(this);
}

bool RoutineHost::IsRunning(RoutineHandle handle) const
{
    return Runtime::Current().routines().IsRunning(handle);
}

int RoutineHost::RunningCount() const
{
    return Runtime::Current().routines().Count(this);
}

} // namespace engine
