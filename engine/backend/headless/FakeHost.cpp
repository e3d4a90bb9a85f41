/*
 * Plays the Java side of the bridge from memory. Call logs each request and answers it from the
 * sets the test filled; a "ShowVideo" for a ready page also queues a pending video. Poll later
 * finds the videos that are due and posts their completions back through the same bridge to the
 * named receiver. Both delays are read when a video is shown, so changing them does not move
 * videos already queued.
 */
#include "engine/backend/headless/FakeHost.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::testing {

std::shared_ptr<FakeHost> FakeHost::Install(Runtime& runtime, std::string receiver)
{
    // The host keeps a plain reference to the runtime's bridge, so it must not be used once the
    // runtime is gone.
    auto host = std::make_shared<FakeHost>(runtime.javaBridge(), std::move(receiver));
    runtime.javaBridge().SetHost(host);
    runtime.application().platform = "Android";
    return host;
}

FakeHost::FakeHost(JavaBridge& bridge, std::string receiver) : _bridge(bridge), _receiver(std::move(receiver)) {}

void FakeHost::SetVideoReady(const std::string& pageType, bool ready)
{
    if (ready)
        _readyPages.insert(pageType);
    else
        _readyPages.erase(pageType);
}

void FakeHost::SetVideoDelayFrames(int frames)
{
    _delayFrames = std::max(frames, 0);
    // A video waits for both its frame and its time, so each delay setter zeroes the other delay
    // to make its own the only one that counts.
    _delaySeconds = 0.0;
}

void FakeHost::SetVideoDelaySeconds(double seconds)
{
    _delayFrames = 0;
    _delaySeconds = std::max(seconds, 0.0);
}

void FakeHost::SetAnswer(const std::string& method, bool answer)
{
    if (answer)
        _trueAnswers.insert(method);
    else
        _trueAnswers.erase(method);
}

void FakeHost::Send(const std::string& method, const std::string& argument)
{
    _bridge.PostMessage(_receiver, method, argument);
}

int FakeHost::CallCount(const std::string& method) const
{
    return int(std::count_if(_calls.begin(), _calls.end(), [&](const CallRecord& c) { return c.method == method; }));
}

const FakeHost::CallRecord* FakeHost::LastCall(const std::string& method) const
{
    // Searches from the newest record back. The pointer goes into the call list, so the next Call
    // or ClearCalls can invalidate it.
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
        if (it->method == method)
            return &*it;
    return nullptr;
}

// Real time since start, at full precision.
static double RealSeconds()
{
    return double(Runtime::Current().time().realtimeNs) / double(TimeState::NS);
}

static const std::string* StringArg(const JavaArgs& args, std::size_t i)
{
    // Gives null both for a missing argument and for one of another type, so callers need a single
    // check.
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

JavaValue FakeHost::Call(const std::string& method, const JavaArgs& args)
{
    // Logged before any answer is chosen, so methods the fake does not know are counted as well.
    _calls.push_back({method, args});
    if (method == "HasVideo") {
        const std::string* page = StringArg(args, 0);
        return page && _readyPages.count(*page) != 0;
    }
    if (method == "ShowVideo") {
        const int* customVal = args.empty() ? nullptr : std::get_if<int>(&args[0]);
        const std::string* page = StringArg(args, 1);
        // A page that is not ready, or arguments of the wrong type, queue nothing, and no
        // completion follows. With a delay of 1, a video shown in frame 100 is due in frame 101.
        if (customVal && page && _readyPages.count(*page))
            _videos.push_back(
                {*customVal, Time::frameCount() + std::uint64_t(_delayFrames), RealSeconds() + _delaySeconds});
        return {};
    }
    // "HasVideo" has been answered above and never reaches this test, so SetAnswer has no effect
    // on it.
    if (method.starts_with("Has") || method == "CheckCtrl")
        return _trueAnswers.count(method) != 0;
    return {};
}

void FakeHost::Poll()
{
    const std::uint64_t frame = Time::frameCount();
    const double now = RealSeconds();
    // Due videos complete in the order they were shown.
    for (auto it = _videos.begin(); it != _videos.end();) {
        // Both limits must be reached. The small tolerance keeps rounding in the added seconds
        // from costing an extra poll.
        if (frame < it->dueFrame || now + 1e-9 < it->dueTime) {
            ++it;
            continue;
        }
        // A count of 0 sends nothing, yet the video still leaves the queue, which imitates a lost
        // completion.
        for (int i = 0; i < completionsPerVideo; ++i)
            SendVideoCompleted(it->customVal);
        it = _videos.erase(it);
    }
}

} // namespace engine::testing
