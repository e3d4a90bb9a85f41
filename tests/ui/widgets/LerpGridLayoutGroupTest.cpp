// The grid whose children glide to their new cells: there half a second after a relayout, held
// while the game is paused, and not restarted by the layout that runs every frame.

#include "ui/widgets/LerpGridLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

// Two cells of 100 across in a 200x100 grid; the second child is taken out to move the third up.
struct GridScene
{
    UiFixture f;
    LerpGridLayoutGroup* grid = nullptr;
    engine::SceneObject* cells[3] = {};

    GridScene()
    {
        engine::SceneObject* o = engine::SceneObject::Create("Grid", &f.canvas->transform());
        f.Place(*o, {540, 1000}, {200, 200});
        grid = o->AddComponent<LerpGridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->constraint = engine::GridConstraint::FixedColumnCount;
        grid->constraintCount = 2;
        for (int i = 0; i < 3; ++i) {
            cells[i] = engine::SceneObject::Create("Cell" + std::to_string(i), &o->transform());
            engine::RectTransform::Of(*cells[i]);
        }
        f.rt.RunFor(1.0); // settled into their first cells
    }

    engine::Vector3 At(int i) const { return cells[i]->transform().localPosition; }
};

} // namespace

TEST(LerpGridLayoutGroup, AChildGlidesToItsNewCellInHalfASecond)
{
    GridScene s;
    const engine::Vector3 secondCell = s.At(1);
    const engine::Vector3 from = s.At(2);
    s.cells[1]->SetActive(false);
    s.f.rt.Step(); // the relayout
    EXPECT_EQ(s.At(2), from) << "starts where it was";
    s.f.rt.RunFor(0.1);
    const float covered = (s.At(2) - from).Magnitude() / (secondCell - from).Magnitude();
    EXPECT_GT(covered, 0.3f);
    EXPECT_LT(covered, 0.9f);
    s.f.rt.RunFor(0.4 + s.f.rt.frameTime());
    EXPECT_NEAR((s.At(2) - secondCell).Magnitude(), 0.0f, 1e-3) << "arrived after half a second";
    s.f.rt.RunFor(0.5);
    EXPECT_NEAR((s.At(2) - secondCell).Magnitude(), 0.0f, 1e-3) << "and stays";
}

TEST(LerpGridLayoutGroup, AChildHoldsStillWhileTheGameIsPaused)
{
    GridScene s;
    const engine::Vector3 from = s.At(2);
    s.f.rt.runtime().time().timeScale = 0;
    s.cells[1]->SetActive(false);
    s.f.rt.RunFor(1.0);
    EXPECT_EQ(s.At(2), from);
    s.f.rt.runtime().time().timeScale = 1;
    s.f.rt.RunFor(0.5 + s.f.rt.frameTime());
    EXPECT_NE(s.At(2), from);
    EXPECT_GE(s.grid->LerpTime, 1.0f);
}
