#pragma once
// The ramp item. Minimal for now: the registry treats items of this class as ramps.

#include "race/items/ItemTrigger.h"

class Slope : public ItemTrigger
{
public:
    float angle = 45.0f;
};
