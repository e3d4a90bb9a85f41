// The car operations the race does not start itself: the fly-off with its ballistic fall, the
// delayed hand-back to the spawner, and the camera's shake timer.

#include "tests/race/cars/CarProbe.h"
#include "tests/race/cars/CarRig.h"

#include "race/camera/CameraController.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs operations that have to be started by hand, each on its own rig: a fly-off routine, a
// delayed despawn and a camera shake. Each case starts its operation, advances the clock and
// checks the state around the moment it should end. The scoped trace adds the case name to a
// failure, since the checks inside the lambdas do not carry it.
TEST(CarFlyOff, FlyOffHandBackAndShakeTimer)
{
    struct Case
    {
        const char* name;
        std::function<void(CarRig&)> run;
    };
    const Case cases[] = {
        {"the fly-off rises at the take-off speed and falls ballistically",
         [](CarRig& road) {
             auto* car = road.AddCar<ProbeCar>(1, 0.0f, 10.0f);
             car->flyTurnTime = 0.1f;
             car->flyUpTime = 0.5f;
             // Longer than the real fall, so that the landing time shows whether gravity or this
             // value ends the descent.
             car->flyDownTime = 2.0f;
             road.rt.Step();
             std::vector<CarState> states;
             car->onCarStateChanged.Subscribe([&](CarState, CarState now) { states.push_back(now); });
             float peak = 0.0f, landedAt = -1.0f;
             car->onLanded.Subscribe([&] { landedAt = engine::Time::time(); });
             const float start = engine::Time::time();
             car->StartRoutine(car->DoFly(30.0f), "DoFly");
             EXPECT_GT(car->_vincibleTimer, 900.0f) << "not to be hurt in the air";
             // landedAt stays at -1 until the landing event. The cap of 4 s turns a car that never
             // lands into a failed check instead of an endless loop.
             while (landedAt < 0.0f && engine::Time::time() - start < 4.0f) {
                 road.rt.Step();
                 peak = std::max(peak, car->transform().position().y);
             }
             // Tilt to 0.1 * sin 30 * 10 = 0.5, rise by 0.5 * sin 30 * 10 to 3, then 3 - 4.9 t^2.
             EXPECT_NEAR(peak, 3.0f, 0.1f);
             // The fall ends where 4.9 t^2 = 3, so t is about 0.78 s.
             EXPECT_NEAR(landedAt - start, 0.1f + 0.5f + 0.78f, 0.05f) << "a straight descent would take 2 s";
             EXPECT_EQ(states, (std::vector<CarState>{CarState::FlyUp, CarState::FlyDown, CarState::Normal}));
             EXPECT_NEAR(car->_nextFlyTime, landedAt + road.tuning().flyLandedTime, 1e-4f);
             // This is the planned time, 2.5 s, which counts the full flyDownTime and not the
             // shorter fall just measured.
             EXPECT_NEAR(car->flyTime(), 0.1f + 0.5f + 2.0f - 0.1f, 1e-5f);
         }},
        {"Despawn hands the car back after the delay",
         [](CarRig& road) {
             auto* car = road.AddCar<ProbeCar>(1, 100.0f);
             car->EnableController();
             road.rt.Step();
             car->Despawn();
             // Looks 0.1 s before and 0.1 s after the delay, so a hand-back that is early or late
             // fails.
             road.rt.RunFor(CarController::DESPAWN_DELAY - 0.1);
             EXPECT_TRUE(car->gameObject().activeSelf());
             road.rt.RunFor(0.2);
             EXPECT_FALSE(car->gameObject().activeSelf());
             EXPECT_TRUE(road.registry->IsLaneAvailableOnPos(1, 100.0f));
         }},
        {"the camera's shake timer runs down and moves nothing",
         [](CarRig& road) {
             auto* camera = engine::SceneObject::Create("Camera")->AddComponent<CameraController>();
             road.rt.Step();
             const engine::Vector3 before = camera->transform().position();
             camera->ShakeCamera();
             road.rt.Step();
             EXPECT_TRUE(camera->isShaking());
             road.rt.RunFor(0.3); // 0.1 s of timer at 0.3 of the frame time lasts a third of a second
             EXPECT_TRUE(camera->isShaking());
             // Together with the runs before it this makes just over 0.4 s, past the third of a
             // second the timer lasts.
             road.rt.RunFor(0.1);
             EXPECT_FALSE(camera->isShaking());
             EXPECT_EQ(camera->transform().position(), before);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig road;
        c.run(road);
    }
}

} // namespace
