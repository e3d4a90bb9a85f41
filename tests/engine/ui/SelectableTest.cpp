// Selectables: the tint of each state faded over unscaled time, canvas groups refusing input, a
// button of several graphics tinting them together, and a toggle group keeping one toggle on.

#include "UiFixture.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MultiImageButton.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector2;

// Both where the buttons are placed and where they are touched. The template further down writes
// the same numbers in its JSON, so the two must change together.
constexpr Vector2 AT{540, 500};

TEST(Selectable, TheTintFadesToThePressedColourWhilePaused)
{
    UiFixture f;
    engine::Button* button = f.MakeButton("Play", AT);
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    button->colors.fadeDuration = 0.1f;
    auto* graphic = button->gameObject().GetComponent<engine::Image>();
    f.rt.runtime().time().timeScale = 0;
    f.Show();
    // Held for 20 frames: three frames in, the fade is half done; after the fade, the pressed colour.
    const int frames = f.rt.TouchPath(std::vector<Vector2>(20, AT));
    f.rt.Step(3);
    EXPECT_EQ(button->currentState(), engine::Selectable::SelectionState::Pressed);
    // Half way from white at 1 to the pressed 0.5 is 0.75.
    EXPECT_NEAR(graphic->tintColor.r, 0.75f, 0.01f);
    f.rt.Step(10);
    EXPECT_EQ(graphic->tintColor, button->colors.pressedColor);
    // 13 frames of the touch have run already (3 + 10). The rest bring the release, and the 0.2
    // seconds after it are twice the fade back to white.
    f.rt.Step(frames - 13);
    f.rt.RunFor(0.2);
    EXPECT_EQ(graphic->tintColor, Color::White());
    EXPECT_EQ(f.clicks["Play"], 1);
}

TEST(Selectable, AGroupThatIsNotInteractableDisablesTheButtonsBelowIt)
{
    UiFixture f;
    engine::SceneObject* panel = f.Box("Panel", {540, 960}, {1080, 1920});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Made as a child of the panel, since the group governs what lies below its own object.
    engine::Button* button = f.MakeButton("Buy", AT, {200, 100}, panel);
    // With no fade the tint changes at once and can be compared exactly after a single tap.
    button->colors.fadeDuration = 0;
    group->interactable = false;
    f.Show();
    f.Tap(AT);
    EXPECT_EQ(f.clicks["Buy"], 0);
    EXPECT_EQ(button->gameObject().GetComponent<engine::Image>()->tintColor, button->colors.disabledColor);
    // Switched back while running: the same button must take the next tap without being made
    // again.
    group->interactable = true;
    f.Tap(AT);
    EXPECT_EQ(f.clicks["Buy"], 1);
}

TEST(Selectable, AMultiImageButtonFromATemplateTintsAllItsGraphics)
{
    UiFixture f;
    const engine::ObjectTemplate layout = engine::ReadRecord<engine::ObjectTemplate>(engine::ParseJson(R"({
        "name": "Shop",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [300, 120],
             "anchoredPosition": [540, 500]},
            {"type": "Image"},
            {"type": "MultiImageButton", "m_graphics": ["@.:Image", "@Icon:Image", "@Label:Image"],
             "colors": {"pressedColor": "#808080", "fadeDuration": 0}}
        ],
        "children": [
            {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}
        ]})",
                                                                                                       "Shop.json"),
                                                                                     "Shop.json");
    // The button's list names images on its children as well as its own, so those links can be
    // made only when the children exist.
    engine::SceneObject* shop = layout.Instantiate(&f.canvas->transform());
    auto* button = shop->GetComponent<engine::MultiImageButton>();
    // A short list would let the loop at the end pass while leaving graphics unchecked.
    ASSERT_EQ(button->m_graphics.size(), 3u);
    f.Show();
    f.rt.TouchPath(std::vector<Vector2>(5, AT));
    // Two frames into a touch of five, so the button is still held when the tints are read.
    f.rt.Step(2);
    for (const auto& graphic : button->m_graphics)
        EXPECT_EQ(graphic->tintColor, button->colors.pressedColor) << graphic->gameObject().name;
}

TEST(ToggleGroup, KeepsOneToggleOn)
{
    UiFixture f;
    auto* group = f.canvas->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres at x = 200, 500 and 800, each 200 wide, which leaves gaps of 100 so that a tap
        // can hit only one toggle.
        engine::SceneObject* o = f.Box("T" + std::to_string(i), {200.0f + 300.0f * float(i), 500}, {200, 100});
        auto* check = f.Box("Check", {100, 50}, {50, 50}, o)->GetComponent<engine::Image>();
        // The check mark lies on top of its toggle and would otherwise catch the tap meant for it.
        check->raycastTarget = false;
        auto* t = o->AddComponent<engine::Toggle>();
        t->graphic = check;
        t->SetGroup(group);
        // Subscribed before the scene is shown, so the group's own choice of the first toggle is
        // recorded too. The index is captured by value because the loop variable moves on, while
        // the list is shared by reference.
        t->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    f.Show();
    // None was on: the group turned the first on.
    ASSERT_TRUE(toggles[0]->isOn());
    auto tap = [&](int i) { f.Tap({200.0f + 300.0f * float(i), 500}); };
    tap(2);
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn());
    // The check mark follows the state by being enabled or disabled.
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    // The one that is on cannot be switched off, until the group allows it.
    tap(2);
    // The refused tap must also be silent: an extra entry for it would break the comparison of
    // changes at the end.
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    tap(2);
    EXPECT_FALSE(group->AnyTogglesOn());
    // The toggle going off is told before the one coming on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+", "2-"}));
}

} // namespace
