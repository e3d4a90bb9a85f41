/*
 * Runs a particle emitter: the public controls apply to this system or its children too, and
 * start, pause or stop a run. Update and Simulate both pass time to Advance, which ages and moves
 * the living particles, drops the expired ones and then emits new ones. Play state, run time,
 * remaining delay, emission debt and the pending burst are shared between these steps, and
 * starting from stopped resets them. Stopping and emitting are separate from the particles' lives,
 * so particles may outlast a stop.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

// Simulate advances in steps of this length, so that the particles it makes spread in age; a long
// run takes longer steps so that it never takes more than the given number.
static constexpr float SIMULATE_STEP = 0.02f;
static constexpr int SIMULATE_MAX_STEPS = 1000;

// The i-th of `count` directions spread evenly over the cone's area, turning by the golden angle so
// that no two line up.
static Quaternion SpiralSpread(int i, int count, float cone)
{
    constexpr float GOLDEN_ANGLE = 137.50776f;
    // The square root gives equal areas equal shares, where a linear step would crowd the axis.
    // Two directions in a cone of 40 degrees tilt by 20 and 34.6.
    const float off = cone * std::sqrt((float(i) + 0.5f) / float(count));
    // The right factor acts first: tilt away from forward, then turn around it.
    return Quaternion::AngleAxis(std::fmod(GOLDEN_ANGLE * float(i), 360.0f), Vector3::Forward()) *
           Quaternion::AngleAxis(off, Vector3::Right());
}

ENGINE_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Fields(Archive& a)
{
    a("duration", duration);
    a("looping", looping);
    a("startDelay", startDelay);
    a("emissionRate", emissionRate);
    a("burstCount", burstCount);
    a("startLifetime", startLifetime);
    a("startSpeed", startSpeed);
    a("startSize", startSize);
    a("startColor", startColor);
    a("coneAngle", coneAngle);
    a("maxParticles", maxParticles);
    a("playOnAwake", playOnAwake);
    a("useUnscaledTime", useUnscaledTime);
    a("simulationSpace", simulationSpace);
    a("material", material);
    a("endTint", endTint);
    a("endSize", endSize);
    a("additive", additive);
    a("ignoreColorAdjustments", ignoreColorAdjustments);
}

void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& call)
{
    if (!withChildren) {
        call(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
        call(*system);
}

void ParticleSystem::Play(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& s) {
        // A stopped system must not become paused, or the next play would resume it instead of
        // starting a new run.
        if (s._state == State::Playing)
            s._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    // The state is untouched, so a playing system goes on emitting.
    ForEach(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

// Leaves the system paused at the reached moment, so it holds still until played.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    ForEach(withChildren, [seconds, restart](ParticleSystem& s) {
        // Stopping first makes PlaySelf begin anew. Without it a paused run resumes and the
        // seconds add to it.
        if (restart)
            s.StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
        s.PlaySelf();
        // An infinite length would never count down; a negative one skips the loop.
        float total = std::isfinite(seconds) ? seconds : 0.0f;
        // 5 seconds keep the 0.02 step, while 60 seconds use 0.06.
        float step = std::max(SIMULATE_STEP, total / float(SIMULATE_MAX_STEPS));
        for (float left = total; left > 0.0f; left -= step)
            s.Advance(std::min(left, step));
        // A run that ended during the steps stays stopped.
        if (s._state == State::Playing)
            s._state = State::Paused;
    });
}

void ParticleSystem::PlaySelf()
{
    // Resuming keeps the run time, delay, debt and pending burst as they were.
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing)
        return;
    _state = State::Playing;
    _emitting = true;
    _time = 0.0f;
    _delayLeft = Checked().startDelay;
    _emitDebt = 0.0f;
    _burstDue = true;
    // With a delay, Advance releases the burst when the wait runs out.
    if (_delayLeft <= 0.0f)
        EmitBurst();
}

// Particles kept here still move and expire, as Advance holds back for the paused state but not
// for the stopped one.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior)
{
    _state = State::Stopped;
    _emitting = false;
    _time = 0.0f;
    _delayLeft = 0.0f;
    _burstDue = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
        _particles.clear();
}

void ParticleSystem::OnEnable()
{
    if (playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable()
{
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update()
{
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Returns corrected copies and leaves the public fields alone, so bad values set at run time are
// caught at the next call. Problems are gathered into one report.
ParticleSystem::Settings ParticleSystem::Checked()
{
    ProblemList problems;
    auto check = [&](const char* what, float value) {
        if (std::isfinite(value) && value >= 0.0f)
            return value;
        problems << "; " << what << " " << value << " is not a number of 0 or more, using 0";
        return 0.0f;
    };
    Settings s{check("duration", duration), check("start delay", startDelay), check("emission rate", emissionRate),
               check("start lifetime", startLifetime), std::max(0, maxParticles)};
    if (maxParticles < 0)
        problems << "; max particles " << maxParticles << " is below 0, using 0";
    // Problems begin with "; ", so dropping one character leaves the space that follows the colon
    // in the report.
    std::string text = problems.str();
    if (text.empty())
        _warnings.Clear();
    else
        _warnings.Report("ParticleSystem '" + name() + "':" + text.substr(1));
    return s;
}

void ParticleSystem::Advance(float seconds)
{
    if (_state == State::Paused || !std::isfinite(seconds) || seconds <= 0.0f)
        return;
    // Old particles move before new ones are made, so a new particle starts at age 0 at its
    // origin.
    for (Particle& p : _particles) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    // Comes before emission so that expired particles free their places under the limit.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_state == State::Playing && _emitting) {
        Settings s = Checked();
        float run = seconds;
        // The part of the step left after the wait still emits: a delay of 0.05 in a step of 0.08
        // leaves 0.03.
        if (_delayLeft > 0.0f) {
            float waited = std::min(_delayLeft, run);
            _delayLeft -= waited;
            run -= waited;
            if (_delayLeft <= 0.0f)
                EmitBurst();
        }
        if (run > 0.0f) {
            float emitFor = run;
            // The last step emits just up to the duration: at 4.9 of 5 seconds, a step of 0.3
            // emits for 0.1.
            if (!looping && _time + run >= s.duration) {
                emitFor = std::max(0.0f, s.duration - _time);
                _time = s.duration;
                _emitting = false;
            } else {
                _time += run;
                // fmod by zero would give NaN, so a looping system without a duration stays at 0.
                if (s.duration > 0.0f)
                    _time = std::fmod(_time, s.duration);
                else
                    _time = 0.0f;
            }
            // The fraction carries over, or a low rate at short steps would never emit. A rate of
            // 10 over 0.25 seconds owes 2.5: 2 come now, and the next such step gives 3.
            _emitDebt += s.emissionRate * emitFor;
            int count = int(std::floor(_emitDebt));
            _emitDebt -= float(count);
            Emit(count, s.maxParticles, s.startLifetime);
        }
    }
    // The run ends when the last particle is gone, not when emission ends; after that Play starts
    // a new one.
    if (_state == State::Playing && !_emitting && _particles.empty())
        _state = State::Stopped;
}

void ParticleSystem::Emit(int count, int maxParticles, float lifetime, bool spiral)
{
    // Particles over the limit are dropped, not owed for later. A negative count or a full list
    // gives none.
    count = std::min(count, maxParticles - int(_particles.size()));
    if (count <= 0 || lifetime <= 0.0f)
        return;
    // Room at once for as many as a steady emission keeps alive: a system first emitting in the
    // middle of play would otherwise grow its list step by step.
    if (const std::size_t needed = _particles.size() + std::size_t(count); _particles.capacity() < needed) {
        // A rate of 20 and a lifetime of 3 make room for 60, unless the limit is lower.
        const float steady = std::isfinite(emissionRate) ? std::ceil(emissionRate * lifetime) : 0.0f;
        _particles.reserve(std::max(needed, std::size_t(std::min(steady, float(maxParticles)))));
    }
    // World particles take the pose at birth and do not follow the object later; the others start
    // at the zero point, unrotated.
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Vector3 origin = world ? transform().position() : Vector3::Zero();
    const Quaternion facing = world ? transform().rotation() : Quaternion::Identity();
    const float cone = std::isfinite(coneAngle) ? std::clamp(coneAngle, 0.0f, 180.0f) : 0.0f;
    for (int i = 0; i < count; ++i) {
        // The count is already cut to the free places, so a shortened burst still fills the whole
        // cone.
        Quaternion spread = spiral ? SpiralSpread(i, count, cone)
                                   : Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Vector3::Forward()) *
                                         Quaternion::AngleAxis(Random::Range(0.0f, cone), Vector3::Right());
        Particle p;
        p.position = origin;
        // The spread tilts the forward axis first, then the facing turns the result.
        p.velocity = facing * (spread * Vector3::Forward()) * startSpeed;
        p.lifetime = lifetime;
        p.size = startSize;
        p.color = startColor;
        _particles.push_back(p);
    }
}

// Clearing the flag limits the burst to once a run; a loop wrapping round does not set it again.
void ParticleSystem::EmitBurst()
{
    if (!_burstDue)
        return;
    _burstDue = false;
    const Settings s = Checked();
    Emit(burstCount, s.maxParticles, s.startLifetime, true);
}

} // namespace engine
