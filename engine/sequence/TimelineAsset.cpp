/*
 * Passes the fields of each timeline record through an Archive and, when it is reading, checks the
 * values that came in. Each record checks what it can see alone; TimelineAsset::Fields then
 * compares the tracks with the duration, which needs all of them read. Fail throws, so a later
 * check may rely on an earlier one having passed.
 */
#include "engine/sequence/TimelineAsset.h"

#include <cmath>

namespace engine {

namespace {

// The finite test is needed because NaN compares false with everything and would slip past `time <
// 0`.
void CheckTime(Archive& a, const char* key, float time)
{
    if (a.isReading() && (!std::isfinite(time) || time < 0.0f))
        a.Fail(std::string(key) + ": expected a time of 0 seconds or more, found " + std::to_string(time));
}

void CheckName(Archive& a, const char* key, const std::string& name)
{
    if (a.isReading() && name.empty())
        a.Fail(std::string(key) + ": must not be empty");
}

// An item exactly on the duration passes: with a duration of 3, an event at 3 is accepted and one
// at 3.1 fails.
template <class T> void CheckWithin(Archive& a, const char* track, const std::vector<T>& items, float duration)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].time > duration)
            a.Fail(std::string(track) + "[" + std::to_string(i) + "].time: " + std::to_string(items[i].time) +
                   " is past the duration " + std::to_string(duration));
}

} // namespace

void CameraShot::Fields(Archive& a)
{
    a("start", start);
    a("end", end);
    a("camera", camera);
    a("offsetFrom", offsetFrom);
    a("offsetTo", offsetTo);
    CheckTime(a, "start", start);
    CheckName(a, "camera", camera);
    // Negated so that a NaN end fails too. `end` needs no CheckTime: it is above a start of 0 or
    // more, and TimelineAsset::Fields rejects an infinite one as past the duration.
    if (a.isReading() && !(end > start))
        a.Fail("end: a shot must end after its start " + std::to_string(start) + ", ends at " + std::to_string(end));
    if (a.isReading() && offsetFrom.has_value() != offsetTo.has_value())
        a.Fail("offsetFrom, offsetTo: give both or neither");
}

void AnimationKey::Fields(Archive& a)
{
    a("time", time);
    a("target", target);
    a("clip", clip);
    CheckTime(a, "time", time);
    // An empty target is valid, so only the clip name is required.
    CheckName(a, "clip", clip);
}

void TransformKey::Fields(Archive& a)
{
    a("time", time);
    a("position", position);
    a("rotation", rotation);
    CheckTime(a, "time", time);
}

void TransformTrack::Fields(Archive& a)
{
    a("target", target);
    a("keys", keys);
    CheckName(a, "target", target);
    // TimelineAsset::Fields calls `keys.back()` on each track, which needs a key to be there.
    if (a.isReading() && keys.empty())
        a.Fail("keys: a transform track needs at least one key");
    // Equal times pass: 1, 1, 2 is accepted, while 1, 2, 1.5 fails at keys[2].
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time)
            a.Fail("keys[" + std::to_string(i) + "].time: keys must be in time order");
}

void SequenceEvent::Fields(Archive& a)
{
    a("time", time);
    a("target", target);
    a("name", name);
    a("intParameter", intParameter);
    CheckTime(a, "time", time);
    CheckName(a, "name", name);
}

void TimelineAsset::Fields(Archive& a)
{
    a("duration", duration);
    a("cameraShots", cameraShots);
    a("animations", animations);
    a("transforms", transforms);
    a("events", events);
    if (!a.isReading())
        return;
    // Comes before the range checks, because with a NaN duration each `> duration` would be false
    // and let everything through.
    CheckTime(a, "duration", duration);
    for (std::size_t i = 0; i < cameraShots.size(); ++i)
        if (cameraShots[i].end > duration)
            a.Fail("cameraShots[" + std::to_string(i) + "].end: " + std::to_string(cameraShots[i].end) +
                   " is past the duration " + std::to_string(duration));
    CheckWithin(a, "animations", animations, duration);
    CheckWithin(a, "events", events, duration);
    // The keys are in time order, so the last one is the latest and stands for the whole track.
    for (std::size_t t = 0; t < transforms.size(); ++t)
        if (transforms[t].keys.back().time > duration)
            a.Fail("transforms[" + std::to_string(t) + "]: its last key is past the duration " +
                   std::to_string(duration));
}

} // namespace engine
