#pragma once
// A stand-in for the publisher's host activity, for tests and for trying the rewarded-video paths
// on the desktop: it records every call, answers "HasVideo" per placement, and answers "ShowVideo"
// with a "VedioPlayedCallback" message after a delay. Duplicate, late and unsolicited messages
// can be sent at will.

#include "engine/platform/JavaBridge.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Runtime;

namespace testing {

class FakeHost : public JavaHost
{
public:
    struct CallRecord
    {
        std::string method;
        JavaArgs args;
    };

    // Attaches a new fake host to the runtime's bridge and makes the application report Android,
    // the only platform on which the game talks to its host.
    static std::shared_ptr<FakeHost> Install(Runtime& runtime, std::string receiver = "Global");

    FakeHost(JavaBridge& bridge, std::string receiver);

    void SetVideoReady(const std::string& pageType, bool ready);
    // A shown video completes this many frames later (1 by default: the next frame) ...
    void SetVideoDelayFrames(int frames);
    // ... or once this many seconds of real time have passed, which a time scale of 0 does not hold.
    void SetVideoDelaySeconds(double seconds);
    // How many completion messages each finished video sends (more than 1 sends duplicates).
    int completionsPerVideo = 1;
    std::size_t PendingVideoCount() const { return _videos.size(); }

    // The answer to a bool query other than "HasVideo" (false unless set).
    void SetAnswer(const std::string& method, bool answer);

    // Sends a message to the receiver now, as the SDK would (delivered at the next frame start).
    void Send(const std::string& method, const std::string& argument);
    void SendVideoCompleted(int customVal) { Send("VedioPlayedCallback", std::to_string(customVal)); }

    const std::vector<CallRecord>& calls() const { return _calls; }
    int CallCount(const std::string& method) const;
    const CallRecord* LastCall(const std::string& method) const;
    void ClearCalls() { _calls.clear(); }

    JavaValue Call(const std::string& method, const JavaArgs& args) override;
    void Poll() override;

private:
    struct PendingVideo
    {
        int customVal;
        std::uint64_t dueFrame;
        double dueTime;
    };

    JavaBridge& _bridge;
    std::string _receiver;
    std::set<std::string> _readyPages;
    std::set<std::string> _trueAnswers;
    int _delayFrames = 1;
    double _delaySeconds = 0.0;
    std::vector<PendingVideo> _videos;
    std::vector<CallRecord> _calls;
};

} // namespace testing
} // namespace engine
