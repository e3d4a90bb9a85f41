/*
 * Checks the camera's conversions between world, viewport and screen space, its matrices, the
 * lookup of the main camera, drawing order and layer culling. The fixture owns the runtime and
 * fixes the screen at 1600 by 800, and the expected numbers rest on that aspect of 2. Most
 * conversions are tested as round trips or against points built from the camera's own axes, so the
 * expected values do not repeat the projection code. Unusable settings must still give finite
 * results, with a single warning.
 */
#include "engine/render/Camera.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// An absolute tolerance for small values. Checks on larger distances or pixels use a looser one,
// because float error grows with size.
constexpr float TOL = 1e-4f;

bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class CameraTest : public ::testing::Test
{
protected:
    CameraTest()
    {
        // The runtime member is already constructed when this body runs. A test that changes the
        // size affects only itself, since each test gets a new fixture.
        rt.runtime().screen().width = 1600;
        rt.runtime().screen().height = 800;
    }

    Camera* MakeCamera(Vector3 position, Vector3 euler = {}, const char* name = "Cam")
    {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }

    engine::testing::TestRuntime rt;
};

// fov 90 makes tan(fov/2) = 1: at distance d the view spans ±d vertically and ±2d sideways (aspect 2).
TEST_F(CameraTest, WorldToViewportPutsPointsOnTheRightSide)
{
    struct Row
    {
        const char* name;
        Vector3 eulerDeg;
        Vector3 local; // in the camera's right/up/forward frame
        // x and y run from 0 at the bottom left to 1 at the top right; z is the distance along the
        // forward axis.
        Vector3 expected;
    };
    // At depth 10 the view reaches 20 to each side and 10 up and down. A point 5 to the right is
    // 5/20 of the way from centre to edge, so x = 0.5 + 0.25 / 2 = 0.625; one 5 up is 5/10 of the
    // way, so y = 0.75.
    const Row rows[] = {
        {"ahead", {}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"right", {}, {5, 0, 10}, {0.625f, 0.5f, 10}},
        {"left", {}, {-5, 0, 10}, {0.375f, 0.5f, 10}},
        {"up", {}, {0, 5, 10}, {0.5f, 0.75f, 10}},
        {"down", {}, {0, -5, 10}, {0.5f, 0.25f, 10}},
        {"top right corner", {}, {20, 10, 10}, {1, 1, 10}},
        {"turned right, ahead", {0, 90, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"turned right, its right", {0, 90, 0}, {5, 0, 10}, {0.625f, 0.5f, 10}},
        {"pitched down, its up", {30, 0, 0}, {0, 5, 10}, {0.5f, 0.75f, 10}},
        {"rolled, its up", {0, 0, 45}, {0, 5, 10}, {0.5f, 0.75f, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The camera stands away from the origin so that an error in its translation would show.
        Camera* cam = MakeCamera({3, 2, -7}, row.eulerDeg);
        cam->fieldOfView = 90.0f;
        Transform& t = cam->transform();
        // The point is built from the camera's own axes, so turning the camera must not change
        // where it appears.
        Vector3 world = t.position() + t.right() * row.local.x + t.up() * row.local.y + t.forward() * row.local.z;
        Vector3 v = cam->WorldToViewportPoint(world);
        EXPECT_NEAR(v.x, row.expected.x, TOL);
        EXPECT_NEAR(v.y, row.expected.y, TOL);
        EXPECT_NEAR(v.z, row.expected.z, TOL);
    }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth)
{
    Camera* cam = MakeCamera({0, 0, 0});
    Vector3 v = cam->WorldToViewportPoint({1, 1, -4});
    EXPECT_NEAR(v.z, -4.0f, TOL);
    EXPECT_TRUE(Finite(v));
    // A point in the camera's own plane has no projection but stays finite.
    EXPECT_TRUE(Finite(cam->WorldToViewportPoint({1, 0, 0})));
}

TEST_F(CameraTest, ViewportToWorldInvertsWorldToViewport)
{
    Camera* cam = MakeCamera({4, 9.8f, -10.6f}, {20, -15, 5});
    cam->fieldOfView = 67.0f;
    // The last point lies outside the 0 to 1 range: the conversions must not clamp, or it would
    // not come back.
    const Vector3 viewportPoints[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 250}, {0.2f, 0.9f, 35}, {1.4f, -0.3f, 3}};
    for (Vector3 vp : viewportPoints) {
        Vector3 world = cam->ViewportToWorldPoint(vp);
        Vector3 back = cam->WorldToViewportPoint(world);
        EXPECT_NEAR(back.x, vp.x, TOL);
        EXPECT_NEAR(back.y, vp.y, TOL);
        EXPECT_NEAR(back.z, vp.z, 1e-3f);
    }
    // The centre of the view lies on the forward axis.
    Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
    Vector3 expected = cam->transform().position() + cam->transform().forward() * 10.0f;
    EXPECT_NEAR(Vector3::Distance(centre, expected), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ScreenPointsAreViewportPointsInPixels)
{
    Camera* cam = MakeCamera({0, 0, 0});
    Vector3 world = cam->ViewportToWorldPoint({0.25f, 0.75f, 12});
    // 0.25 * 1600 = 400 and 0.75 * 800 = 600, so y counts up from the bottom edge. Depth passes
    // through unchanged.
    Vector3 s = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(s.x, 400.0f, 1e-2f);
    EXPECT_NEAR(s.y, 600.0f, 1e-2f);
    EXPECT_NEAR(s.z, 12.0f, TOL);
    EXPECT_NEAR(Vector3::Distance(cam->ScreenToWorldPoint(s), world), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ProjectionMapsClipPlanesToDepthRange)
{
    Camera* cam = MakeCamera({0, 0, 0});
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200.0f;
    // The view matrix stands on the right because it is applied to the point first.
    Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    // Depth is in the -1 to 1 range only after the division by w.
    auto ndcZ = [&](float distance) {
        Vector4 c = vp * Vector4({0, 0, distance}, 1.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(0.5f), -1.0f, TOL);
    EXPECT_NEAR(ndcZ(200.0f), 1.0f, 1e-3f);
    // The two view matrices undo each other.
    Vector3 p{3, -2, 8};
    Vector3 round = cam->cameraToWorldMatrix().MultiplyPoint3x4(cam->worldToCameraMatrix().MultiplyPoint3x4(p));
    EXPECT_NEAR(Vector3::Distance(round, p), 0.0f, TOL);
}

TEST_F(CameraTest, MainIsFirstEnabledTaggedCamera)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({}, {}, "Untagged");
    Camera* disabled = MakeCamera({}, {}, "Disabled");
    // This camera is tagged and created before "First", so only its disabled state keeps it from
    // being chosen.
    disabled->gameObject().tag = Camera::MAIN_CAMERA_TAG;
    disabled->SetEnabled(false);
    Camera* first = MakeCamera({}, {}, "First");
    first->gameObject().tag = Camera::MAIN_CAMERA_TAG;
    Camera* second = MakeCamera({}, {}, "Second");
    second->gameObject().tag = Camera::MAIN_CAMERA_TAG;
    EXPECT_EQ(Camera::main(), first);
    (void)untagged;

    // The component itself stays enabled; an inactive object is enough to rule its camera out.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    disabled->SetEnabled(true); // created before second
    EXPECT_EQ(Camera::main(), disabled);
    Destroy(&disabled->gameObject());
    EXPECT_EQ(Camera::main(), second); // marked for destroy counts as gone
    // Lets the pending destruction run, after which the answer must be the same.
    rt.Step();
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, AllCamerasInDepthOrder)
{
    Camera* a = MakeCamera({}, {}, "A");
    Camera* b = MakeCamera({}, {}, "B");
    Camera* c = MakeCamera({}, {}, "C");
    a->depth = 1;
    b->depth = -1;
    c->depth = 1;
    // Lower depth comes first. A and C tie at 1 and keep the order in which they were created.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, CullingMaskDecidesWhichRenderersAreDrawn)
{
    Camera* cam = MakeCamera({});
    cam->cullingMask = (1u << 0) | (1u << 8);
    SceneObject* o = SceneObject::Create("Box");
    auto* r = o->AddComponent<MeshRenderer>();
    struct Row
    {
        int layer;
        bool visible;
    };
    // Layers 0 and 8 are in the mask, 5 and 31 are not. -1 and 32 are no layers at all and must be
    // hidden: shifting a 32-bit value by them is undefined, and a shift that wrapped 32 round to 0
    // would hit a bit that is set.
    for (Row row : {Row{0, true}, Row{8, true}, Row{5, false}, Row{31, false}, Row{-1, false}, Row{32, false}}) {
        SCOPED_TRACE(row.layer);
        o->layer = row.layer;
        EXPECT_EQ(r->IsVisibleTo(*cam), row.visible);
    }
    o->layer = 8;
    // Layer 8 passes the mask, so the disabled renderer is the only reason left for the false
    // result.
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsVisibleTo(*cam));
}

TEST_F(CameraTest, UnusableInputGivesFiniteResultsAndOneLogLine)
{
    struct Row
    {
        const char* name;
        float fov, nearClip, farClip;
        int width, height;
        const char* logged;
    };
    // Each row spoils one setting and leaves the others usable, so the warning can be matched to
    // its cause.
    const Row rows[] = {
        {"nan fov", NAN, 0.3f, 1000, 1600, 800, "field of view"},
        {"huge fov", 500, 0.3f, 1000, 1600, 800, "field of view"},
        {"zero near", 60, 0, 1000, 1600, 800, "near clip"},
        {"far before near", 60, 10, 5, 1600, 800, "far clip"},
        {"zero-size screen", 60, 0.3f, 1000, 0, 0, "no area"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one runtime, so earlier warnings must be cleared for the count below to
        // cover this row alone.
        rt.log().ClearCaptured();
        rt.runtime().screen().width = row.width;
        rt.runtime().screen().height = row.height;
        Camera* cam = MakeCamera({0, 0, 0});
        cam->fieldOfView = row.fov;
        cam->nearClipPlane = row.nearClip;
        cam->farClipPlane = row.farClip;
        // Three rounds of four conversions meet the bad setting twelve times, yet only one warning
        // may be logged, so a bad camera does not flood the log every frame.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Finite(cam->WorldToViewportPoint({1, 2, 20})));
            EXPECT_TRUE(Finite(cam->ViewportToWorldPoint({0.3f, 0.6f, 20})));
            EXPECT_TRUE(Finite(cam->WorldToScreenPoint({1, 2, 20})));
            EXPECT_TRUE(Finite(cam->ScreenToWorldPoint({10, 10, 20})));
        }
        EXPECT_EQ(rt.log().Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(rt.log().Contains(row.logged, LogLevel::Warning));
        // Finite is not enough: whatever replaces the bad setting, a point straight ahead must
        // still land in the centre of the view.
        Vector3 ahead = cam->WorldToViewportPoint({0, 0, 20});
        EXPECT_NEAR(ahead.x, 0.5f, TOL);
        EXPECT_NEAR(ahead.y, 0.5f, TOL);
    }
}

} // namespace
