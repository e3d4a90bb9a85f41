/*
 * Runs a state graph over clip playback. SetController validates the graph, copies its parameters,
 * turns names into indices and enters the default state; the setters afterwards only change
 * parameter values. Update does the rest in a fixed order: advance the current state and the one
 * fading out, take at most one transition, write the mixed pose, then send the events met. Events
 * come last because a handler may change the state or the controller; _entries rises with each
 * such change, and Update then drops the events still waiting.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorControllerAsset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

static const char* TypeName(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

void Animator::Fields(Archive& a)
{
    // Null for an override controller as well as for none; _controller tells the two apart below.
    auto controller =
        std::const_pointer_cast<AnimatorController>(std::dynamic_pointer_cast<const AnimatorController>(_controller));
    if (!a.isReading() && _controller && !controller) {
        Archive::KeyScope scope(a, "controller");
        a.Fail("an override controller is made in code and cannot be written");
    }
    a("controller", controller);
    // A controller read from its file has passed the same checks, so SetController takes it.
    if (a.isReading() && controller != _controller)
        SetController(controller);
    a("speed", speed);
    a("useUnscaledTime", useUnscaledTime);
}

bool Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller)
{
    // Everything is emptied first, so a null or refused controller leaves nothing playing and no
    // parameters.
    _controller.reset();
    _parameters.clear();
    _current = {};
    _previous.reset();
    // Raised even when no state is entered, so an event handler that removes the controller still
    // stops the event loop in Update.
    ++_entries;
    if (!controller)
        return true;
    if (std::string problem = controller->stateMachine().Validate(); !problem.empty()) {
        Log::Error("Animator on '" + name() + "': controller '" + controller->name + "' refused: " + problem);
        return false;
    }
    _controller = std::move(controller);
    // Parameters must be filled before ResolveRoutes, which looks up their positions.
    for (const AnimatorParameter& p : _controller->stateMachine().parameters)
        _parameters.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    ResolveRoutes();
    Enter(_controller->stateMachine().DefaultStateIndex(), 0.0f, 0.0f);
    return true;
}

// The controller has passed Validate: every destination and tested parameter exists, names are unique.
void Animator::ResolveRoutes()
{
    const AnimatorController& graph = _controller->stateMachine();
    // _routes is one flat list: any-state transitions first, then each state's in order, with
    // _stateRoutes holding where each state begins. Two any-state transitions and two states with
    // three and one of their own give _stateRoutes {2, 5} and six routes.
    _routes.clear();
    _stateRoutes.clear();
    _routeConditions.clear();
    for (const AnimatorTransition& t : graph.anyStateTransitions)
        AddRoute(t);
    for (const AnimatorState& s : graph.states) {
        _stateRoutes.push_back(_routes.size());
        for (const AnimatorTransition& t : s.transitions)
            AddRoute(t);
    }
}

void Animator::AddRoute(const AnimatorTransition& t)
{
    const AnimatorController& graph = _controller->stateMachine();
    // The size before the loop is where this route's conditions begin, so the route is added
    // first.
    _routes.push_back({graph.StateIndex(t.destination), _routeConditions.size()});
    for (const AnimatorCondition& c : t.conditions) {
        int index = -1;
        for (std::size_t i = 0; i < _parameters.size() && index < 0; ++i)
            if (_parameters[i].name == c.parameter)
                index = int(i);
        // Pushed even as -1, to keep one entry per condition; Holds reads -1 as false.
        _routeConditions.push_back(index);
    }
}

int Animator::ParameterIndex(std::string_view parameterName, AnimatorParameterType type,
                             std::optional<AnimatorParameterType> alsoType) const
{
    const Parameter* mismatch = nullptr;
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        const Parameter& p = _parameters[i];
        if (p.name != parameterName)
            continue;
        if (p.type == type || (alsoType && p.type == *alsoType))
            return int(i);
        mismatch = &p;
    }
    // Once per name, and described only then: game code sets the same parameters every frame.
    if (!_controller || _warned.contains(parameterName))
        return -1;
    _warned.emplace(parameterName);
    const std::string problem =
        mismatch ? "parameter '" + mismatch->name + "' is a " + TypeName(mismatch->type) + ", not a " + TypeName(type)
                 : "no parameter '" + std::string(parameterName) + "'";
    Log::Warning("Animator on '" + name() + "': " + problem);
    return -1;
}

// Keeps a bounded history of changes, each stored as a float: true becomes 1, and the oldest entry
// goes when the log is full.
void Animator::Record(const Parameter& p)
{
    float value = p.f;
    if (p.type == AnimatorParameterType::Int)
        value = float(p.i);
    else if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
        value = p.b ? 1.0f : 0.0f;
    if (_parameterLog.size() == MAX_PARAMETER_LOG)
        _parameterLog.pop_front();
    _parameterLog.push_back({p.name, value, Time::frameCount()});
}

void Animator::SetSwitch(std::string_view parameterName, AnimatorParameterType type, bool value)
{
    const int i = ParameterIndex(parameterName, type);
    if (i < 0 || _parameters[i].b == value)
        return;
    _parameters[i].b = value;
    Record(_parameters[i]);
}

void Animator::SetTrigger(std::string_view n)
{
    SetSwitch(n, AnimatorParameterType::Trigger, true);
}
void Animator::ResetTrigger(std::string_view n)
{
    SetSwitch(n, AnimatorParameterType::Trigger, false);
}
void Animator::SetBool(std::string_view n, bool value)
{
    SetSwitch(n, AnimatorParameterType::Bool, value);
}

bool Animator::GetBool(std::string_view n) const
{
    const int i = ParameterIndex(n, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && _parameters[i].b;
}

void Animator::SetInteger(std::string_view n, int value)
{
    const int i = ParameterIndex(n, AnimatorParameterType::Int);
    if (i < 0 || _parameters[i].i == value)
        return;
    _parameters[i].i = value;
    Record(_parameters[i]);
}

int Animator::GetInteger(std::string_view n) const
{
    const int i = ParameterIndex(n, AnimatorParameterType::Int);
    return i < 0 ? 0 : _parameters[i].i;
}

void Animator::SetFloat(std::string_view n, float value)
{
    const int i = ParameterIndex(n, AnimatorParameterType::Float);
    // A NaN or infinite value is ignored and the parameter keeps what it had.
    if (i < 0 || !std::isfinite(value) || _parameters[i].f == value)
        return;
    _parameters[i].f = value;
    Record(_parameters[i]);
}

float Animator::GetFloat(std::string_view n) const
{
    const int i = ParameterIndex(n, AnimatorParameterType::Float);
    return i < 0 ? 0.0f : _parameters[i].f;
}

bool Animator::HasParameter(std::string_view n) const
{
    for (const Parameter& p : _parameters)
        if (p.name == n)
            return true;
    return false;
}

const std::string& Animator::currentStateName() const
{
    static const std::string none;
    if (!_controller || _current.state < 0)
        return none;
    return _controller->stateMachine().states[std::size_t(_current.state)].name;
}

bool Animator::IsName(std::string_view stateName) const
{
    return _controller && currentStateName() == stateName;
}

float Animator::currentNormalizedTime() const
{
    return _controller ? _current.play.normalizedTime() : 0.0f;
}

void Animator::RefreshClip(Playing& p) const
{
    // Resolved on every step, so a change to an override takes effect on a playing state.
    auto clip = _controller->ResolveClip(_controller->stateMachine().states[std::size_t(p.state)].clip);
    // The same clip leaves wrapMode and time alone. A different one is swapped in without a
    // rewind, so play goes on from the same second.
    if (clip == p.play.clip())
        return;
    // A state holds the last pose of a clip that does not repeat.
    p.play.wrapMode = clip && clip->wrapMode != WrapMode::Once ? clip->wrapMode : WrapMode::ClampForever;
    p.play.SetClip(std::move(clip));
}

void Animator::Enter(int state, float normalizedTime, float fadeDuration)
{
    ++_entries;
    if (fadeDuration > 0.0f && _current.state >= 0) {
        // The state being left is copied whole and plays on while it fades out. If a fade was
        // already running, its older state is dropped here, so at most two states mix.
        _previous = _current;
        _fadeDuration = fadeDuration;
        _fadeElapsed = 0.0f;
    } else {
        _previous.reset();
    }
    _current.state = state;
    // Made without a clip so that RefreshClip chooses both the clip and its wrap mode.
    _current.play = AnimationState(_controller->stateMachine().states[std::size_t(state)].name, nullptr);
    RefreshClip(_current);
    _current.play.Start();
    // After RefreshClip, because the conversion needs the clip's length, and after Start, which
    // sets the time to 0.
    if (normalizedTime != 0.0f)
        _current.play.SetNormalizedTime(normalizedTime);
}

bool Animator::Play(std::string_view stateName, float normalizedTime)
{
    const int state = _controller ? _controller->stateMachine().StateIndex(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator on '" + name() + "': no state '" + std::string(stateName) + "'");
        return false;
    }
    Enter(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f, 0.0f);
    return true;
}

bool Animator::Holds(const AnimatorCondition& c, int parameter) const
{
    if (parameter < 0)
        return false;
    const Parameter& p = _parameters[std::size_t(parameter)];
    // Ints are compared as floats, which hold whole numbers exactly up to 16777216.
    const float value = p.type == AnimatorParameterType::Int ? float(p.i) : p.f;
    switch (c.mode) {
    case AnimatorConditionMode::If:
        return p.b;
    case AnimatorConditionMode::IfNot:
        return !p.b;
    case AnimatorConditionMode::Greater:
        return value > c.threshold;
    case AnimatorConditionMode::Less:
        return value < c.threshold;
    case AnimatorConditionMode::Equals:
        return value == c.threshold;
    case AnimatorConditionMode::NotEqual:
        return value != c.threshold;
    }
    return false;
}

// Returns the first transition that is due, any-state ones before the state's own, each in the
// order listed. Nothing is changed here; Update clears the triggers of the one taken.
const AnimatorTransition* Animator::DueTransition(int& destination) const
{
    const AnimatorController& graph = _controller->stateMachine();
    auto due = [&](const AnimatorTransition& t, const Route& route) {
        // normalizedTime counts passes: in forward play an exit time of 0.75 is met from three
        // quarters through the first pass and stays met in later loops, while 1.5 waits for the
        // middle of the second.
        if (t.hasExitTime && _current.play.normalizedTime() < t.exitTime)
            return false;
        for (std::size_t i = 0; i < t.conditions.size(); ++i)
            if (!Holds(t.conditions[i], _routeConditions[route.firstCondition + i]))
                return false;
        return true;
    };
    const std::size_t anyCount = graph.anyStateTransitions.size();
    for (std::size_t i = 0; i < anyCount; ++i) {
        const AnimatorTransition& t = graph.anyStateTransitions[i];
        const Route& route = _routes[i];
        // Without the self check, an any-state transition whose condition stays true would restart
        // its own state on every update.
        if ((t.canTransitionToSelf || route.destination != _current.state) && due(t, route)) {
            destination = route.destination;
            return &t;
        }
    }
    const std::size_t first = _stateRoutes[std::size_t(_current.state)];
    const std::vector<AnimatorTransition>& own = graph.states[std::size_t(_current.state)].transitions;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (due(own[i], _routes[first + i])) {
            destination = _routes[first + i].destination;
            return &own[i];
        }
    return nullptr;
}

void Animator::Update()
{
    Update(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Update(float deltaTime)
{
    if (!_controller || _current.state < 0)
        return;
    // Time does not run back through deltaTime; reverse play comes from a negative speed.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
        deltaTime = 0.0f;
    const float rate = std::isfinite(speed) ? speed : 0.0f;
    const AnimatorController& graph = _controller->stateMachine();

    struct Met
    {
        // Keeps the clip alive until its events are sent, when the state that played it may be
        // gone.
        std::shared_ptr<AnimationClip> clip;
        std::vector<AnimationEvent> events;
    };
    Met met[2];
    auto step = [&](Playing& p, Met& m) {
        RefreshClip(p);
        m.clip = p.play.clip();
        p.play.Step(double(deltaTime) * rate * graph.states[std::size_t(p.state)].speed, m.events);
    };
    step(_current, met[0]);
    if (_previous) {
        step(*_previous, met[1]);
        // fabs lets a fade finish in reverse play as well; at speed 0 it stands still. The state's
        // own speed has no part in it.
        _fadeElapsed += deltaTime * std::fabs(rate);
        // The faded state is dropped, but the events it met in this step stay in met[1] and are
        // still sent.
        if (_fadeElapsed >= _fadeDuration)
            _previous.reset();
    }

    int destination = -1;
    if (const AnimatorTransition* t = DueTransition(destination)) {
        // Only the triggers this transition tested are spent; others stay set.
        for (const AnimatorCondition& c : t->conditions)
            for (Parameter& p : _parameters)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger)
                    p.b = false;
        Enter(destination, 0.0f, t->duration);
    }

    // _previous exists only with a positive duration, so the division is valid. With duration 0.5
    // and 0.2 elapsed, w is 0.4: the new state gets 0.4 and the old 0.6. In the update that begins
    // a fade w is 0, so the old pose is shown once more.
    const float w = _previous ? std::fmin(_fadeElapsed / _fadeDuration, 1.0f) : 1.0f;
    _playback.BeginPose();
    if (_previous)
        _playback.AddPose(gameObject(), _previous->play.clip(), _previous->play.clipTime(), 1.0f - w);
    _playback.AddPose(gameObject(), _current.play.clip(), _current.play.clipTime(), w);
    _playback.ApplyPose();

    // Read after the transition above, so the state entered there does not cancel the events of
    // this step.
    const std::uint64_t entries = _entries;
    for (const Met& m : met)
        for (const AnimationEvent& e : m.events) {
            if (_entries != entries)
                return;
            _playback.SendEvent(gameObject(), *m.clip, e);
        }
}

} // namespace engine
