#pragma once
// A designer's animation: curves that drive properties of objects at paths below the animated
// object, and events that call a named handler with an int at set times. Shared by every object
// that plays it; an object that needs its own events plays a Clone.

#include "engine/anim/AnimationCurve.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WrapMode
{
    Once,        // plays to the end and stops
    Loop,        // starts over at the end
    PingPong,    // runs forward and back
    ClampForever // holds the last pose and keeps playing
};

// Delivered as SceneObject::SendMessage(functionName, MessageArg{intParameter}) on the animated object.
struct AnimationEvent
{
    float time = 0.0f; // seconds into the clip
    std::string functionName;
    int intParameter = 0;
};

struct ClipCurve
{
    std::string path;     // "A/B" below the animated object; empty for the object itself
    std::string property; // a name known to AnimatedProperties ("localPosition.x", "active" ...)
                          // or "channel:NAME" for a float sent to the object's components
    AnimationCurve curve;
};

class AnimationClip
{
public:
    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    explicit AnimationClip(std::string name = {}, float length = 0.0f, WrapMode wrapMode = WrapMode::Once);

    float length() const { return _length; }
    // Negative or NaN lengths become 0.
    void SetLength(float seconds);

    void AddCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<ClipCurve>& curves() const { return _curves; }
    // Changes whenever the curves do, so players know to bind them again.
    std::uint64_t curvesVersion() const { return _curvesVersion; }

    // Kept in time order, after events of the same time; a NaN time becomes 0. Events past the
    // length fire at the end.
    void AddEvent(AnimationEvent event);
    void ClearEvents() { _events.clear(); }
    const std::vector<AnimationEvent>& events() const { return _events; }

    // A copy with its own events, for one object.
    std::shared_ptr<AnimationClip> Clone() const;

    // The point of the clip shown after `time` seconds of play.
    float WrappedTime(double time, WrapMode wrap) const;
    // Appends, in order, the events that play meets moving forward from `from` to `to` seconds:
    // each occurrence at a time in (from, to], or [from, to] when `includeFrom` (a fresh start).
    // A looping clip meets its events once per pass; an event at the length and one at 0 both
    // fire when a pass ends and the next begins.
    void CollectEvents(double from, double to, bool includeFrom, WrapMode wrap, std::vector<AnimationEvent>& out) const;

    // Null (and one error line naming the source and key) for bad input. With `error`, the problem
    // ("events[0].time: negative time") is left there instead of logged.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string_view sourceName,
                                                   std::string* error = nullptr);

private:
    float _length = 0.0f;
    std::vector<ClipCurve> _curves;
    std::uint64_t _curvesVersion = 0;
    std::vector<AnimationEvent> _events;
};

} // namespace engine
