#pragma once
// Runs the routines of one runtime: starts them, resumes each in the frame phase its wait belongs
// to, and stops them by handle, by name or by host.

#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RoutinePhase
{
    Update,
    FixedStep,
    EndOfFrame
};

class RoutineScheduler
{
public:
    ~RoutineScheduler();

    RoutineHandle Start(RoutineHost* host, Routine routine, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopNamed(const RoutineHost* host, std::string_view name);
    void StopAll(const RoutineHost* host);
    bool IsRunning(RoutineHandle handle) const;
    int Count(const RoutineHost* host) const;
    int Count() const;

    void Resume(RoutinePhase phase);
    void StopEverything();

    // Read by waits as they begin.
    RoutinePhase CurrentPhase() const { return _phase; }
    std::uint64_t FixedStepCount() const { return _fixedSteps; }
    void CountFixedStep() { ++_fixedSteps; }

private:
    struct Task
    {
        std::uint64_t id = 0;
        const RoutineHost* host = nullptr;
        std::string name;
        Routine::Handle root;
        bool running = false;
        bool stopped = false;
    };

    void Drive(Task& task, RoutinePhase phase);
    void Finish(Task& task);
    void Kill(Task& task);
    void Collect();
    Task* Find(std::uint64_t id) const;

    std::vector<std::unique_ptr<Task>> _tasks;
    std::vector<std::unique_ptr<Task>> _spareTasks; // ended, kept with their name's room
    std::uint64_t _nextId = 0;
    std::uint64_t _fixedSteps = 0;
    int _passDepth = 0;
    RoutinePhase _phase = RoutinePhase::Update;
};

} // namespace engine
