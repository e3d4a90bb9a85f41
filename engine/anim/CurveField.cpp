/*
 * Reads and writes an AnimationCurve by way of a plain record, so the shared record codec does the
 * type checks and key paths, and only the conversion between record and curve is done here.
 */
#include "engine/anim/CurveField.h"

#include <string>

namespace engine {

namespace {

struct KeyRecord
{
    Keyframe key;

    void Fields(Archive& a)
    {
        a("time", key.time);
        a("value", key.value);
        a("inTangent", key.inTangent);
        a("outTangent", key.outTangent);
    }
};

struct CurveRecord
{
    std::vector<KeyRecord> keys;
    bool smooth = false;

    void Fields(Archive& a)
    {
        a("keys", keys);
        a("smooth", smooth);
    }
};

} // namespace

void FieldCodec<AnimationCurve>::Read(Archive& a, const Json& j, AnimationCurve& v)
{
    CurveRecord record;
    FieldCodec<CurveRecord>::Read(a, j, record);
    AnimationCurve curve;
    curve.interpolation = record.smooth ? CurveInterpolation::Smooth : CurveInterpolation::Linear;
    // Fail throws, so a key that AddKey turns down ends the read, and v keeps its old value
    // because the finished curve is moved in only after the loop.
    for (std::size_t i = 0; i < record.keys.size(); ++i)
        if (!curve.AddKey(record.keys[i].key))
            a.Fail("keys[" + std::to_string(i) + "]: not a finite number");
    v = std::move(curve);
}

Json FieldCodec<AnimationCurve>::Write(Archive& a, const AnimationCurve& v)
{
    CurveRecord record;
    record.smooth = v.interpolation == CurveInterpolation::Smooth;
    for (const Keyframe& k : v.keys())
        record.keys.push_back({k});
    return FieldCodec<CurveRecord>::Write(a, record);
}

} // namespace engine
