#pragma once
// The road plan of a level: a cyclic list of segments, each naming the group its pieces are drawn
// from.

#include "race/track/TrackGroup.h"

#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Archive;
}

enum class TrackWrap
{
    Repeat = 0
};

template <> struct engine::EnumNames<TrackWrap>
{
    static constexpr std::pair<TrackWrap, std::string_view> values[] = {{TrackWrap::Repeat, "Repeat"}};
};

struct TrackSegment
{
    std::shared_ptr<TrackGroup> current; // the group the pieces of this segment are drawn from
    engine::AssetRef<TrackGroup> next;   // kept with the data; the road does not read it
    int length = 0;                      // kept with the data; the road does not read it

    void Fields(engine::Archive& a);
};

class TrackRule
{
public:
    std::vector<TrackSegment> segments;
    TrackWrap wrapType = TrackWrap::Repeat;

    // What makes the rule unusable for laying a road; empty when it is fine.
    std::string Problem() const;

    void Fields(engine::Archive& a);
};
