#pragma once
// The mixer groups one-shot sounds are routed to; each value name is the name of its group.

#include "engine/assets/EnumNames.h"

enum class AudioGroups
{
    OtherCar = 0,
    Collision = 1,
    Pickup = 2,
    UI = 3
};

template <> struct engine::EnumNames<AudioGroups>
{
    static constexpr std::pair<AudioGroups, std::string_view> values[] = {
        {AudioGroups::OtherCar, "OtherCar"},
        {AudioGroups::Collision, "Collision"},
        {AudioGroups::Pickup, "Pickup"},
        {AudioGroups::UI, "UI"},
    };
};
