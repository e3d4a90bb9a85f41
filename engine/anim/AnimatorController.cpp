/*
 * Looks up, checks and reads animator controllers. FromJson runs ParseController, which builds the
 * parameters, clips, states and transitions from the JSON and then has Validate check the whole.
 * Transitions and conditions keep plain names, which Validate resolves through StateIndex and
 * FindParameter. The parsers have no failure result: a bad value ends in J::Fail, which does not
 * return, with the path of the member at fault.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationJson.h"
#include "engine/core/Log.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

// Compares names exactly and returns the first match; Validate refuses duplicate names, so in a
// sound controller the match is the only one.
int AnimatorController::StateIndex(std::string_view stateName) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return int(i);
    return -1;
}

// The pointer leads into `parameters`, so it dangles once that vector grows or is replaced. Null
// when no parameter has the name.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const
{
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameterName)
            return &p;
    return nullptr;
}

// Gives -1 both when there are no states and when `defaultState` names none of them; an empty
// `defaultState` gives 0 as long as a state exists.
int AnimatorController::DefaultStateIndex() const
{
    if (defaultState.empty())
        return states.empty() ? -1 : 0;
    return StateIndex(defaultState);
}

// Tells whether a condition mode can test a parameter type. Greater and Less take both number
// types, but Equals and NotEqual only Int, so "equals" on a float parameter is refused.
static bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type)
{
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
    case M::If:
    case M::IfNot:
        return type == T::Bool || type == T::Trigger;
    case M::Greater:
    case M::Less:
        return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual:
        return type == T::Int;
    }
    // Reached only by a mode value outside the enumerators, which then fits no type.
    return false;
}

// Stops at the first problem. State and parameter names are proved unique before the transitions
// are checked, so the lookups by name made there have one possible answer.
std::string AnimatorController::Validate() const
{
    if (states.empty())
        return "no states";
    std::set<std::string, std::less<>> seen;
    for (const AnimatorState& s : states) {
        if (s.name.empty())
            return "a state without a name";
        if (!seen.insert(s.name).second)
            return "two states named '" + s.name + "'";
        if (!std::isfinite(s.speed))
            return "state '" + s.name + "' has a speed that is not a finite number";
    }
    // States and parameters are separate name spaces: after the clear, a parameter may share its
    // name with a state.
    seen.clear();
    for (const AnimatorParameter& p : parameters)
        if (p.name.empty() || !seen.insert(p.name).second)
            return "parameter name '" + p.name + "' empty or used twice";
    // There is at least one state by now, so this fails only for a `defaultState` that is set but
    // matches no state.
    if (DefaultStateIndex() < 0)
        return "default state '" + defaultState + "' does not exist";

    auto check = [&](const AnimatorTransition& t, const std::string& from) -> std::string {
        const std::string which = "transition from " + from + " to '" + t.destination + "'";
        if (StateIndex(t.destination) < 0)
            return "transition from " + from + " to unknown state '" + t.destination + "'";
        // With neither, nothing would say when the transition is due.
        if (t.conditions.empty() && !t.hasExitTime)
            return which + " has neither conditions nor an exit time";
        // The finite test is needed beside the sign test because NaN < 0 is false. Zero passes,
        // and so does an exit time above 1, such as 2.5.
        if (!std::isfinite(t.exitTime) || t.exitTime < 0.0f || !std::isfinite(t.duration) || t.duration < 0.0f)
            return which + " has a negative or non-finite exit time or duration";
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(c.parameter);
            if (!p)
                return which + " tests unknown parameter '" + c.parameter + "'";
            if (!ModeFits(c.mode, p->type))
                return which + " tests parameter '" + c.parameter + "' in a way its type does not allow";
            // Checked for each mode, including If and IfNot, whose parameters are switches.
            if (!std::isfinite(c.threshold))
                return which + " has a threshold that is not a finite number";
        }
        return {};
    };
    for (const AnimatorTransition& t : anyStateTransitions)
        if (auto problem = check(t, "any state"); !problem.empty())
            return problem;
    for (const AnimatorState& s : states)
        for (const AnimatorTransition& t : s.transitions)
            if (auto problem = check(t, "'" + s.name + "'"); !problem.empty())
                return problem;
    return {};
}

namespace {

using J = AnimationJson;

// The type is read before the default because it decides how "default" is parsed and which of the
// three default fields receives it; the other two keep their initial values.
AnimatorParameter ParseParameter(const nlohmann::json& j, const std::string& where)
{
    J::RequireObject(j, where);
    J::CheckKeys(j, where, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = J::String(j, "name", where);
    const std::string type = J::String(j, "type", where);
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultFloat = J::Float(j, "default", where, 0.0f);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        p.defaultInt = J::Int(j, "default", where, 0);
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        p.defaultBool = J::Bool(j, "default", where, false);
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        // The mere presence of the key is refused, even with the value false.
        if (j.contains("default"))
            J::Fail(J::Member(where, "default"), "a trigger has no default");
    } else {
        J::Fail(J::Member(where, "type"), "unknown type '" + type + "' (float, int, bool, trigger)");
    }
    return p;
}

AnimatorConditionMode ParseMode(const std::string& text, const std::string& where)
{
    using M = AnimatorConditionMode;
    // The match is exact and case-sensitive: "IfNot" is an unknown mode.
    if (text == "if")
        return M::If;
    if (text == "ifNot")
        return M::IfNot;
    if (text == "greater")
        return M::Greater;
    if (text == "less")
        return M::Less;
    if (text == "equals")
        return M::Equals;
    if (text == "notEqual")
        return M::NotEqual;
    J::Fail(where, "unknown mode '" + text + "' (if, ifNot, greater, less, equals, notEqual)");
}

AnimatorTransition ParseTransition(const nlohmann::json& j, const std::string& where)
{
    J::RequireObject(j, where);
    J::CheckKeys(j, where, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    AnimatorTransition t;
    t.destination = J::String(j, "to", where);
    // The key's presence is what turns the exit time on, so "exitTime": 0 is not the same as
    // leaving it out. There is no fallback value because the key is known to exist here.
    if (j.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = J::Float(j, "exitTime", where);
    }
    // A negative duration gets through here and is refused later by Validate.
    t.duration = J::Float(j, "duration", where, 0.0f);
    t.canTransitionToSelf = J::Bool(j, "canTransitionToSelf", where, true);
    if (j.contains("conditions")) {
        const std::string cw = J::Member(where, "conditions");
        const auto& list = J::RequireArray(j["conditions"], cw);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string w = J::Item(cw, i);
            J::RequireObject(list[i], w);
            J::CheckKeys(list[i], w, {"parameter", "mode", "threshold"});
            AnimatorCondition c;
            c.parameter = J::String(list[i], "parameter", w);
            c.mode = ParseMode(J::String(list[i], "mode", w), J::Member(w, "mode"));
            // A missing threshold counts as 0, so "greater" without one tests for a value above 0.
            c.threshold = J::Float(list[i], "threshold", w, 0.0f);
            t.conditions.push_back(std::move(c));
        }
    }
    return t;
}

std::vector<AnimatorTransition> ParseTransitions(const nlohmann::json& j, const std::string& where)
{
    std::vector<AnimatorTransition> list;
    const auto& array = J::RequireArray(j, where);
    for (std::size_t i = 0; i < array.size(); ++i)
        list.push_back(ParseTransition(array[i], J::Item(where, i)));
    return list;
}

// Own clips are read before the states, since each state resolves its clip name at once.
// Destinations stay names, so a transition may point to a state further down the list.
std::shared_ptr<AnimatorController> ParseController(const nlohmann::json& j, std::string_view sourceName,
                                                    const AnimatorController::ClipLookup& lookup)
{
    J::RequireObject(j, "");
    J::CheckKeys(j, "", {"name", "parameters", "clips", "defaultState", "states", "anyState"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = J::String(j, "name", "", std::string(sourceName));
    controller->defaultState = J::String(j, "defaultState", "", "");

    if (j.contains("parameters")) {
        const auto& list = J::RequireArray(j["parameters"], "parameters");
        for (std::size_t i = 0; i < list.size(); ++i)
            controller->parameters.push_back(ParseParameter(list[i], J::Item("parameters", i)));
    }

    std::vector<std::shared_ptr<AnimationClip>> ownClips;
    if (j.contains("clips")) {
        const auto& list = J::RequireArray(j["clips"], "clips");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string problem;
            // The clip's own problem text is passed on under its index in "clips".
            auto clip = AnimationClip::FromJson(list[i], sourceName, &problem);
            if (!clip)
                J::Fail(J::Item("clips", i), problem);
            ownClips.push_back(std::move(clip));
        }
    }

    // The only top-level key that must be present. An empty array passes here, but Validate then
    // reports "no states".
    if (!j.contains("states"))
        J::Fail("states", "missing");
    const auto& list = J::RequireArray(j["states"], "states");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = J::Item("states", i);
        J::RequireObject(list[i], where);
        J::CheckKeys(list[i], where, {"name", "clip", "speed", "transitions"});
        AnimatorState state;
        state.name = J::String(list[i], "name", where);
        state.speed = J::Float(list[i], "speed", where, 1.0f);
        if (list[i].contains("clip")) {
            const std::string clipName = J::String(list[i], "clip", where);
            // The loop runs to its end, so among own clips of equal name the last is used.
            for (const auto& c : ownClips)
                if (c->name == clipName)
                    state.clip = c;
            // Own clips come first; `lookup` is asked only when none matched. It may be an empty
            // function, and calling that would throw, hence the test.
            if (!state.clip && lookup)
                state.clip = lookup(clipName);
            // A state may leave "clip" out, but a name it does give has to resolve.
            if (!state.clip)
                J::Fail(J::Member(where, "clip"), "unknown clip '" + clipName + "'");
        }
        if (list[i].contains("transitions"))
            state.transitions = ParseTransitions(list[i]["transitions"], J::Member(where, "transitions"));
        controller->states.push_back(std::move(state));
    }
    if (j.contains("anyState"))
        controller->anyStateTransitions = ParseTransitions(j["anyState"], "anyState");

    // Has to come last: destinations and conditions can be checked only once all states,
    // parameters and any-state transitions are in place. The path is empty because the problem
    // text itself names the place.
    if (std::string problem = controller->Validate(); !problem.empty())
        J::Fail("", problem);
    return controller;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 std::string_view sourceName, const ClipLookup& clips,
                                                                 std::string* error)
{
    // ParseController either returns a controller or ends in J::Fail, so it runs inside
    // ParseOrReport, which is given the source name and `error` for the report.
    return AnimationJson::ParseOrReport("animator controller", sourceName, error, [&] { return ParseController(json, sourceName, clips); });
}

} // namespace engine
