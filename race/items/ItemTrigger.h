#pragma once
// The base of every track item. Minimal for now: what the registry reads of an item on the road.

#include "core/config/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class ItemTrigger : public engine::Component
{
public:
    float length = 4.0f;
    int curLaneIndex = 0;
    ItemType itemType = ItemType::Slope;

    float posZ() const { return transform().position().z; }
};
