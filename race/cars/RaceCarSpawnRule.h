#pragma once
// The rival field of a level: per rival its start slot, template, speed, and per strength band its
// statistics and its scripted actions at course distances.

#include "core/progress/CarConfig.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}
class GlobalConfig;

enum class BehaviourNodeType
{
    TurnLane = 0,
    Jump = 1,
    UseNitro = 2,
    UseSmallSprint = 3,
    Hit = 4
};

template <> struct engine::EnumNames<BehaviourNodeType>
{
    static constexpr std::pair<BehaviourNodeType, std::string_view> values[] = {
        {BehaviourNodeType::TurnLane, "TurnLane"},
        {BehaviourNodeType::Jump, "Jump"},
        {BehaviourNodeType::UseNitro, "UseNitro"},
        {BehaviourNodeType::UseSmallSprint, "UseSmallSprint"},
        {BehaviourNodeType::Hit, "Hit"}};
};

struct RaceCarBehaviourNode
{
    float triggerDistance = 0; // course position at which the action fires
    BehaviourNodeType nodeType = BehaviourNodeType::TurnLane;
    float value = 0; // TurnLane: above 0 turns right, else left

    void Fields(engine::Archive& a);
};

// One script, in firing order.
struct RaceCarBehaviourData
{
    std::vector<RaceCarBehaviourNode> behaviourNodes;

    void Fields(engine::Archive& a);
};

struct RaceCarData
{
    engine::Vector2Int position; // x: start lane, y: start row
    std::string prefab;          // the template used is this key followed by "Ghost"
    float speed = 0;
    std::vector<RaceCarBehaviourData> behaviourDatas; // by strength band 0..3
    std::vector<CarStat> stats;                       // by strength band 0..3

    void Fields(engine::Archive& a);
};

class RaceCarSpawnRule
{
public:
    // Strength bands by the player's power against the level's recommendation; every entry holds
    // statistics and a script for each.
    static constexpr std::size_t STRENGTH_BANDS = 4;

    std::vector<RaceCarData> datas;

    // What makes the rule unusable on a road of `tuning`; empty when it is fine.
    std::string Problem(const GlobalConfig& tuning) const;
    // What is usable but likely a mistake: a script whose nodes are not in ascending
    // triggerDistance (they still fire in list order); empty when there is none.
    std::string Warning() const;

    void Fields(engine::Archive& a);
};
