// The blend of two camera presets: clamped progress, linear poses, the id rounded half up, and the
// timing taken from the target preset.

#include "race/camera/CameraSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Blends two presets whose fields differ, at progress values inside, on and outside the range 0 to
// 1, then checks how progress is worked out from elapsed and fade time. Progress feeds Blend, so
// the edge cases of both have to agree.
TEST(CameraSetting, BlendClampsProgressAndRoundsTheId)
{
    const CameraSetting a{0, 2.0f, 10.0f, 60.0f, 5.0f, 1.0f, 0.1f};
    const CameraSetting b{3, 6.0f, 20.0f, 80.0f, 7.0f, 2.0f, 0.4f};
    struct Row
    {
        const char* name;
        float t;
        int id;
        float elevation, fov;
    };
    // At 0.16 the id is 3 * 0.16 = 0.48, the elevation 2 + 4 * 0.16 = 2.64 and the fov 60 + 20 *
    // 0.16 = 63.2. Progress that is not a number counts as 0.
    const Row rows[] = {
        {"below 0", -0.5f, 0, 2.0f, 60.0f},
        {"at 0", 0.0f, 0, 2.0f, 60.0f},
        {"id 0.48 rounds down", 0.16f, 0, 2.64f, 63.2f},
        {"id 1.5 rounds up", 0.5f, 2, 4.0f, 70.0f},
        {"at 1", 1.0f, 3, 6.0f, 80.0f},
        {"above 1", 4.0f, 3, 6.0f, 80.0f},
        {"not a number", std::nanf(""), 0, 2.0f, 60.0f},
    };
    for (const Row& row : rows) {
        const CameraSetting s = CameraSetting::Blend(a, b, row.t);
        EXPECT_EQ(s.id, row.id) << row.name;
        EXPECT_NEAR(s.elevation, row.elevation, 1e-4f) << row.name;
        EXPECT_NEAR(s.fov, row.fov, 1e-4f) << row.name;
        // These three do not depend on progress: even at 0, xDamp is already the target's 0.4.
        EXPECT_FLOAT_EQ(s.targetSpeed, 0.0f) << row.name;
        EXPECT_FLOAT_EQ(s.fadeTime, 0.0f) << row.name;
        EXPECT_FLOAT_EQ(s.xDamp, 0.4f) << row.name;
    }
}

TEST(CameraSetting, AFadeTimeOfZeroBlendsAtOnce)
{
    // Dividing here would give 0 / 0.
    EXPECT_FLOAT_EQ(CameraSetting::Progress(0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(CameraSetting::Progress(0.3f, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CameraSetting::Progress(0.25f, 0.5f), 0.5f);
    const CameraSetting s = CameraSetting::Blend(CameraSetting::init, CameraSetting{}, CameraSetting::Progress(0, 0));
    EXPECT_FALSE(std::isnan(s.elevation));
}

} // namespace
