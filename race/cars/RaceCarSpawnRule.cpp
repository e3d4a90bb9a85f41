#include "race/cars/RaceCarSpawnRule.h"

#include "engine/assets/Archive.h"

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
