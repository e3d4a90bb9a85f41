/*
 * Checks what the UI driver does on a 1080x1920 canvas: it refuses a click with a reason,
 * describes the drawn elements as text and as a hash, and plays a drag over a given time. The
 * fixture owns the runtime, the driver and one canvas, and the tests put boxes on that canvas by
 * their offset from its centre. A component that listens to the input system records where touches
 * start and end, so the string returned by the driver can be held against the touches that
 * arrived. An empty string means the gesture was carried out.
 */
#include "engine/backend/headless/UiDriver.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

// Notes where fingers touch down, as the event system would see them.
class TouchLog : public Component
{
public:
    // Screen pixels with y growing upwards from the bottom-left corner, in order of arrival.
    std::vector<Vector2> downs, ups;

protected:
    // Adds a position only in the frames where a touch reports Began or Ended, so a finger held or
    // moved in between leaves no further entries.
    void Update() override
    {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.phase == TouchPhase::Began)
                downs.push_back(t.position);
            if (t.phase == TouchPhase::Ended)
                ups.push_back(t.position);
        }
    }
};

struct Screen1080 : ::testing::Test
{
    // Must stay above `ui`: members are built in declaration order and the driver takes this
    // runtime in its constructor.
    TestRuntime rt;
    UiDriver ui{rt};
    SceneObject* canvas = nullptr;

    Screen1080()
    {
        // The canvas gets no scaler, so one canvas unit is one pixel and the expected positions
        // below can be worked out by adding to the centre (540, 960).
        rt.runtime().screen().width = 1080;
        rt.runtime().screen().height = 1920;
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // `position` is the offset of the box's centre from its parent's centre; without a parent the
    // box goes straight onto the canvas. Boxes made later under the same parent are drawn over
    // earlier ones.
    Image* Box(const char* name, Vector2 position, Vector2 size, Transform* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, parent ? parent : &canvas->transform());
        // Hides the fixture's runtime of the same name for the rest of this function.
        RectTransform& rt = RectTransform::Of(*o);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(position);
        return o->AddComponent<Image>();
    }
};

} // namespace

TEST_F(Screen1080, ClickRefusesWhatAPlayerCouldNotTapAndTapsTheCentreOtherwise)
{
    auto* log = SceneObject::Create("Log")->AddComponent<TouchLog>();
    int clicks = 0;
    auto play =
        Box("Play", {0, 0}, {200, 100})->gameObject().AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Box("Hidden", {0, 300}, {200, 100})->gameObject().SetActive(false);
    // Both boxes share a centre and the later one is drawn on top, so the point a tap would use
    // belongs to Over.
    Box("Under", {0, -300}, {200, 100});
    Box("Over", {0, -300}, {400, 200});
    Image* faded = Box("Faded", {300, 600}, {100, 100});
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    Image* locked = Box("Locked", {-300, 600}, {100, 100});
    locked->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Image* off = Box("Off", {-300, -600}, {100, 100});
    off->gameObject().AddComponent<Button>()->interactable = false;
    Image* silent = Box("Silent", {0, 700}, {100, 100});
    silent->raycastTarget = false;
    // The child sits exactly on Parent's centre and takes the touch there, which must still count
    // as a click on Parent, unlike the unrelated box over Under.
    Box("Child", {0, 0}, {50, 50}, &Box("Parent", {300, -600}, {100, 100})->transform());

    struct Case
    {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Canvas/Nowhere", "no element 'Canvas/Nowhere'"},
        {"Canvas/Hidden", "'Canvas/Hidden' is hidden (inactive)"},
        {"Canvas/Faded", "'Canvas/Faded' is hidden (not on an enabled canvas, or faded out)"},
        {"Canvas/Locked", "'Canvas/Locked' is not interactable"},
        {"Canvas/Off", "'Canvas/Off' is not interactable"},
        {"Canvas/Under", "'Canvas/Under' is covered at its centre by 'Canvas/Over'"},
        {"Canvas/Silent", "nothing at the centre of 'Canvas/Silent' takes a tap"},
        {"Canvas/Parent", ""}, // its child at the centre is part of it
        {"Canvas/Play", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ui.Click(c.path), c.reason);
    }
    // Seven of the nine cases are refused and must send no touch at all; only Parent and Play add
    // an entry, in table order.
    ASSERT_EQ(log->downs.size(), 2u);
    EXPECT_EQ(log->downs[0], Vector2(840, 360)); // Parent: (300, -600) from the centre of 1080x1920
    EXPECT_EQ(log->downs[1], Vector2(540, 960));
    EXPECT_EQ(clicks, 1); // through the event system, as a player's tap
    // The test never steps the runtime itself, so Click has to play its whole tap before it
    // returns.
    EXPECT_FALSE(rt.InputPending());
}

