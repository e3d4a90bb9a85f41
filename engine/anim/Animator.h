#pragma once
// Runs a state machine (AnimatorController, or an override of one) on its scene object:
// parameters set from code, transitions taken on their conditions and exit times, the current
// state's clip written as a pose (cross-faded during a transition) and its events delivered.
// Runs on game time, or on real time when `useUnscaledTime` is set; Update(0) takes a due
// transition and writes the pose at once.

#include "engine/anim/AnimationPlayback.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// One value set from code; bools and triggers read 0 or 1.
struct AnimatorParameterChange
{
    std::string parameter;
    float value = 0.0f;
    std::uint64_t frame = 0;
};

class Animator : public Component
{
public:
    static constexpr std::size_t MAX_PARAMETER_LOG = 1024; // the oldest changes go first

    float speed = 1.0f;
    bool useUnscaledTime = false;

    // "controller" is a controller address, set as by SetController.
    void Fields(Archive& a) override;

    // Checks the controller (an unsound one is refused with an error naming it), sets every
    // parameter to its default and enters the default state. Null clears.
    bool SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    const std::shared_ptr<const RuntimeAnimatorController>& controller() const { return _controller; }

    // An unknown name or a parameter of another type is warned about once and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // The state entered last (the destination while a transition fades); empty without controller.
    const std::string& currentStateName() const;
    bool IsName(std::string_view stateName) const;
    float currentNormalizedTime() const;
    bool IsInTransition() const { return _previous.has_value(); }

    // Enters the state at once at `normalizedTime`; false (and a warning) for an unknown state.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Advances by `deltaTime` seconds, takes at most one transition and writes the pose; works
    // while the component is disabled.
    void Update(float deltaTime);

    // Changes of parameter values made from code, oldest first.
    const std::deque<AnimatorParameterChange>& parameterLog() const { return _parameterLog; }

protected:
    void Update() override;

private:
    struct Parameter
    {
        std::string name;
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing
    {
        int state = -1;
        AnimationState play{{}, nullptr};
    };

    // The parameter of that name when it has one of the types (the second defaults to the first).
    int ParameterIndex(std::string_view name, AnimatorParameterType type,
                       std::optional<AnimatorParameterType> alsoType = std::nullopt) const;
    void Record(const Parameter& p);
    void SetSwitch(std::string_view name, AnimatorParameterType type, bool value);

    // A transition of the controller with what it names resolved to indices.
    struct Route
    {
        int destination = -1;
        std::size_t firstCondition = 0; // in _routeConditions, one per condition of the transition
    };
    void ResolveRoutes();
    void AddRoute(const AnimatorTransition& t);

    void Enter(int state, float normalizedTime, float fadeDuration);
    void RefreshClip(Playing& p) const;
    const AnimatorTransition* DueTransition(int& destination) const;
    bool Holds(const AnimatorCondition& c, int parameter) const;

    std::shared_ptr<const RuntimeAnimatorController> _controller;
    std::vector<Parameter> _parameters;
    // Made when the controller is set, so that a step looks up no names: the any-state transitions,
    // then each state's, in order; where each state's start; the parameter each condition tests.
    std::vector<Route> _routes;
    std::vector<std::size_t> _stateRoutes;
    std::vector<int> _routeConditions;
    Playing _current;
    std::optional<Playing> _previous;
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    std::uint64_t _entries = 0; // counts state entries, so events stop when a handler moves the machine
    std::deque<AnimatorParameterChange> _parameterLog;
    mutable std::set<std::string, std::less<>> _warned;
    AnimationPlayback _playback{"Animator"};
};

} // namespace engine
