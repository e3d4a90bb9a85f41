#pragma once
// An animation curve where a record names it: its keys in time order, joined by straight lines
// unless "smooth" is set, each key's tangents optional.
//
//     {"keys": [{"time": 0, "value": 0.4}, {"time": 0.5, "value": 1.2}, {"time": 1, "value": 0.4}]}

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Archive.h"

namespace engine {

template <> struct FieldCodec<AnimationCurve>
{
    static void Read(Archive& a, const Json& j, AnimationCurve& v);
    static Json Write(Archive& a, const AnimationCurve& v);
};

} // namespace engine
