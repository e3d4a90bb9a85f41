#pragma once
// A runtime for tests and tools: fixed frame time, seeded random, a fake clock that moves with
// the frames, and the in-memory store. Steps frames, runs for a time or until a condition.

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryStore.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::testing {

struct TestRuntimeOptions
{
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    DateTime startDate{2026, 6, 1, 12, 0, 0, 0};
    int utcOffsetMinutes = 0;
    std::string assetsDir = {}; // the game's assets folder when empty
    bool captureLog = true;
    bool echoLog = false;
};

class TestRuntime
{
public:
    explicit TestRuntime(TestRuntimeOptions options = {});

    Runtime& runtime() { return _runtime; }
    MemoryStore& store() { return static_cast<MemoryStore&>(_runtime.store()); }
    Logger& log() { return _runtime.logger(); }
    double frameTime() const { return _options.frameTime; }

    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Steps until the predicate holds (checked after each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 100000);

private:
    TestRuntimeOptions _options;
    Runtime _runtime;
};

} // namespace engine::testing
