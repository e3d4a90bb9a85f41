/*
 * Holds a clip's curves and time-sorted events, and converts play time, which may run past the
 * clip's length, into clip time. WrappedTime gives the point to sample, while CollectEvents lists
 * the events passed between two play times; both must treat the wrap modes alike so that events
 * match the pose. The parsing half builds a clip from JSON, checking each value and naming the
 * place of an error, and derives the length from the last key or event if none is given.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationJson.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// A frame that spans more passes of a very short loop than this fires only the latest ones.
static constexpr std::int64_t MAX_PASSES_PER_STEP = 64;

AnimationClip::AnimationClip(std::string name_, float length, WrapMode wrapMode_)
    : name(std::move(name_)), wrapMode(wrapMode_)
{
    SetLength(length);
}

void AnimationClip::SetLength(float seconds)
{
    // A negative, NaN or infinite length becomes 0, which the time functions treat as a clip of a
    // single instant.
    _length = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve)
{
    _curves.push_back({std::move(path), std::move(property), std::move(curve)});
    // Goes up with each added curve, so a changed curve list can be told from the number alone;
    // adding events leaves it as it is.
    ++_curvesVersion;
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    if (!std::isfinite(event.time) || event.time < 0.0f)
        event.time = 0.0f;
    // Keeps the list sorted, which CollectEvents relies on to report events in play order. The
    // upper bound puts an event after those of equal time, so events at the same moment stay in
    // the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::Clone() const
{
    return std::make_shared<AnimationClip>(*this);
}

float AnimationClip::WrappedTime(double time, WrapMode wrap) const
{
    const double length = _length;
    // Also keeps a zero length out of the divisions below.
    if (length <= 0.0 || !std::isfinite(time))
        return 0.0f;
    switch (wrap) {
    case WrapMode::Loop: {
        // fmod keeps the sign of the time, so a negative result is moved up by one length: with
        // length 2, time 5 gives 1, and -0.5 gives 1.5.
        double t = std::fmod(time, length);
        return float(t < 0.0 ? t + length : t);
    }
    case WrapMode::PingPong: {
        // Odd passes run backward. With length 2, time 2.5 is 0.5 into pass 1 and gives 1.5; time
        // -0.5 is 1.5 into pass -1 and gives 0.5.
        const double pass = std::floor(time / length);
        const double t = time - pass * length;
        const bool backward = std::fmod(std::fabs(pass), 2.0) == 1.0;
        return float(backward ? length - t : t);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return float(std::clamp(time, 0.0, length));
}

// Appends the events after `from` up to and including `to`, both in play time. Leaving out `from`
// keeps an event on the border of two steps from firing twice: with steps 0 to 1 and 1 to 2, an
// event at 1 fires in the first only. `includeFrom` lets a first step catch an event at its very
// start. A span that runs backward gives nothing.
void AnimationClip::CollectEvents(double from, double to, bool includeFrom, WrapMode wrap,
                                  std::vector<AnimationEvent>& out) const
{
    if (_events.empty() || !std::isfinite(from) || !std::isfinite(to) || to < from)
        return;
    const double length = _length;
    auto inRange = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };

    if (length <= 0.0) {
        // Everything happens at the single instant of a clip without length.
        if (includeFrom)
            out.insert(out.end(), _events.begin(), _events.end());
        return;
    }
    if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever) {
        // Both ends and the event times are held to the clip. With length 2, an event at 5 counts
        // as 2: a step from 1.9 to 2.3 fires it, and the next, from 2.3 to 2.6, shrinks to 2 to 2
        // and fires nothing.
        const double lo = std::clamp(from, 0.0, length);
        const double hi = std::clamp(to, 0.0, length);
        for (const AnimationEvent& e : _events) {
            const double t = std::min(double(e.time), length);
            if ((t > lo || (includeFrom && t == lo)) && t <= hi)
                out.push_back(e);
        }
        return;
    }

    // Each pass the span touches is visited, and inRange drops the events outside it. With length
    // 2 and an event at 0.5, a span from 1.8 to 2.6 covers passes 0 and 1; the event falls at 0.5
    // and 2.5, and only the second counts.
    std::int64_t first = std::int64_t(std::floor(from / length));
    const std::int64_t last = std::int64_t(std::floor(to / length));
    first = std::max(first, last - MAX_PASSES_PER_STEP);
    for (std::int64_t pass = first; pass <= last; ++pass) {
        const double start = double(pass) * length;
        // Tested against 0 rather than 1 because the remainder of a negative odd pass is -1.
        const bool backward = wrap == WrapMode::PingPong && (pass % 2 != 0);
        const std::size_t n = _events.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A backward pass meets the later events first, so the list is walked from its end to
            // keep play order.
            const AnimationEvent& e = _events[backward ? n - 1 - i : i];
            const double local = std::min(double(e.time), length);
            // On a backward pass the event is mirrored: with length 2, an event at 0.5 falls at 2
            // + 1.5 = 3.5 in pass 1.
            if (inRange(start + (backward ? length - local : local)))
                out.push_back(e);
        }
    }
}

static WrapMode ParseWrap(const std::string& text, const std::string& where)
{
    if (text == "once")
        return WrapMode::Once;
    if (text == "loop")
        return WrapMode::Loop;
    if (text == "pingPong")
        return WrapMode::PingPong;
    if (text == "clampForever")
        return WrapMode::ClampForever;
    AnimationJson::Fail(where, "unknown wrap mode '" + text + "' (once, loop, pingPong, clampForever)");
}

// Reads one curve and raises `lastTime` to its last key's time if that is later, so that after all
// curves it holds the latest key of the clip.
static AnimationCurve ParseCurve(const nlohmann::json& j, const std::string& where, float& lastTime)
{
    using J = AnimationJson;
    const std::string mode = J::String(j, "interpolation", where, "linear");
    AnimationCurve curve;
    if (mode == "smooth")
        curve.interpolation = CurveInterpolation::Smooth;
    else if (mode != "linear")
        J::Fail(J::Member(where, "interpolation"), "unknown interpolation '" + mode + "' (linear, smooth)");

    if (!j.contains("keys"))
        J::Fail(J::Member(where, "keys"), "missing");
    const std::string keysWhere = J::Member(where, "keys");
    const auto& keys = J::RequireArray(j["keys"], keysWhere);
    if (keys.empty())
        J::Fail(keysWhere, "a curve needs at least one key");
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string kw = J::Item(keysWhere, i);
        const auto& k = keys[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            J::Fail(kw, "expected [time, value] or [time, value, inTangent, outTangent]");
        Keyframe key;
        key.time = J::Number(k[0], kw + "[0]");
        key.value = J::Number(k[1], kw + "[1]");
        if (k.size() == 4) {
            key.inTangent = J::Number(k[2], kw + "[2]");
            key.outTangent = J::Number(k[3], kw + "[3]");
        }
        if (key.time < 0.0f)
            J::Fail(kw, "negative time");
        // Equal times are accepted; only a step back is refused. The last key is therefore also
        // the latest, which the update of `lastTime` below depends on.
        if (i > 0 && key.time < previous)
            J::Fail(kw, "time goes back from the previous key");
        previous = key.time;
        curve.AddKey(key);
    }
    lastTime = std::max(lastTime, previous);
    return curve;
}

static std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& j)
{
    using J = AnimationJson;
    J::RequireObject(j, "");
    J::CheckKeys(j, "", {"name", "length", "wrap", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>(J::String(j, "name", ""));
    if (clip->name.empty())
        J::Fail("name", "empty");
    clip->wrapMode = ParseWrap(J::String(j, "wrap", "", "once"), "wrap");

    float lastTime = 0.0f;
    if (j.contains("curves")) {
        const auto& curves = J::RequireArray(j["curves"], "curves");
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const std::string where = J::Item("curves", i);
            J::RequireObject(curves[i], where);
            J::CheckKeys(curves[i], where, {"path", "property", "interpolation", "keys"});
            std::string path = J::String(curves[i], "path", where, "");
            std::string property = J::String(curves[i], "property", where);
            if (property.empty())
                J::Fail(J::Member(where, "property"), "empty");
            AnimationCurve curve = ParseCurve(curves[i], where, lastTime);
            clip->AddCurve(std::move(path), std::move(property), std::move(curve));
        }
    }

    // Held back until the length is known, and in file order, so that an error can name the
    // event's index in the JSON; AddEvent would sort them.
    std::vector<AnimationEvent> events;
    if (j.contains("events")) {
        const auto& list = J::RequireArray(j["events"], "events");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = J::Item("events", i);
            J::RequireObject(list[i], where);
            J::CheckKeys(list[i], where, {"time", "function", "int"});
            AnimationEvent e;
            e.time = J::Float(list[i], "time", where);
            e.functionName = J::String(list[i], "function", where);
            e.intParameter = J::Int(list[i], "int", where, 0);
            if (e.time < 0.0f)
                J::Fail(J::Member(where, "time"), "negative time");
            if (e.functionName.empty())
                J::Fail(J::Member(where, "function"), "empty");
            lastTime = std::max(lastTime, e.time);
            events.push_back(std::move(e));
        }
    }

    if (j.contains("length")) {
        const float length = J::Float(j, "length", "");
        if (length < 0.0f)
            J::Fail("length", "negative");
        // Only events are checked against a given length; curve keys may lie beyond it.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].time > length)
                J::Fail(J::Item("events", i) + ".time", "after the clip's length");
        clip->SetLength(length);
    } else {
        // Without a length the clip ends at its latest key or event: keys up to 1.5 and an event
        // at 2 give 2. With neither, it is 0.
        clip->SetLength(lastTime);
    }
    for (auto& e : events)
        clip->AddEvent(std::move(e));
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view sourceName,
                                                       std::string* error)
{
    return AnimationJson::ParseOrReport("animation clip", sourceName, error, [&] { return ParseClip(json); });
}

} // namespace engine
