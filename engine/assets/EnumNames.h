#pragma once
// Value names of an enum, for data files that write enums by name and for code that prints them.
// An enum opts in by specialising the trait next to its declaration:
//
//     template <>
//     struct engine::EnumNames<DayTime>
//     {
//         static constexpr std::pair<DayTime, std::string_view> values[] = {
//             {DayTime::Day, "Day"}, {DayTime::Night, "Night"}};
//     };

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::values;
};

// The name of `value`; empty when the table does not list it.
template <NamedEnum E> std::string_view EnumName(E value)
{
    for (const auto& [v, name] : EnumNames<E>::values)
        if (v == value)
            return name;
    return {};
}

template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name)
{
    for (const auto& [v, n] : EnumNames<E>::values)
        if (n == name)
            return v;
    return std::nullopt;
}

// "A, B, C", for error messages.
template <NamedEnum E> std::string EnumNameList()
{
    std::string list;
    for (const auto& [v, name] : EnumNames<E>::values) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

} // namespace engine
