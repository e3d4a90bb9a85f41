#pragma once
// The kinds of pooled list item: each is registered with its layout and class, and pooled apart.

#include "engine/assets/EnumNames.h"

enum class UIComType
{
    MessageItem = 0,
};

template <> struct engine::EnumNames<UIComType>
{
    static constexpr std::pair<UIComType, std::string_view> values[] = {{UIComType::MessageItem, "MessageItem"}};
};
