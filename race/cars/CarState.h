#pragma once
// The motion state of a car on the road. A lane change is tracked by the car's own flags, so
// `Turn` is never entered; `Death` is the player car's alone.

#include "engine/assets/EnumNames.h"

enum class CarState
{
    Normal = 0,
    Turn = 1,
    FlyUp = 2,
    FlyDown = 3,
    Death = 4
};

template <> struct engine::EnumNames<CarState>
{
    static constexpr std::pair<CarState, std::string_view> values[] = {{CarState::Normal, "Normal"},
                                                                       {CarState::Turn, "Turn"},
                                                                       {CarState::FlyUp, "FlyUp"},
                                                                       {CarState::FlyDown, "FlyDown"},
                                                                       {CarState::Death, "Death"}};
};
