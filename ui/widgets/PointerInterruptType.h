#pragma once
// What a pointer relay lost when it was interrupted: a press or a drag in progress.

#include "engine/assets/EnumNames.h"

enum class PointerInterruptType
{
    InterruptDown = 0,
    InterruptDrag = 1
};

template <> struct engine::EnumNames<PointerInterruptType>
{
    static constexpr std::pair<PointerInterruptType, std::string_view> values[] = {
        {PointerInterruptType::InterruptDown, "InterruptDown"},
        {PointerInterruptType::InterruptDrag, "InterruptDrag"},
    };
};
