#pragma once
// The developer screen that lists the levels of the first chapter as items, each starting its level
// in the race scene "Game". No scene of the game binds it: a test scene binds it with BindTestScene.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Text;
} // namespace engine

class LevelTestDialog : public UIDialog<LevelTestDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "LevelPanel_In";
    static constexpr const char* Level_ITEM = "LevelItem";
    static constexpr const char* LAYOUT = "LevelTestPanel";

    static constexpr const char* PATH_LEVEL_PART = "Scroll View/Viewport/MiddlePart";
    static constexpr const char* PATH_AREA_NAME = "TopPart/TextName";
    static constexpr const char* PATH_REGION = "TopPart/TextRegion";
    static constexpr const char* PATH_LEVEL_VALUE = "TopPart/TextRegion/FlagPart/TextValue";
    static constexpr const char* PATH_BACK = "BottomPart/ButtonBack";

    // Binds the screen in the current scene's table (on the top layer, not preloaded).
    static void BindTestScene();

    void Init() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    engine::Transform* levelPart() const { return _levelPart.get(); }

private:
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Transform> _levelPart;
    engine::Ref<engine::Text> _textAreaName, _textRegion, _textLevelValue, _textbtn;
    engine::Ref<engine::Button> _btnback;
};
