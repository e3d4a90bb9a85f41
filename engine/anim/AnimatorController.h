#pragma once
// A state machine asset for Animator: parameters with defaults, states that play a clip at a
// speed, transitions taken on conditions and exit times (from one state or from any state), and
// the state entered first. Built in code or read from JSON.

#include "engine/anim/RuntimeAnimatorController.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>

namespace engine {

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger // a bool that a transition clears when it takes it
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode
{
    If,      // bool or trigger set
    IfNot,   // bool or trigger clear
    Greater, // float or int above the threshold
    Less,    // float or int below it
    Equals,  // int equal to it
    NotEqual // int different from it
};

struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition
{
    std::string destination;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;           // normalised time of the current state from which it may be taken
    float duration = 0.0f;           // seconds of cross-fade into the destination
    bool canTransitionToSelf = true; // for any-state transitions: may restart the current state
};

struct AnimatorState
{
    std::string name;
    std::shared_ptr<AnimationClip> clip; // none: the state holds the pose
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions; // tried in order
};

class AnimatorController : public RuntimeAnimatorController
{
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions; // tried before the current state's
    std::string defaultState;                            // the first state when empty

    int StateIndex(std::string_view name) const; // -1 when missing
    const AnimatorParameter* FindParameter(std::string_view name) const;
    int DefaultStateIndex() const;

    // Empty when sound; otherwise the first problem, naming the state, transition or parameter.
    std::string Validate() const;

    const AnimatorController& stateMachine() const override { return *this; }
    std::shared_ptr<AnimationClip> ResolveClip(const std::shared_ptr<AnimationClip>& original) const override
    {
        return original;
    }

    // Finds the clip a state names when the file does not carry it in its own "clips".
    using ClipLookup = std::function<std::shared_ptr<AnimationClip>(const std::string& name)>;
    // Null (and one error line naming the source and the problem) for bad input, including a
    // transition to a state that does not exist. With `error`, the problem is left there instead of logged.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string_view sourceName,
                                                        const ClipLookup& clips = {}, std::string* error = nullptr);
};

} // namespace engine
