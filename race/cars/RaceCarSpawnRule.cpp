/*
 * Loads the rival field of a level and checks it before use. Problem looks for what makes the data
 * unusable and Warning for a doubtful node order; both stop at the first finding and return it as
 * text, empty when there is none. The Where helpers build the path to the entry at fault, so that
 * a message points into the data.
 */
#include "race/cars/RaceCarSpawnRule.h"

#include "race/cars/PlayerCarController.h"

#include "core/config/GlobalConfig.h"
#include "engine/assets/Archive.h"

#include <cmath>

void RaceCarBehaviourNode::Fields(engine::Archive& a)
{
    a("triggerDistance", triggerDistance);
    a("nodeType", nodeType);
    a("value", value);
}

void RaceCarBehaviourData::Fields(engine::Archive& a)
{
    a("behaviourNodes", behaviourNodes);
}

void RaceCarData::Fields(engine::Archive& a)
{
    a("position", position);
    a("prefab", prefab);
    a("speed", speed);
    a("behaviourDatas", behaviourDatas);
    a("stats", stats);
}

void RaceCarSpawnRule::Fields(engine::Archive& a)
{
    a("datas", datas);
}

namespace {

std::string Where(std::size_t data)
{
    return "datas[" + std::to_string(data) + "]";
}

// Extends the shorter form, for example datas[2].behaviourDatas[0].behaviourNodes[5]; indices
// count from 0, as in the data.
std::string Where(std::size_t data, std::size_t band, std::size_t node)
{
    return Where(data) + ".behaviourDatas[" + std::to_string(band) + "].behaviourNodes[" + std::to_string(node) + "]";
}

} // namespace

// The order of the checks matters: the band counts are tested before the loop that indexes stats
// and behaviourDatas by band.
std::string RaceCarSpawnRule::Problem(const GlobalConfig& tuning) const
{
    const int lanes = int(tuning.lanes.size());
    for (std::size_t i = 0; i < datas.size(); ++i) {
        const RaceCarData& d = datas[i];
        if (d.prefab.empty())
            return Where(i) + " names no prefab";
        // With 3 lanes, x may be 0, 1 or 2. A road without lanes refuses every entry.
        if (d.position.x < 0 || d.position.x >= lanes)
            return Where(i) + ".position.x (start lane) " + std::to_string(d.position.x) + " is not one of the " +
                   std::to_string(lanes) + " lanes";
        if (d.position.y < 0)
            return Where(i) + ".position.y (start row) " + std::to_string(d.position.y) + " is below 0";
        // Comparing with earlier entries alone covers each pair once, and the message names the
        // later entry of the two.
        for (std::size_t j = 0; j < i; ++j)
            if (datas[j].position == d.position)
                return Where(i) + " starts in the same lane and row as " + Where(j);
        // The finite test is needed besides the comparison, since a NaN is not below 0 and would
        // pass. A speed of 0 is accepted.
        if (!std::isfinite(d.speed) || d.speed < 0.0f)
            return Where(i) + ".speed must be a number of at least 0, found " + std::to_string(d.speed);
        // More than four entries are accepted, but the loop below looks at the first four.
        if (d.stats.size() < STRENGTH_BANDS)
            return Where(i) + " has stats for " + std::to_string(d.stats.size()) + " of the " +
                   std::to_string(STRENGTH_BANDS) + " strength bands";
        if (d.behaviourDatas.size() < STRENGTH_BANDS)
            return Where(i) + " has behaviourDatas for " + std::to_string(d.behaviourDatas.size()) + " of the " +
                   std::to_string(STRENGTH_BANDS) + " strength bands";
        for (std::size_t band = 0; band < STRENGTH_BANDS; ++band) {
            if (std::string problem = PlayerCarController::CheckStat(d.stats[band], tuning); !problem.empty())
                return Where(i) + ".stats[" + std::to_string(band) + "]: " + problem;
            const std::vector<RaceCarBehaviourNode>& nodes = d.behaviourDatas[band].behaviourNodes;
            for (std::size_t n = 0; n < nodes.size(); ++n) {
                // A number outside the enum's name table has no name. ExecuteBehaviour has no case
                // for such a value and would do nothing.
                if (engine::EnumName(nodes[n].nodeType).empty())
                    return Where(i, band, n) + ".nodeType " + std::to_string(int(nodes[n].nodeType)) +
                           " is not one of " + engine::EnumNameList<BehaviourNodeType>();
                // In the controller's reach test a NaN never counts as reached, while an infinite
                // distance would fire either at once or never.
                if (!std::isfinite(nodes[n].triggerDistance))
                    return Where(i, band, n) + ".triggerDistance is not a number";
            }
        }
    }
    return {};
}

// Unlike Problem, this walks all the bands present, without relying on there being four, so it can
// run on a rule that has not passed Problem.
std::string RaceCarSpawnRule::Warning() const
{
    for (std::size_t i = 0; i < datas.size(); ++i)
        for (std::size_t band = 0; band < datas[i].behaviourDatas.size(); ++band) {
            const std::vector<RaceCarBehaviourNode>& nodes = datas[i].behaviourDatas[band].behaviourNodes;
            // Starts at 1 because each node is compared with the one before it; empty and
            // single-node scripts pass. Distances 100, 300, 200 report node 2, while equal
            // neighbours are accepted.
            for (std::size_t n = 1; n < nodes.size(); ++n)
                if (nodes[n].triggerDistance < nodes[n - 1].triggerDistance)
                    return Where(i, band, n) + ".triggerDistance " + std::to_string(nodes[n].triggerDistance) +
                           " comes before the node above it; the nodes fire in list order";
        }
    return {};
}