TEST_F(Screen1080, DumpListsWhatIsDrawnInOrderAndItsHashFollowsChanges)
{
    Image* back = Box("Back", {0, 0}, {1080, 1920});
    back->color = Color(0, 0, 0, 0.5f);
    Image* button = Box("Button", {0, -100}, {300, 120});
    button->color = Color(0, 1, 0);
    auto* label = SceneObject::Create("Label", &button->transform())->AddComponent<Text>();
    label->text = "Play\n开始";
    // The dump describes a drawn frame, so the new boxes need one step first.
    rt.Step();
    // Rects read left, bottom, right, top. Button is centred at (540, 860) with size 300x120,
    // giving 390 to 690 and 800 to 920. Label keeps the default 100x100 size, and its line break
    // is written as \n so that an element stays on one line.
    EXPECT_EQ(ui.Dump(), "Canvas/Back Image [0 0 1080 1920] #00000080\n"
                         "Canvas/Button Image [390 800 690 920] #00FF00FF\n"
                         "Canvas/Button/Label Text [490 810 590 910] #FFFFFFFF \"Play\\n开始\"\n");
    // Asked for the button, the driver answers with the text of the label below it.
    EXPECT_EQ(ui.TextOf("Canvas/Button"), "Play\n开始");
    EXPECT_EQ(ui.TextOf("Canvas/Back"), "");
    // A plain image counts as completely filled, while -1 marks an element that has no image to
    // fill.
    EXPECT_FLOAT_EQ(ui.FillOf("Canvas/Button"), 1.0f);
    EXPECT_FLOAT_EQ(ui.FillOf("Canvas/Button/Label"), -1.0f);
    // A step without changes must keep the hash, and a change of alpha alone, from 0.5 to 0.25,
    // must alter it.
    const std::uint64_t before = ui.Hash();
    rt.Step();
    EXPECT_EQ(ui.Hash(), before);
    back->color.a = 0.25f;
    rt.Step();
    EXPECT_NE(ui.Hash(), before);
}

TEST_F(Screen1080, DragPressesAtTheCentreAndMovesOverTheGivenTime)
{
    Box("Card", {0, 0}, {200, 200});
    auto* log = SceneObject::Create("Log")->AddComponent<TouchLog>();
    const std::uint64_t start = rt.runtime().time().frameCount;
    // The offset is relative to the press point: pressed at x 540 and moved by -300, the finger
    // lifts at x 240.
    EXPECT_EQ(ui.Drag("Canvas/Card", {-300, 0}, 0.5), "");
    EXPECT_FALSE(rt.InputPending());
    // Half a second has to be spread over at least 30 frames, so the drag cannot jump to its end
    // in one step.
    EXPECT_GE(rt.runtime().time().frameCount - start, 30u);
    ASSERT_EQ(log->downs.size(), 1u);
    ASSERT_EQ(log->ups.size(), 1u);
    EXPECT_EQ(log->downs[0], Vector2(540, 960));
    EXPECT_EQ(log->ups[0], Vector2(240, 960));
    EXPECT_EQ(ui.Drag("Canvas/Nowhere", {1, 0}, 0.1), "no element 'Canvas/Nowhere'");
}
