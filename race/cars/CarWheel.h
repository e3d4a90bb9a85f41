#pragma once
// Turns a car model's wheels: they roll with the car's speed, and the front ones steer with the yaw
// swing of a lane change, about the steering axis in the space of the wheel's parent (the car's body).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <limits>

class CarController;

class CarWheel : public engine::Component
{
public:
    static constexpr float RADIANS_TO_DEGREES = 57.29578f;

    struct Wheel
    {
        engine::Ref<engine::Transform> wheelTransform;
        engine::Vector3 axelAxis = engine::Vector3::Right();
        engine::Vector3 steeringAxis = engine::Vector3::Up();

        // Takes the unit axes and the wheel's present rotation as its rotation without steering.
        void Setup();
        // Rolls the wheel about its axle in its own space.
        void Roll(float degrees);
        void Fields(engine::Archive& a);

        engine::Vector3 _normalizedAxelAxis;
        engine::Vector3 _normalizedSteeringAxis;
        engine::Quaternion _steerlessLocalRotation;
        // The last turn rolled: at a steady speed every step rolls the same angle.
        float _rollDegrees = std::numeric_limits<float>::quiet_NaN(); // none yet
        engine::Quaternion _roll;
    };

    engine::Ref<CarController> carController;
    float steeringAnimationDamping = 10.0f; // per second
    float frontWheelRadius = 0.35f;
    float rearWheelRadius = 0.35f;
    float maxSteeringAngle = 30.0f; // degrees at input +-1
    Wheel frontLeftWheel;
    Wheel frontRightWheel;
    Wheel rearLeftWheel;
    Wheel rearRightWheel;

    void Fields(engine::Archive& a) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void SteerFrontWheel(Wheel& wheel, float rollDegrees, float steerDegrees);

    float _inverseFrontWheelRadius = 0.0f;
    float _inverseRearWheelRadius = 0.0f;
    float _smoothedSteeringInput = 0.0f;
};
