#pragma once
// Small scene-building helpers for the physics tests: boxes with or without a body, and a
// component that writes every contact it hears into a shared journal.
//
// Journal lines read "<hearer> <kind><+|-> <other>": T for trigger, C for collision, + for an
// enter, - for an exit ("Car T+ Gate": the car heard that it entered the gate's trigger).

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using engine::BoxCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

using Journal = std::vector<std::string>;

class Recorder : public engine::Component
{
public:
    Journal* journal = nullptr;
    engine::Collision lastCollision;

protected:
    void OnTriggerEnter(engine::Collider& other) override { Write("T+", other.gameObject().name); }
    void OnTriggerExit(engine::Collider& other) override { Write("T-", other.gameObject().name); }
    void OnCollisionEnter(const engine::Collision& c) override
    {
        lastCollision = c;
        Write("C+", c.collider->gameObject().name);
    }
    void OnCollisionExit(const engine::Collision& c) override { Write("C-", c.collider->gameObject().name); }

private:
    void Write(const char* kind, const std::string& other)
    {
        if (journal)
            journal->push_back(name() + " " + kind + " " + other);
    }
};

// One fixed step per frame, so each Step() is exactly one physics step of 0.02 s.
inline engine::testing::TestRuntimeOptions OneStepPerFrame()
{
    engine::testing::TestRuntimeOptions o;
    o.frameTime = 0.02;
    return o;
}

class PhysicsTest : public ::testing::Test
{
protected:
    Journal journal; // outlives the runtime, whose teardown still delivers exits
    engine::testing::TestRuntime rt{OneStepPerFrame()};

    engine::PhysicsWorld& world() { return rt.runtime().physics(); }

    // A box that records its contacts. With `velocity` set it gets a body without gravity.
    SceneObject* Static(const std::string& name, Vector3 position, Vector3 size, bool trigger = true)
    {
        SceneObject* o = SceneObject::Create(name);
        o->transform().localPosition = position;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<Recorder>()->journal = &journal;
        return o;
    }
    SceneObject* Moving(const std::string& name, Vector3 position, Vector3 size, Vector3 velocity, bool trigger = false)
    {
        SceneObject* o = Static(name, position, size, trigger);
        auto* body = o->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->velocity = velocity;
        return o;
    }
    Journal Take()
    {
        Journal out;
        out.swap(journal);
        return out;
    }
};

} // namespace physics_test
