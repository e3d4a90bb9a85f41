/*
 * Runs particle systems on a headless runtime and checks their counts, clocks and play states
 * after set amounts of simulated time. A system moves between playing, paused and stopped through
 * Play, Pause, Stop and Simulate, and through its object being switched on or off. Expected counts
 * come from emission rate times elapsed time, less the particles that outlived their lifetime,
 * with a margin of about one for where the steps fall. The runtime must exist before a system is
 * made, and settings are changed before the time they should affect is run.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Creates a system that is either running or fully idle. Stop ends a run that began as the
// component was added, without touching children, and playOnAwake then decides what later
// activations of the object do.
ParticleSystem* MakeSystem(const char* name, bool play = true, Transform* parent = nullptr)
{
    SceneObject* o = SceneObject::Create(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    if (!play)
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->playOnAwake = play;
    return ps;
}

TEST(ParticleSystem, OneShotStopsAfterItsDurationAndLastParticle)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Spark");
    ps->looping = false;
    ps->duration = 1.0f;
    ps->emissionRate = 10.0f;
    ps->startLifetime = 0.5f;

    rt.RunFor(0.9);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // Particles live 0.5 s, so at 0.9 s those born after 0.4 s remain: 0.5 s at 10 a second is
    // about 5.
    EXPECT_GE(ps->particleCount(), 4);
    EXPECT_LE(ps->particleCount(), 6);

    rt.RunFor(0.2); // past the duration: emission ends, the last particles still show
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // The clock stops at the duration, so after 1.1 s in all it still reads 1.0.
    EXPECT_NEAR(ps->time(), 1.0f, 1e-6f);

    // At 1.6 s even a particle born at the very end of emission, 1.0 s, has passed its 0.5 s of
    // life.
    rt.RunFor(0.5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);

    rt.RunFor(1.0); // stays stopped
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, LoopingKeepsEmittingAtItsRate)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Smoke");
    ps->duration = 1.0f;
    ps->emissionRate = 20.0f;
    ps->startLifetime = 10.0f;
    rt.RunFor(3.5);
    EXPECT_TRUE(ps->isEmitting());
    // 3.5 s at 20 a second gives 70, and with a 10 s lifetime none has died yet.
    EXPECT_NEAR(ps->particleCount(), 70, 1);
    // time() is the position within the current loop: 3.5 s into 1 s loops leaves 0.5.
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    // By 5.5 s the rate alone would give 110 particles, so the limit is what holds the count at
    // 75.
    ps->maxParticles = 75;
    rt.RunFor(2.0);
    EXPECT_EQ(ps->particleCount(), 75);
}

TEST(ParticleSystem, RunsOnGameTimeUnlessUnscaled)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* scaled = MakeSystem("Scaled");
    ParticleSystem* unscaled = MakeSystem("Unscaled");
    unscaled->useUnscaledTime = true;
    // A duration longer than the whole test keeps the clocks from wrapping, so time() equals the
    // time each system has run.
    for (ParticleSystem* ps : {scaled, unscaled})
        ps->duration = 10.0f;

    Time::SetTimeScale(0.5f);
    rt.RunFor(1.0);
    EXPECT_NEAR(scaled->time(), 0.5f, 0.02f);
    EXPECT_NEAR(unscaled->time(), 1.0f, 0.02f);

    Time::SetTimeScale(0.0f); // a paused game holds the scaled system
    // Taken after the scale drops to zero, so any particle born or lost in the next second would
    // show.
    int count = scaled->particleCount();
    rt.RunFor(1.0);
    EXPECT_NEAR(scaled->time(), 0.5f, 0.02f);
    EXPECT_EQ(scaled->particleCount(), count);
    EXPECT_NEAR(unscaled->time(), 2.0f, 0.02f);
}

TEST(ParticleSystem, StartDelayHoldsTheFirstParticle)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Delayed");
    // The system is already running when it is made, so it is stopped and played again to begin a
    // run with the delay in place.
    ps->Stop();
    ps->startDelay = 0.5f;
    ps->Play();
    rt.RunFor(0.4);
    EXPECT_TRUE(ps->isPlaying());
    // During the delay the system counts as playing but not emitting, and its clock waits at zero.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->time(), 0.0f);
    rt.RunFor(0.6);
    EXPECT_TRUE(ps->isEmitting());
    // Of the 1.0 s run so far the delay took 0.5, which leaves 0.5 on the clock and about 5
    // particles at the default rate.
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST(ParticleSystem, StopPauseAndClear)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Exhaust");
    ps->startLifetime = 1.0f;
    rt.RunFor(1.0);
    ASSERT_GT(ps->particleCount(), 0);

    ps->Pause();
    int held = ps->particleCount();
    float heldTime = ps->time();
    // Twice the particle lifetime: if ageing went on during the pause, none of the held particles
    // would be left.
    rt.RunFor(2.0);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(ps->particleCount(), held);
    EXPECT_EQ(ps->time(), heldTime);
    ps->Play(); // resumes where it was
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), heldTime);

    // A plain Stop ends emission only. isPlaying() turns false at once while IsAlive() stays true
    // until the last particle has gone.
    ps->Stop(); // the particles run out
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    rt.RunFor(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    // 1.1 s after the stop, more than the 1 s lifetime, so even the youngest particle is gone.
    rt.RunFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    rt.RunFor(0.5);
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f); // a stopped system starts from the beginning
    // Clear removes the particles but leaves the play state alone, unlike the StopEmittingAndClear
    // stop below.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    rt.RunFor(0.5);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, ChildrenFollowWhenAsked)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* parent = MakeSystem("Crash", false);
    ParticleSystem* child = MakeSystem("Debris", false, &parent->transform());
    ParticleSystem* hidden = MakeSystem("Hidden", false, &parent->transform());
    hidden->gameObject().SetActive(false);

    // Passing false acts on this system alone; without an argument the call also reaches the
    // systems below it.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying()); // inactive objects are left out

    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    // Only the parent stops, so the child must keep the paused state it got from the parent's
    // Pause.
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPaused());
    parent->Stop();
    EXPECT_TRUE(child->isStopped());
}

TEST(ParticleSystem, PlaysFromTheStartEachTimeItsObjectComesOn)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("PooledEffect");
    rt.RunFor(1.0);
    ASSERT_GT(ps->particleCount(), 0);
    ps->gameObject().SetActive(false); // back to the pool
    // Switching the object off ends the run, so a pooled effect comes back with no particles or
    // clock time from its last use.
    EXPECT_TRUE(ps->isStopped());
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_EQ(ps->particleCount(), 0);

    // With playOnAwake false, switching the object off and on leaves the system idle.
    ParticleSystem* idle = MakeSystem("Idle", false);
    idle->gameObject().SetActive(false);
    idle->gameObject().SetActive(true);
    EXPECT_FALSE(idle->isPlaying());
}

TEST(ParticleSystem, SimulateRunsAheadAndPauses)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Preview", false);
    ps->duration = 10.0f;
    // By default Simulate starts again from zero, runs the given time at once and leaves the
    // system paused.
    ps->Simulate(1.0f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_NEAR(ps->time(), 1.0f, 1e-3f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    float oldest = 0.0f;
    for (const Particle& p : ps->particles())
        oldest = std::max(oldest, p.age);
    EXPECT_GT(oldest, 0.8f); // spread over the second, not all born at once
    // The last argument, false, continues the current run: 1.0 + 0.5 = 1.5. The default call after
    // it restarts and reads 0.5.
    ps->Simulate(0.5f, true, false);
    EXPECT_NEAR(ps->time(), 1.5f, 1e-3f);
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);

    ps->looping = false;
    // With looping off the run ends at its duration, so the system finishes stopped instead of
    // paused.
    ps->Simulate(1e9f); // a long run ends rather than stepping for ever
    EXPECT_TRUE(ps->isStopped());

    ps->Pause(); // a stopped system is not paused, so Play starts it
    EXPECT_FALSE(ps->isPaused());
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
}

TEST(ParticleSystem, SimulationSpaceDecidesWhereParticlesLive)
{
    engine::testing::TestRuntime rt;
    for (ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem* ps = MakeSystem("Jet", false);
        ps->transform().SetPosition({10, 0, 0});
        // A quarter turn about y points the object's forward from +z to +x. World particles
        // therefore start at x = 10 and move along x, while local ones start at zero and keep
        // moving along z.
        ps->transform().SetEulerAngles({0, 90, 0});
        ps->simulationSpace = space;
        // Without any spread the direction is exactly forward, so single velocity components can
        // be checked.
        ps->coneAngle = 0.0f;
        ps->startSpeed = 2.0f;
        // At 100 a second one particle is due every 0.01 s, so the 0.02 s run below has at least
        // one to look at.
        ps->emissionRate = 100.0f;
        ps->Simulate(0.02f);
        ASSERT_GT(ps->particleCount(), 0);
        const Particle& p = ps->particles()[0];
        if (space == ParticleSimulationSpace::World) {
            EXPECT_NEAR(p.position.x, 10.0f, 1e-4f);
            EXPECT_NEAR(p.velocity.x, 2.0f, 1e-4f); // along the object's forward
        } else {
            EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
            EXPECT_NEAR(p.velocity.z, 2.0f, 1e-4f);
        }
    }
}

TEST(ParticleSystem, ABurstComesAtOnceAfterTheDelayWithinTheConeAndDrawsNoRandomNumbers)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Flash", false);
    ps->emissionRate = 0.0f;
    ps->burstCount = 12;
    ps->coneAngle = 40.0f;
    ps->startSpeed = 2.0f;
    ps->looping = false;

    // Notes the first value this seed gives, then seeds again. If the burst drew from the shared
    // generator, the value read after Play would differ.
    Random::InitState(7);
    const float first = Random::Value();
    Random::InitState(7);
    Time::SetTimeScale(0.0f); // a frozen game still shows the burst at once
    ps->Play();
    // No step has run since Play, so the burst must come from within Play itself.
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(Random::Value(), first);
    for (const Particle& p : ps->particles()) {
        // Dividing by the start speed gives the cosine of the angle from forward: z = 2 is 0
        // degrees, z = 1.532 about 40. The clamp keeps a rounding error just past 1 from turning
        // acos into NaN.
        const float off = std::acos(std::clamp(p.velocity.z / 2.0f, -1.0f, 1.0f)) * 180.0f / float(M_PI);
        EXPECT_LE(off, 40.0f + 1e-3f);
    }
    Time::SetTimeScale(1.0f);
    rt.RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 12) << "once a run";

    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->startDelay = 0.3f;
    ps->maxParticles = 5;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 0);
    // Passes the 0.3 s delay, after which the burst of 12 is cut to the 5 particles allowed.
    rt.RunFor(0.4);
    EXPECT_EQ(ps->particleCount(), 5) << "no more than the system holds";
}

TEST(ParticleSystem, UnusableSettingsAreLoggedOnce)
{
    engine::testing::TestRuntime rt;
    ParticleSystem* ps = MakeSystem("Broken");
    // Four unusable settings at once, which together must give one warning and no particles, with
    // the clock still finite.
    ps->emissionRate = NAN;
    ps->duration = -1.0f;
    ps->startLifetime = INFINITY;
    ps->maxParticles = -3;
    rt.RunFor(1.0);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(std::isfinite(ps->time()));
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(rt.log().Contains("emission rate", LogLevel::Warning));
}

} // namespace
