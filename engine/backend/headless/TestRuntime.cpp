#include "engine/backend/headless/TestRuntime.h"

#include <cmath>

namespace engine::testing {

static RuntimeOptions MakeOptions(const TestRuntimeOptions& o)
{
    RuntimeOptions r;
    r.seed = o.seed;
    r.store = std::make_unique<MemoryStore>();
    r.assetsDir = o.assetsDir;
    return r;
}

TestRuntime::TestRuntime(TestRuntimeOptions options) : _options(options), _runtime(MakeOptions(options))
{
    _runtime.clock().Set(options.startDate, options.utcOffsetMinutes);
    _runtime.logger().echo = options.echoLog;
    if (options.captureLog)
        _runtime.logger().StartCapture();
}

void TestRuntime::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        _runtime.Frame(_options.frameTime);
}

void TestRuntime::RunFor(double seconds)
{
    Step(int(std::ceil(seconds / _options.frameTime - 1e-9)));
}

bool TestRuntime::RunUntil(const std::function<bool()>& predicate, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        Step();
    }
    return predicate();
}

} // namespace engine::testing
