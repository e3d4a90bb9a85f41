// The small components on the car models: the shadow that stays on the road, the wheels that roll
// and steer, and the shield's rings and scan line.

#include "tests/race/cars/CarRig.h"

#include "race/cars/CarWheel.h"
#include "race/cars/ShadowFollow.h"
#include "race/cars/Shield.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Places a shadow, a set of wheels and a shield in a headless scene, steps whole frames and
// compares local transforms and material values with numbers worked out by hand. Every test builds
// its own CarRig first and creates its objects after it. The helpers attach what the components
// work on: a renderer with a material, or four wheels with unequal radii. Setting the state and
// then stepping is the pattern throughout, since the components do their work during a frame.
engine::MeshRenderer* Painted(SceneObject& object)
{
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Lit", "Paint"));
    return renderer;
}

TEST(ShadowFollow, TheShadowStaysOnTheRoadAndFadesWithTheCarsHeight)
{
    CarRig road;
    CarController* car = road.AddCar(1, 50.0f);
    // The shadow is a child of the car, so its local y is measured from the car. When the car
    // rises by 3, the local y has to fall by about as much for the shadow to stay on the road.
    SceneObject* shadow = SceneObject::Create("Shadow", &car->transform());
    shadow->transform().localPosition = Vector3(0.0f, ShadowFollow::SHADOW_Y_OFFSET, 0.0f);
    engine::MeshRenderer* quad = Painted(*shadow);
    shadow->AddComponent<ShadowFollow>();

    // The frame that finds the car changes nothing, though the car is not in its Normal state.
    car->SetCarState(CarState::FlyUp);
    road.rt.Step();
    EXPECT_FLOAT_EQ(shadow->transform().localPosition.y, ShadowFollow::SHADOW_Y_OFFSET);
    EXPECT_FLOAT_EQ(quad->material()->color().a, 1.0f);

    struct Row
    {
        CarState state;
        float height;
        float y;
        float alpha;
    };
    // At height 3 the rising shadow sits at -2.97 and the falling one 0.5 higher, yet both fade by
    // 2.97 / 9, to 0.67. At height 10 the drop stops at -6.5, which gives alpha 0.28. The Normal
    // row at height 3 shows that the state decides, not the height.
    const std::vector<Row> rows = {
        {CarState::FlyUp, 3.0f, -2.97f, 1.0f - 2.97f / 9.0f},
        {CarState::FlyDown, 3.0f, -2.47f, 1.0f - 2.97f / 9.0f},
        {CarState::FlyUp, 10.0f, -6.5f, 1.0f - 6.5f / 9.0f},
        {CarState::Normal, 3.0f, ShadowFollow::SHADOW_Y_OFFSET, ShadowFollow::GROUND_ALPHA},
        {CarState::Normal, 0.0f, ShadowFollow::SHADOW_Y_OFFSET, ShadowFollow::GROUND_ALPHA},
    };
    // The rows share one car and run in order, so the Normal rows also check that the shadow
    // returns from the flight values.
    for (const Row& row : rows) {
        car->transform().SetPosition(Vector3(road.LaneX(1), row.height, 50.0f));
        car->SetCarState(row.state);
        road.rt.Step();
        EXPECT_NEAR(shadow->transform().localPosition.y, row.y, 1e-4f) << engine::EnumName(row.state) << row.height;
        EXPECT_NEAR(quad->material()->color().a, row.alpha, 1e-4f) << engine::EnumName(row.state) << row.height;
    }
}

// A wheel set of four wheels on `object`, axles along x and steering about y.
CarWheel* Wheels(SceneObject& object)
{
    auto* wheels = object.AddComponent<CarWheel>();
    wheels->frontWheelRadius = 0.5f;
    wheels->rearWheelRadius = 0.25f;
    wheels->maxSteeringAngle = 30.0f;
    for (CarWheel::Wheel* wheel :
         {&wheels->frontLeftWheel, &wheels->frontRightWheel, &wheels->rearLeftWheel, &wheels->rearRightWheel}) {
        wheel->wheelTransform = &SceneObject::Create("Wheel", &object.transform())->transform();
        // An axle of length 2 must roll the wheel by the same angle as a unit one; the expected
        // angles below contain no factor for it.
        wheel->axelAxis = Vector3(2.0f, 0.0f, 0.0f);
        wheel->steeringAxis = Vector3(0.0f, 1.0f, 0.0f);
    }
    return wheels;
}

