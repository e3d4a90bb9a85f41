#pragma once
// A group of road piece kinds with their weights; each piece of a segment is drawn from its group.

#include "race/track/TrackType.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

struct TrackInfo
{
    TrackType trackType = TrackType::Track1;
    int prob = 1; // weight of the kind in a draw

    void Fields(engine::Archive& a);
};

class TrackGroup
{
public:
    std::vector<TrackInfo> tracks;

    // A kind drawn with chance weight / total weight; null when no kind has a positive weight.
    const TrackInfo* GetRandomTrack() const;
    // What makes the group unusable for drawing; empty when it is fine.
    std::string Problem() const;

    void Fields(engine::Archive& a);

private:
    mutable std::vector<int> _probs; // the weights of a draw, kept for their room
};
