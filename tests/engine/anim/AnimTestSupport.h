#pragma once
// Small pieces shared by the animation tests: a component that records the messages it gets,
// and clip builders.

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace animtest {

struct Received
{
    std::string name;
    engine::MessageArg arg;
    std::uint64_t frame;
};

class Recorder : public engine::Component
{
public:
    std::vector<Received> received;

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override
    {
        received.push_back({std::string(message), arg, engine::Time::frameCount()});
        return true;
    }

    int Count(std::string_view message) const
    {
        int n = 0;
        for (const auto& r : received)
            n += r.name == message;
        return n;
    }
    std::vector<int> Ints() const
    {
        std::vector<int> out;
        for (const auto& r : received)
            if (auto* i = std::get_if<int>(&r.arg))
                out.push_back(*i);
        return out;
    }
};

// A clip that moves the object's local x linearly from `from` to `to` over its length.
inline std::shared_ptr<engine::AnimationClip> MoveX(std::string name, float length, float from, float to,
                                                    engine::WrapMode wrap = engine::WrapMode::Once)
{
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), length, wrap);
    clip->AddCurve("", "localPosition.x", engine::AnimationCurve{{0.0f, from}, {length, to}});
    return clip;
}

inline std::shared_ptr<engine::AnimationClip> WithEvents(std::shared_ptr<engine::AnimationClip> clip,
                                                         std::initializer_list<std::pair<float, int>> events,
                                                         const std::string& function = "OnEvent")
{
    for (auto [t, id] : events)
        clip->AddEvent({t, function, id});
    return clip;
}

} // namespace animtest