float Turned(const CarWheel::Wheel& wheel)
{
    // The angle from the unturned pose is in degrees and has no sign, so these checks measure how
    // far a wheel turned, not which way.
    return Quaternion::Angle(wheel.wheelTransform->localRotation, Quaternion::Identity());
}

TEST(CarWheel, WheelsRollWithTheSpeedAndTheFrontOnesSteerWithTheSwing)
{
    CarRig road({.frameTime = 0.02}); // one fixed step a frame

    SceneObject* bare = SceneObject::Create("NoCar");
    CarWheel* orphan = Wheels(*bare);
    road.rt.Step(5);
    EXPECT_EQ(Turned(orphan->rearLeftWheel), 0.0f) << "no car: it keeps looking and never turns";

    CarController* car = road.AddCar(1, 0.0f, 1.0f);
    CarWheel* wheels = Wheels(car->gameObject());
    road.rt.Step(2); // the first fixed step finds the car
    // speed 1 x 10 x 0.02 s / radius 0.25, in degrees
    EXPECT_NEAR(Turned(wheels->rearLeftWheel), 0.8f * CarWheel::RADIANS_TO_DEGREES, 0.05f);
    // The front radius is twice the rear one, so the same 0.2 of travel gives 0.2 / 0.5 = 0.4
    // radians, about 22.9 degrees.
    EXPECT_NEAR(Turned(wheels->frontLeftWheel), 0.4f * CarWheel::RADIANS_TO_DEGREES, 0.05f);

    // With the speed at zero the wheels stop rolling, so whatever the front wheel turns from here
    // on is steering.
    car->speed = 0.0f;
    car->input = engine::Vector2(1.0f, 0.0f);
    const Quaternion rolled = wheels->frontRightWheel.wheelTransform->localRotation;
    // The angle grows by 6 degrees a step and reaches maxSteeringAngle after five; the sixth step
    // shows that it holds there.
    const std::vector<float> steering = {6.0f, 12.0f, 18.0f, 24.0f, 30.0f, 30.0f};
    for (float angle : steering) {
        road.rt.Step();
        EXPECT_NEAR(Quaternion::Angle(wheels->frontRightWheel.wheelTransform->localRotation, rolled), angle, 0.05f);
    }
    EXPECT_NEAR(Turned(wheels->rearRightWheel), 0.8f * CarWheel::RADIANS_TO_DEGREES, 0.05f)
        << "rear wheels do not steer";
}

TEST(Shield, TheScanLineMovesAFixedPartOfTheWayEachFrameAndStartsAgainAtTheTop)
{
    CarRig road;
    SceneObject* bubble = SceneObject::Create("Shield");
    SceneObject* body = SceneObject::Create("ShieldBody", &bubble->transform());
    Painted(*body);
    auto* shield = bubble->AddComponent<Shield>();
    shield->ShieldBody = body;
    shield->Ring1 = SceneObject::Create("Ring1", &bubble->transform());
    shield->Ring2 = SceneObject::Create("Ring2", &bubble->transform());

    road.rt.Step();
    // The line starts at 1 and covers a hundredth of the way to -2 in a frame: 1 - 0.01 x 3 =
    // 0.97.
    EXPECT_FLOAT_EQ(shield->offsetY, 0.97f);
    EXPECT_FLOAT_EQ(shield->shieldMat->GetFloat(Shield::SCAN_PROPERTY), 0.97f);
    const float ringTurn = 2.0f * 10.0f / 60.0f;
    EXPECT_NEAR(Quaternion::Angle(shield->Ring1->transform().localRotation, Quaternion::Identity()), ringTurn, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(shield->Ring2->transform().localRotation, Quaternion::Identity()), ringTurn, 0.01f);

    // -2 + 3 x 0.99^n falls below -1.5 at n = 179.
    int frames = 1;
    // The first frame left the offset at 0.97, so the loop runs until the jump back to the top
    // lifts it past 0.99. The limit of 400 ends the test if that never happens.
    while (shield->offsetY < 0.99f && frames < 400) {
        road.rt.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 179);
    EXPECT_FLOAT_EQ(shield->offsetY, Shield::SCAN_TOP);
    // In the frame of the jump the material still holds the low value while offsetY is already
    // back at the top, so the material is written before the reset.
    EXPECT_LT(shield->shieldMat->GetFloat(Shield::SCAN_PROPERTY), -1.5f);
}

} // namespace
