/*
 * Draws a road piece kind by weight and checks beforehand that the weights allow a draw.
 */
#include "race/track/TrackGroup.h"

#include "core/foundation/RandomHelper.h"
#include "engine/assets/Archive.h"

void TrackInfo::Fields(engine::Archive& a)
{
    a("trackType", trackType);
    a("prob", prob);
}

void TrackGroup::Fields(engine::Archive& a)
{
    a("tracks", tracks);
}

const TrackInfo* TrackGroup::GetRandomTrack() const
{
    // Refilled on each draw in the order of `tracks`, so the drawn index fits both lists.
    _probs.clear();
    for (const TrackInfo& info : tracks)
        _probs.push_back(info.prob);
    const int index = RandomHelper::RandomIndexByProb(_probs);
    return index < 0 ? nullptr : &tracks[std::size_t(index)];
}

std::string TrackGroup::Problem() const
{
    if (tracks.empty())
        return "has no tracks";
    // Summed in 64 bits: two weights of 2000000000 give 4000000000, which an int could not hold,
    // and the limit below catches it.
    long long total = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TrackInfo& info = tracks[i];
        const std::string where = "tracks[" + std::to_string(i) + "]";
        if (info.prob < 0)
            return where + ".prob " + std::to_string(info.prob) + " is negative";
        total += info.prob;
    }
    if (total == 0)
        return "has no track with a weight above 0";
    if (total > 2147483647LL)
        return "has weights that add up to more than 2147483647";
    return {};
}
