#pragma once
// Emits short-lived particles from its object (sparks, speed lines, smoke): a run of `duration`
// seconds after a start delay, looping or not, at a steady rate. Runs on game time (or real time
// when asked), so a paused game holds its particles. Play, Stop, Pause and Clear reach the systems
// on child objects too unless told otherwise.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/WarningLatch.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class ParticleSystemStopBehavior
{
    StopEmitting,        // live particles run out their lifetime
    StopEmittingAndClear // live particles go at once
};

enum class ParticleSimulationSpace
{
    Local, // particles move with the system's object
    World  // particles stay where they were emitted
};

template <> struct EnumNames<ParticleSimulationSpace>
{
    static constexpr std::pair<ParticleSimulationSpace, std::string_view> values[] = {
        {ParticleSimulationSpace::Local, "Local"}, {ParticleSimulationSpace::World, "World"}};
};

struct Particle
{
    Vector3 position; // in the simulation space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 1.0f;
    Color color = Color::White();
};

class ParticleSystem : public Component
{
public:
    float duration = 5.0f; // seconds of one run
    bool looping = true;
    float startDelay = 0.0f;    // seconds between Play and the first particle
    float emissionRate = 10.0f; // particles per second while emitting
    int burstCount = 0;         // particles emitted at once as it starts playing, after the start delay
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float coneAngle = 25.0f; // particles leave along the object's forward, at most this many degrees off it
    int maxParticles = 1000;
    bool playOnAwake = true; // plays whenever its object becomes active
    bool useUnscaledTime = false;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::shared_ptr<Material> material;
    // How a particle looks as it ages, for the drawing only: its colour is the start colour times a
    // tint going from white to endTint, its size the start size times a factor going from 1 to endSize.
    Color endTint{1, 1, 1, 0};
    float endSize = 1.0f;
    bool additive = false; // drawn adding light (flames, sparks) rather than covering what is behind
    // Drawn outside the picture's colour adjustments, so that a flash keeps its colour in a greyed view.
    bool ignoreColorAdjustments = false;

    void Fields(Archive& a) override;

    // Starts a stopped system from the beginning, or resumes a paused one.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Holds a playing system where it is, particles and all.
    void Pause(bool withChildren = true);
    // Removes the live particles; the run goes on.
    void Clear(bool withChildren = true);
    // Runs the system `seconds` forward at once (from the beginning when `restart`) and leaves it paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // Playing from Play until Stop, Pause, or the end of a run that does not loop and whose
    // last particle has died.
    bool isPlaying() const { return _state == State::Playing; }
    // Playing, past the start delay and within the run.
    bool isEmitting() const { return _state == State::Playing && _emitting && _delayLeft <= 0.0f; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    // Emitting or showing particles.
    bool IsAlive() const { return isEmitting() || !_particles.empty(); }
    // Seconds into the present run, 0..duration.
    float time() const { return _time; }
    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused
    };
    struct Settings
    {
        float duration, startDelay, emissionRate, startLifetime;
        int maxParticles;
    };

    void ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& call);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    // Logs (once while they stay bad) settings that are not numbers or negative, and replaces them.
    Settings Checked();
    void Advance(float seconds);
    // `spiral`: along a fixed spiral over the cone rather than in random directions. A burst leaves
    // so: it then draws no random numbers, and adding one changes nothing else in the game.
    void Emit(int count, int maxParticles, float lifetime, bool spiral = false);
    void EmitBurst();

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitDebt = 0.0f; // fraction of a particle carried to the next step
    bool _burstDue = false;
    std::vector<Particle> _particles;
    WarningLatch _warnings;
};

} // namespace engine
