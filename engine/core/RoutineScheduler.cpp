/*
 * Owns the frames of started routines and resumes each one when its wait is satisfied in the
 * matching phase. Start runs a routine to its first wait; later, Resume walks the tasks and Drive
 * tests the innermost routine, resumes it and hands control up to finished children's callers.
 * Stopping a task that is executing only marks it, and Finish destroys the frame once control
 * returns. Ended tasks stay in the list until Collect recycles them, which happens only outside a
 * pass so that indexes remain stable.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

bool IsReady(const WaitState& w, RoutinePhase phase, const TimeState& t, std::uint64_t fixedSteps)
{
    using K = WaitState::Kind;
    switch (w.kind) {
    case K::None:
        return true;
    case K::ScaledTime:
        // The later-frame condition makes even a zero-second wait yield: one begun in frame 7
        // resumes in frame 8 at the earliest.
        return phase == RoutinePhase::Update && t.frameCount > w.frame && t.timeNs >= w.deadlineNs;
    case K::RealTime:
        return phase == RoutinePhase::Update && t.frameCount > w.frame && t.unscaledTimeNs >= w.deadlineNs;
    case K::NextFrame:
        return phase == RoutinePhase::Update && t.frameCount > w.frame;
    case K::EndOfFrame:
        // A wait begun earlier in the frame ends in this same frame; one begun during the
        // end-of-frame phase waits for the next.
        return phase == RoutinePhase::EndOfFrame && !(w.beganAtEndOfFrame && w.frame == t.frameCount);
    case K::FixedStep:
        return phase == RoutinePhase::FixedStep && fixedSteps > w.fixedStep;
    case K::Predicate:
        // One comparison serves both kinds: Until resumes on true (true != false), While on false
        // (false != true). No later frame is required.
        return phase == RoutinePhase::Update && w.predicate && w.predicate() != w.resumeWhenFalse;
    // A routine waiting on a child is resumed by Drive when that child finishes, not by polling.
    case K::Child:
        return false;
    }
    return false;
}

// Rethrows the stored exception, as that is the way to recover its type and message.
void LogError(const std::string& name, const std::exception_ptr& error)
{
    std::string where = name.empty() ? std::string("routine") : "routine " + name;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("exception in " + where + ": " + e.what());
    } catch (...) {
        Log::Error("unknown exception in " + where);
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(RoutineHost* host, Routine routine, std::string_view name)
{
    // Takes the frame over from the Routine object, whose destructor would otherwise destroy it at
    // the end of this call.
    auto handle = routine.Release();
    if (!handle)
        return {};
    std::unique_ptr<Task> spare;
    if (_spareTasks.empty()) {
        spare = std::make_unique<Task>();
    } else {
        spare = std::move(_spareTasks.back());
        _spareTasks.pop_back();
    }
    _tasks.push_back(std::move(spare));
    // Refers to the heap-allocated Task, not the list slot, so it stays valid if the routine
    // starts others and the list reallocates.
    Task& task = *_tasks.back();
    task.id = ++_nextId;
    task.host = host;
    task.name.assign(name);
    task.root = handle;
    task.stopped = false;
    RoutineHandle result{task.id};
    // While set, Kill leaves the frame alone, because destroying a coroutine that is executing is
    // undefined. A routine may thus stop itself or its host during resume().
    task.running = true;
    handle.resume();
    task.running = false;
    Finish(task);
    if (_passDepth == 0)
        Collect();
    return result;
}

// After a resume: report errors, end finished or stopped tasks.
void RoutineScheduler::Finish(Task& task)
{
    if (!task.root)
        return;
    // Checked before completion, so an error from a routine that was stopped while running is not
    // logged.
    if (task.stopped) {
        Kill(task);
        return;
    }
    if (task.root.done()) {
        if (task.root.promise().error)
            LogError(task.name, task.root.promise().error);
        Kill(task);
    }
}

void RoutineScheduler::Kill(Task& task)
{
    task.stopped = true;
    if (task.running || !task.root)
        return;
    // Cleared before destruction because destructors of the routine's locals may call back into
    // the scheduler, which must then see no root. Destroying the root also destroys nested
    // children through their awaiters.
    auto root = std::exchange(task.root, {});
    root.destroy();
}

void RoutineScheduler::Drive(Task& task, RoutinePhase phase)
{
    if (task.stopped || !task.root)
        return;
    // Only the innermost routine has a wait worth testing; those above it wait for a child.
    Routine::Handle leaf = task.root;
    while (leaf.promise().child)
        leaf = leaf.promise().child;

    const TimeState& t = Runtime::Current().time();
    bool ready = false;
    try {
        ready = IsReady(leaf.promise().wait, phase, t, _fixedSteps);
    } catch (...) {
        // A failing predicate ends its routine, like a failure inside the routine itself.
        LogError(task.name, std::current_exception());
        Kill(task);
        return;
    }
    if (!ready)
        return;

    // The nest from the root to the leaf; without a heap allocation for the usual shallow nests.
    constexpr std::size_t SHALLOW = 16;
    std::array<Routine::Handle, SHALLOW> shallow;
    std::vector<Routine::Handle> deep;
    std::size_t depth = 0;
    // The nest is captured before resuming, since a parent clears its child link as it continues.
    // If A awaits B and B awaits C, depth is 3: when C finishes, B is resumed, and A only if B
    // then finishes too. The climb ends at the first routine that waits again, or when the task is
    // stopped.
    for (Routine::Handle h = task.root; h; h = h.promise().child, ++depth) {
        if (depth < SHALLOW)
            shallow[depth] = h;
        else
            deep.push_back(h);
    }
    auto at = [&](std::size_t i) { return i < SHALLOW ? shallow[i] : deep[i - SHALLOW]; };

    task.running = true;
    leaf.resume();
    // A finished child hands control back to its caller at once.
    for (std::size_t i = depth - 1; i > 0 && at(i).done() && !task.stopped; --i)
        at(i - 1).resume();
    task.running = false;
    Finish(task);
}

void RoutineScheduler::Resume(RoutinePhase phase)
{
    _phase = phase;
    ++_passDepth;
    // Routines started during this pass are appended beyond count; they have already run to their
    // first wait and are first driven in a later pass. Indexing survives reallocation of the list.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i)
        Drive(*_tasks[i], phase);
    --_passDepth;
    // Waits begun between passes must not count as begun at the end of a frame.
    _phase = RoutinePhase::Update;
    if (_passDepth == 0)
        Collect();
}

// Ended tasks leave the list and are kept for the next Start.
void RoutineScheduler::Collect()
{
    auto kept = _tasks.begin();
    for (auto it = _tasks.begin(); it != _tasks.end(); ++it) {
        // A running task is kept even without a pass: a routine can start another from inside
        // Start, and the inner call collects while the outer one still uses its Task.
        if ((*it)->root || (*it)->running) {
            if (it != kept)
                *kept = std::move(*it);
            ++kept;
        } else {
            _spareTasks.push_back(std::move(*it));
        }
    }
    _tasks.erase(kept, _tasks.end());
}

RoutineScheduler::Task* RoutineScheduler::Find(std::uint64_t id) const
{
    // A task stopped while still executing already counts as not running.
    for (auto& t : _tasks)
        if (t->id == id && t->root && !t->stopped)
            return t.get();
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Task* t = Find(handle.id))
        Kill(*t);
}

void RoutineScheduler::StopNamed(const RoutineHost* host, std::string_view name)
{
    // Kill can run destructors that start routines, so the size is read again on each step and no
    // iterator is held. An empty name matches the host's unnamed routines.
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->host == host && _tasks[i]->name == name)
            Kill(*_tasks[i]);
}

void RoutineScheduler::StopAll(const RoutineHost* host)
{
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->host == host)
            Kill(*_tasks[i]);
}

void RoutineScheduler::StopEverything()
{
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        Kill(*_tasks[i]);
    if (_passDepth == 0)
        Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return Find(handle.id) != nullptr;
}

int RoutineScheduler::Count(const RoutineHost* host) const
{
    return int(std::count_if(_tasks.begin(), _tasks.end(),
                             [&](const auto& t) { return t->host == host && t->root && !t->stopped; }));
}

int RoutineScheduler::Count() const
{
    return int(std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) { return t->root && !t->stopped; }));
}

} // namespace engine
