/*
 * Lists the tutorial's explain pop-ups and ties each to its name, its language ids and whether it
 * plays a clip. A pop-up type goes through EnumNames to get the string used as an address, and
 * through ExplainTexts to get its title and text. A new type therefore needs an entry in the enum,
 * in the name table and in the switch. Without its own case it falls through to the empty result
 * and shows no text.
 */
#pragma once
// The explain pop-ups of the tutorial: one race mode or race element each. The value's name is also
// the address of its picture item; the title and text are language ids (0: nothing is written).

#include "engine/assets/EnumNames.h"

// The numbers are written out so that adding or moving an entry does not shift the others.
enum class TutorialExplainPopupType
{
    ExplainItem_CheckRace = 0,
    ExplainItem_FractionRace = 1,
    ExplainItem_Jump = 2,
    ExplainItem_LimitedTimeRace = 3,
    ExplainItem_Overtake = 4,
    ExplainItem_OvertakeRace = 5,
    ExplainItem_StageRace = 6,
    ExplainItem_Stunt = 7,
    ExplainItem_StuntRace = 8,
    ExplainItem_Notice = 9,
    ExplainItem_Ambulance = 10,
    ExplainItem_Upgrade = 11,
    ExplainItem_SpeedRace = 12,
    ExplainItem_FollowOvertakeRace = 13,
    ExplainItem_AmbulanceRace = 14,
    ExplainItem_SpeedHourRace = 15,
    ExplainItem_FollowCheckRace = 16
};

template <> struct engine::EnumNames<TutorialExplainPopupType>
{
    using T = TutorialExplainPopupType;
    // Each string must match its enumerator exactly, because it doubles as the picture's address
    // and a typo would only show when the item is loaded.
    static constexpr std::pair<T, std::string_view> values[] = {
        {T::ExplainItem_CheckRace, "ExplainItem_CheckRace"},
        {T::ExplainItem_FractionRace, "ExplainItem_FractionRace"},
        {T::ExplainItem_Jump, "ExplainItem_Jump"},
        {T::ExplainItem_LimitedTimeRace, "ExplainItem_LimitedTimeRace"},
        {T::ExplainItem_Overtake, "ExplainItem_Overtake"},
        {T::ExplainItem_OvertakeRace, "ExplainItem_OvertakeRace"},
        {T::ExplainItem_StageRace, "ExplainItem_StageRace"},
        {T::ExplainItem_Stunt, "ExplainItem_Stunt"},
        {T::ExplainItem_StuntRace, "ExplainItem_StuntRace"},
        {T::ExplainItem_Notice, "ExplainItem_Notice"},
        {T::ExplainItem_Ambulance, "ExplainItem_Ambulance"},
        {T::ExplainItem_Upgrade, "ExplainItem_Upgrade"},
        {T::ExplainItem_SpeedRace, "ExplainItem_SpeedRace"},
        {T::ExplainItem_FollowOvertakeRace, "ExplainItem_FollowOvertakeRace"},
        {T::ExplainItem_AmbulanceRace, "ExplainItem_AmbulanceRace"},
        {T::ExplainItem_SpeedHourRace, "ExplainItem_SpeedHourRace"},
        {T::ExplainItem_FollowCheckRace, "ExplainItem_FollowCheckRace"}};
};

// A plain aggregate, so the braces in ExplainTexts fill it in member order: title, text,
// playsClip. Members left out keep their defaults, which is why most entries give two numbers and
// play no clip.
struct ExplainPopupTexts
{
    int title = 0;
    int text = 0;
    bool playsClip = false; // the item plays the clip of its own name
};

// Titles are even ids and texts odd; the stunt race writes nothing.
inline ExplainPopupTexts ExplainTexts(TutorialExplainPopupType type)
{
    using T = TutorialExplainPopupType;
    // The ids do not follow the enum order, so they cannot be worked out from the value:
    // ExplainItem_Overtake is 4 but has 2020002, while ExplainItem_CheckRace is 0 and has 2020022.
    // Within an entry the text is the title plus one. There is no default case, which lets a
    // compiler warn about an enumerator without one.
    switch (type) {
    case T::ExplainItem_CheckRace:
        return {2020022, 2020023};
    case T::ExplainItem_FractionRace:
        // The third value turns the clip on; only this entry and ExplainItem_OvertakeRace do so.
        return {2020016, 2020017, true};
    case T::ExplainItem_Jump:
        return {2020004, 2020005};
    case T::ExplainItem_LimitedTimeRace:
        return {2020014, 2020015};
    case T::ExplainItem_Overtake:
        return {2020002, 2020003};
    case T::ExplainItem_OvertakeRace:
        return {2020018, 2020019, true};
    case T::ExplainItem_StageRace:
        return {2020020, 2020021};
    case T::ExplainItem_Stunt:
        return {2020006, 2020007};
    case T::ExplainItem_StuntRace:
        return {};
    case T::ExplainItem_Notice:
        return {2020008, 2020009};
    case T::ExplainItem_Ambulance:
        return {2020010, 2020011};
    case T::ExplainItem_Upgrade:
        return {2020012, 2020013};
    case T::ExplainItem_SpeedRace:
        return {2020024, 2020025};
    case T::ExplainItem_FollowOvertakeRace:
        return {2020026, 2020027};
    case T::ExplainItem_AmbulanceRace:
        return {2020028, 2020029};
    case T::ExplainItem_SpeedHourRace:
        return {2020030, 2020031};
    case T::ExplainItem_FollowCheckRace:
        return {2020032, 2020033};
    }
    // Reached when the value matches no case, such as 17 cast to the enum. The result is then the
    // same as for the stunt race: both ids 0 and no clip.
    return {};
}
