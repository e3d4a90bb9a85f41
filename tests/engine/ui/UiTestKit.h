/*
 * Sets up a root canvas and rects for layout tests and compares the results within a tolerance. A
 * test makes the canvas first, hangs rects below it or below each other, and then reads a rect's
 * world corners back as a position and a size. The helpers keep no state of their own: the objects
 * they create belong to the scene of the running test runtime.
 */
#pragma once
// Small pieces shared by the UI tests: a canvas on a test screen, rect objects, and boxes read from
// world corners.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace uitest {

// An axis-aligned box in screen pixels (or canvas units), lower-left corner and size.
struct Box
{
    float x, y, width, height;
};

// A negative `match` leaves the scaler out. Otherwise the canvas scales from a 1080x1920
// reference: a 540x960 screen is half of it both ways, so the scale is 0.5 whatever the match.
inline engine::Canvas* MakeCanvas(engine::testing::TestRuntime& rt, int width, int height, float match = -1.0f)
{
    rt.runtime().screen().SetResolution(width, height, true);
    engine::SceneObject* o = engine::SceneObject::Create("Canvas");
    if (match >= 0.0f) {
        auto* scaler = o->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080.0f, 1920.0f};
        scaler->matchWidthOrHeight = match;
    }
    return o->AddComponent<engine::Canvas>();
}

// The parent can be any component, since only its object's transform is used. The anchored
// position is left at its default for the caller to set.
inline engine::RectTransform& MakeRect(const std::string& name, engine::Component& parent,
                                       engine::Vector2 sizeDelta = {100.0f, 100.0f})
{
    engine::SceneObject* o = engine::SceneObject::Create(name, &parent.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(*o);
    rect.sizeDelta = sizeDelta;
    return rect;
}

// Corners 0 and 2 are opposite, lower-left and upper-right: (45, 105) and (495, 855) give a
// 450x750 box. This holds for unrotated rects only.
inline Box BoxOf(const engine::RectTransform& rect)
{
    engine::Vector2 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// The four checks don't stop at the first failure, so one run shows all the wrong sides, labelled
// by `what`.
inline void ExpectBox(const Box& actual, const Box& expected, const std::string& what, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what << " height";
}

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const std::string& what,
                       float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
}

} // namespace uitest
