#pragma once
// What a car card shows: a reward on the briefing, an owned car or a car ready to assemble on the
// vehicle selection, or a reward with its prompt on the settlement.

enum class UiOwnVehicleItemType
{
    TaskExplain = 0,
    VehicleSelectOwned = 1,
    VehicleSelectPrepareSynthetic = 2,
    VehicleFullSettle = 3
};
