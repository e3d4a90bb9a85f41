/*
 * Draws the overlay anew on each call from the panel that TutorialPlayDialog keeps; no state is
 * held here. Draw picks the visible parts, and each helper places its own window with At before
 * opening it. Input goes the other way, as calls to the dialog's OnClickCatcher and
 * OnPressContinueBtn. The code needs an open ImGui frame.
 */
#include "app/TutorialScreen.h"

#include "tutorial/TutorialPlayDialog.h"

#include <imgui.h>

namespace {

constexpr ImGuiWindowFlags BOX = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;

// Places the next window at a fraction of the screen, its pivot at the same fraction of itself.
void At(float x, float y, float width = 0.0f)
{
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    // Using the fraction as pivot too keeps a box inside the screen at its edges. At y 0.97 on a
    // height of 960 the anchor is 931.2; a box 100 high spans 834.2 to 934.2.
    ImGui::SetNextWindowPos(ImVec2(size.x * x, size.y * y), ImGuiCond_Always, ImVec2(x, y));
    // Equal minimum and maximum fix the width, which wrapped text needs in an auto-sized window,
    // while the height follows the text up to the screen's. Without a width the box fits its
    // content.
    if (width > 0.0f)
        ImGui::SetNextWindowSizeConstraints(ImVec2(size.x * width, 0.0f), ImVec2(size.x * width, size.y));
}

bool SpacePressed()
{
    // The false turns key repeat off, so holding a key down does not skip through several lines.
    return ImGui::IsKeyPressed(ImGuiKey_Space, false) || ImGui::IsKeyPressed(ImGuiKey_Enter, false);
}

void DrawDialogue(TutorialPlayDialog& tutorial, const TutorialPanel& panel)
{
    At(0.5f, 0.97f, 0.92f);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("##tutorial-dialogue", nullptr, BOX)) {
        ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "%s", panel.name.c_str());
        ImGui::TextWrapped("%s", panel.discourse.c_str());
        // Space is read inside this condition too, so it cannot advance a line that does not
        // accept clicks yet.
        if (panel.clickCatcher && tutorial.isCanClickDiscourse) {
            if (ImGui::Button("Tap to continue") || SpacePressed())
                tutorial.OnClickCatcher();
        }
    }
    // ImGui wants End after each Begin, even one that returned false, so it stays outside the if.
    ImGui::End();
}

void DrawSwipeHint(const TutorialPanel& panel)
{
    // Any other area leaves the arrow line empty and shows the hint text alone.
    const char* arrow = panel.swipeArea == TutorialSwipeArea::Left    ? "<<<  swipe left  <<<"
                        : panel.swipeArea == TutorialSwipeArea::Right ? ">>>  swipe right  >>>"
                        : panel.swipeArea == TutorialSwipeArea::Jump  ? "^^^  swipe up  ^^^"
                                                                      : "";
    At(0.5f, 0.42f);
    ImGui::SetNextWindowBgAlpha(0.75f);
    // NoInputs keeps the box from catching the mouse, since it may lie right where the player
    // swipes.
    if (ImGui::Begin("##tutorial-hint", nullptr, BOX | ImGuiWindowFlags_NoInputs)) {
        ImGui::TextColored(ImVec4(0.4f, 1.0f, 0.6f, 1.0f), "%s", arrow);
        ImGui::Text("%s", panel.hint.c_str());
    }
    ImGui::End();
}

void DrawExplainPopup(TutorialPlayDialog& tutorial, const TutorialPanel& panel)
{
    At(0.5f, 0.4f, 0.8f);
    ImGui::SetNextWindowBgAlpha(0.92f);
    if (ImGui::Begin("##tutorial-explain", nullptr, BOX)) {
        ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "%s", panel.explainTitle.c_str());
        ImGui::Separator();
        ImGui::TextWrapped("%s", panel.explainContent.c_str());
        ImGui::Spacing();
        // Greys out the button and blocks its clicks. The key check bypasses ImGui's disabled
        // state, which is why it asks canPressContinueBtn itself.
        ImGui::BeginDisabled(!tutorial.canPressContinueBtn());
        if (ImGui::Button(panel.continueText.c_str()) || (tutorial.canPressContinueBtn() && SpacePressed()))
            tutorial.OnPressContinueBtn();
        // Has to match BeginDisabled on every path, whatever the press changed in the dialog.
        ImGui::EndDisabled();
    }
    ImGui::End();
}

void DrawOvertakeTip(const TutorialPanel& panel)
{
    At(0.5f, 0.12f);
    ImGui::SetNextWindowBgAlpha(0.6f);
    if (ImGui::Begin("##tutorial-overtake", nullptr, BOX | ImGuiWindowFlags_NoInputs)) {
        ImGui::Text("%s %s", panel.overtakeText.c_str(), panel.comboNum.c_str());
        ImGui::ProgressBar(panel.comboFill, ImVec2(160.0f, 6.0f), "");
    }
    ImGui::End();
}

} // namespace

void TutorialScreen::Draw()
{
    TutorialPlayDialog& tutorial = *TutorialPlayDialog::Instance();
    if (!tutorial.IsVisble())
        return;
    const TutorialPanel& panel = tutorial.panel();
    // The tip and the hint are independent and can show together with either box below. The pop-up
    // and the dialogue exclude each other, so one press of Space never answers both.
    if (panel.overtakeTip)
        DrawOvertakeTip(panel);
    if (panel.guideHint)
        DrawSwipeHint(panel);
    if (panel.explainPopup)
        DrawExplainPopup(tutorial, panel);
    else if (panel.dialogue)
        DrawDialogue(tutorial, panel);
}
