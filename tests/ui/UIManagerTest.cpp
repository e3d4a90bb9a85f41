// The UI root: its layers, the creation of panels (before the layers exist, for an unbound type,
// for a binding torn down since) and objects made from the assets by address.

#include "tests/ui/UiRootFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

// The layers differ in sorting order, rising from Low to Top, so a panel's layer decides what it
// covers. The pool object and the manager's own scene object are looked up by exact name.
TEST_F(UiRootTest, InitSetsUpThePoolAndTheFourLayers)
{
    struct Layer
    {
        UICanvasType type;
        const char* name;
        int sortingOrder;
    };
    for (const Layer& layer :
         {Layer{UICanvasType::Low, "UICanvas_Low", 100}, Layer{UICanvasType::Mid, "UICanvas_Mid", 400},
          Layer{UICanvasType::Height, "UICanvas_Height", 600}, Layer{UICanvasType::Top, "UICanvas_Top", 800}}) {
        SCOPED_TRACE(layer.name);
        engine::Transform* canvas = UIManager::Instance()->GetCanvasTran(layer.type);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->gameObject().name, layer.name);
        EXPECT_EQ(canvas->gameObject().GetComponent<engine::Canvas>()->sortingOrder, layer.sortingOrder);
        const auto* scaler = canvas->gameObject().GetComponent<engine::CanvasScaler>();
        EXPECT_EQ(scaler->referenceResolution.x, 1080.0f);
        EXPECT_EQ(scaler->referenceResolution.y, 1920.0f);
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    }
    ASSERT_NE(UIManager::Instance()->comPool(), nullptr);
    EXPECT_EQ(UIManager::Instance()->comPool()->name, "UIManagerPool");
    EXPECT_EQ(engine::SceneObject::Find("(Singleton)UIManager"), &UIManager::Instance()->gameObject());
}

// Uses a plain TEST with its own runtime, because the UiRootTest fixture calls Init in its SetUp
// and the layers would already exist.
TEST(UIManager, APanelAskedForBeforeInitFailsAtOnceWithAnError)
{
    engine::testing::TestRuntime rt;
    ProbeDialog<0>* probe = ProbeDialog<0>::Instance();
    UIContent::Instance()->BindDialog(ProbeType(0), UICanvasType::Mid, PROBE_LAYOUT, probe, true);

    int calls = 0;
    // Starts as a real object, so finding null afterwards proves that the callback was handed null
    // and did not merely stay away.
    engine::SceneObject* made = &UIManager::Instance()->gameObject();
    UIManager::Instance()->CreateDialog(ProbeType(0), UICanvasType::Mid, [&](engine::SceneObject* panel) {
        ++calls;
        made = panel;
    });
    // Checked before any frame is stepped: the failure has to be reported within the call itself.
    EXPECT_EQ(calls, 1) << "no silent wait";
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(rt.log().Contains("no canvas for the Mid layer to make 'PopupPanel'", engine::LogLevel::Error));

    // The same failure by way of the screen. After three frames it must have given up, neither
    // shown nor still waiting for a panel.
    probe->Show();
    rt.Step(3);
    EXPECT_FALSE(probe->IsVisble());
    EXPECT_FALSE(probe->IsPreloading());
    EXPECT_FALSE(probe->HasPanel());
}

// BackDialog has no binding in this test, so the layout path cannot be found. The callback still
// runs once, so a caller waiting for its panel gets an answer.
TEST_F(UiRootTest, APanelOfAnUnboundTypeIsAnErrorAndANullPanel)
{
    int calls = 0;
    engine::SceneObject* made = &UIManager::Instance()->gameObject();
    UIManager::Instance()->CreateDialog(UIDialogType::BackDialog, UICanvasType::Low, [&](engine::SceneObject* panel) {
        ++calls;
        made = panel;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(Logged("UIContent未绑定BackDialog面板路径"));
}

TEST_F(UiRootTest, APanelFromATornDownBindingIsDroppedAndItsCallbackNeverRuns)
{
    Bind<0>();
    const std::uint64_t before = UIManager::Instance()->generation();
    int calls = 0;
    // The request is still pending when Destroy follows, as no frame has been stepped in between.
    UIManager::Instance()->CreateDialog(ProbeType(0), UICanvasType::Low, [&](engine::SceneObject*) { ++calls; });
    UIManager::Instance()->Destroy();
    EXPECT_EQ(UIManager::Instance()->generation(), before + 1);
    // Binds the same type again before the old request can finish. Looking the type up would now
    // succeed, so only the generation, raised by one in Destroy, tells the stale request from a
    // current one.
    Bind<0>();
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UIManager::Instance()->GetCanvasTran(UICanvasType::Low)->childCount(), 0);
    // Dropping a stale panel is normal and logs no error.
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(UiRootTest, ObjectsFromTheAssetsAreMadeByAddressOnly)
{
    engine::Transform* canvas = UIManager::Instance()->GetCanvasTran(UICanvasType::Top);
    engine::SceneObject* made = UIManager::Instance()->CreateGoFromResources(PROBE_LAYOUT, canvas);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), canvas);

    // A path to the same file is no address.
    EXPECT_EQ(UIManager::Instance()->CreateGoFromResources("../assets/Layouts/PopupPanel"), nullptr);
    EXPECT_TRUE(Logged("'../assets/Layouts/PopupPanel': unknown address"));
    // Only the first object hangs here, so the refused request left nothing behind on the layer.
    EXPECT_EQ(canvas->childCount(), 1);
}

TEST(UIManager, AnAddressWhoseFileLiesOutsideTheAssetsIsRefused)
{
    // Needs its own assets folder, whose catalog holds an entry leading out of it, so the
    // fixture's default runtime will not do.
    engine::testing::TestRuntime rt({.assetsDir = NITRO_SOURCE_DIR "/tests/data/assets"});
    UIManager::Instance()->Init({});
    EXPECT_EQ(UIManager::Instance()->CreateGoFromResources("Escape/Parent"), nullptr);
    // The message names the catalog path, which shows that the address was found and its file
    // refused, unlike the unknown address in the test before.
    EXPECT_TRUE(rt.log().Contains("catalog path \"../outside.json\": '..' is not allowed", engine::LogLevel::Error));
}

} // namespace
