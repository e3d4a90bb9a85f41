/*
 * Rolls a car's four wheels in each fixed step and steers the front two. Start prepares the unit
 * axes, the resting rotations and the inverse radii that FixedUpdate then relies on. FixedUpdate
 * turns the car's speed into a roll angle and its smoothed x input into a steering angle. Rear
 * wheels roll directly, while front wheels go through SteerFrontWheel, which keeps roll and
 * steering apart.
 */
#include "race/cars/CarWheel.h"

#include "race/cars/CarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(CarWheel);

void CarWheel::Wheel::Fields(engine::Archive& a)
{
    a("wheelTransform", wheelTransform);
    a("axelAxis", axelAxis);
    a("steeringAxis", steeringAxis);
    // Written as negated comparisons so that NaN is refused along with zero, which has no
    // direction to normalise.
    if (a.isReading() && (!(axelAxis.Magnitude() > 0.0f) || !(steeringAxis.Magnitude() > 0.0f)))
        a.Fail("a wheel's axelAxis and steeringAxis must not be zero");
}

void CarWheel::Wheel::Setup()
{
    _normalizedAxelAxis = axelAxis.Normalized();
    _normalizedSteeringAxis = steeringAxis.Normalized();
    // NaN differs from every angle, so the first Roll always builds its quaternion.
    _rollDegrees = std::numeric_limits<float>::quiet_NaN();
    if (engine::Transform* t = wheelTransform.get())
        _steerlessLocalRotation = t->localRotation;
}

void CarWheel::Wheel::Roll(float degrees)
{
    engine::Transform* t = wheelTransform.get();
    if (!t)
        return;
    if (degrees != _rollDegrees) {
        _rollDegrees = degrees;
        _roll = engine::Quaternion::AngleAxis(degrees, _normalizedAxelAxis);
    }
    // Multiplying on the right applies the roll in the wheel's own space.
    t->localRotation = t->localRotation * _roll;
}

void CarWheel::Fields(engine::Archive& a)
{
    a("carController", carController);
    a("steeringAnimationDamping", steeringAnimationDamping);
    a("frontWheelRadius", frontWheelRadius);
    a("rearWheelRadius", rearWheelRadius);
    a("maxSteeringAngle", maxSteeringAngle);
    a("frontLeftWheel", frontLeftWheel);
    a("frontRightWheel", frontRightWheel);
    a("rearLeftWheel", rearLeftWheel);
    a("rearRightWheel", rearRightWheel);
    if (a.isReading() && (!(frontWheelRadius > 0.0f) || !(rearWheelRadius > 0.0f)))
        a.Fail("frontWheelRadius and rearWheelRadius must be above 0");
}

void CarWheel::Start()
{
    frontLeftWheel.Setup();
    frontRightWheel.Setup();
    rearLeftWheel.Setup();
    rearRightWheel.Setup();
    // Relies on the radii being above 0, which Fields enforces when reading.
    _inverseFrontWheelRadius = 1.0f / frontWheelRadius;
    _inverseRearWheelRadius = 1.0f / rearWheelRadius;
}

void CarWheel::FixedUpdate()
{
    CarController* car = carController.get();
    if (!car) {
        // The step that looks for the controller moves nothing; rolling starts in a later step.
        carController = GetComponent<CarController>();
        return;
    }
    const float dt = engine::Time::deltaTime();
    // At damping 10 and a step of 0.02 seconds the input moves by at most 0.2, so full lock from
    // straight takes five steps.
    _smoothedSteeringInput =
        engine::Mathf::MoveTowards(_smoothedSteeringInput, car->input.x, steeringAnimationDamping * dt);
    // Still to be divided by a radius: speed 2 and dt 0.02 give about 22.9, which is about 65.5
    // degrees for a radius of 0.35.
    const float roll = car->speed * 10.0f * dt * RADIANS_TO_DEGREES;
    const float steer = _smoothedSteeringInput * maxSteeringAngle;
    SteerFrontWheel(frontLeftWheel, roll * _inverseFrontWheelRadius, steer);
    SteerFrontWheel(frontRightWheel, roll * _inverseFrontWheelRadius, steer);
    rearLeftWheel.Roll(roll * _inverseRearWheelRadius);
    rearRightWheel.Roll(roll * _inverseRearWheelRadius);
}

void CarWheel::SteerFrontWheel(Wheel& wheel, float rollDegrees, float steerDegrees)
{
    engine::Transform* t = wheel.wheelTransform.get();
    if (!t)
        return;
    // Last step's steering is dropped before rolling and the rolled result saved before steering
    // again; otherwise the steering angle would add up step by step.
    t->localRotation = wheel._steerlessLocalRotation;
    wheel.Roll(rollDegrees);
    wheel._steerlessLocalRotation = t->localRotation;
    // In local space: no walk up the parents, and no turn at all when the wheel points straight.
    if (steerDegrees != 0.0f)
        t->localRotation =
            engine::Quaternion::AngleAxis(steerDegrees, wheel._normalizedSteeringAxis) * t->localRotation;
}
