#pragma once
// Timed routines as C++20 coroutines:
//
//     engine::Routine Blink() { co_await engine::Seconds(2); co_await engine::NextFrame(); }
//
// A routine is started on a `RoutineHost` (every component is one), runs synchronously up to
// its first wait, and is then resumed by the runtime in the frame phase its wait belongs to:
// after Update for time, frame and predicate waits, after each fixed step for FixedStep, at the
// end of the frame for EndOfFrame. Awaiting another routine starts it at once and resumes the
// caller as soon as it has finished.

#include "engine/core/RoutineFrames.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct WaitState
{
    enum class Kind
    {
        None,
        ScaledTime,
        RealTime,
        NextFrame,
        EndOfFrame,
        FixedStep,
        Predicate,
        Child
    };
    Kind kind = Kind::None;
    std::int64_t deadlineNs = 0;
    std::uint64_t frame = 0;     // frame in which the wait began
    std::uint64_t fixedStep = 0; // fixed-step count when the wait began
    bool beganAtEndOfFrame = false;
    std::function<bool()> predicate;
    bool resumeWhenFalse = false; // a While: resumes once the predicate no longer holds
};

class Routine
{
public:
    struct promise_type
    {
        WaitState wait;
        std::coroutine_handle<promise_type> child; // innermost routine is found through this
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return bool(_handle); }

    // co_await on another routine.
    struct ChildAwaiter
    {
        Handle child;
        Handle _parent;
        ~ChildAwaiter()
        {
            if (child)
                child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), {}}; }

private:
    void Destroy()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// ---- waits ----

namespace detail {
void BeginWait(WaitState& w, WaitState::Kind kind);
std::int64_t ScaledNowNs();
std::int64_t UnscaledNowNs();
} // namespace detail

struct Seconds
{
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct SecondsRealtime
{
    float seconds;
    explicit SecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct FixedStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the predicate holds (at once if it holds now).
struct Until
{
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the predicate no longer holds.
struct While
{
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// ---- hosts ----

struct RoutineHandle
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Owner of started routines; components are hosts, and services can hold one.
class RoutineHost
{
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

protected:
    // A host that cannot run routines right now (an inactive object) refuses to start them.
    virtual bool CanStartRoutines() const { return true; }
};

} // namespace engine
