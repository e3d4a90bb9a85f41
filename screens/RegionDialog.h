#pragma once
// The chapter carousel: one card per chapter in a horizontal strip that the player drags or steps
// with two arrows; released, the strip snaps to the chapter nearest its position half a second later
// unless another drag has begun. The centred card is drawn at full size, its neighbours smaller.
// Cards are made anew at every opening and destroyed when the carousel hides.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animation;
class GridLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

class LevelData;
class UIChapteriem;

class RegionDialog : public UIDialog<RegionDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "RegionPanel_In";
    static constexpr const char* ANIM_NAME_OUT = "RegionPanel_Out";
    static constexpr const char* Chapter_ITEM = "RegionItem";
    static constexpr const char* CONTENT_DRAG = "ContentDrag";
    static constexpr float STRIP_WIDTH = 1080.0f;
    static constexpr float SNAP_DELAY = 0.5f;
    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float HIDE_LOBBY_DELAY = 1.0f;
    static constexpr float CARD_SCALE = 0.8f;

    static constexpr const char* PATH_TITLE = "MiddlePart/TitlePart/TextTitle";
    static constexpr const char* PATH_MEDAL_MSG = "BottomPart/TotalFlagPart/Text";
    static constexpr const char* PATH_MEDAL_NUM = "BottomPart/TotalFlagPart/TextValue";
    static constexpr const char* PATH_MEDAL_TOTAL = "BottomPart/TotalFlagPart/TextValue/Text";
    static constexpr const char* PATH_BACK = "TopPart/ButtonOptions";
    static constexpr const char* PATH_LEFT = "MiddlePart/ButtonLeft";
    static constexpr const char* PATH_RIGHT = "MiddlePart/ButtonRight";
    static constexpr const char* PATH_SCROLL = "MiddlePart/Scroll View";
    static constexpr const char* PATH_CONTENT = "MiddlePart/Scroll View/Viewport/Content";

    std::vector<engine::Ref<UIChapteriem>> chapteritemList;
    float timeCount = 0.0f;

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // The drag relay on the strip's scroll view.
    void BeginDrag();
    void OnEndDrag();
    // Rescales the cards by their distance from the centre.
    void OnDrag(engine::Vector2 value);
    // Shows the arrows that lead somewhere and moves the strip to the current chapter.
    void LeftandRight();
    // The input blocker on (a card starting its unlock show).
    void SetBgRaycast();
    void CreatRegionitem();
    void LoadingTime();
    void DestroyObj();

    // False from a drag's beginning until its end.
    bool endDrag() const { return _endDrag; }
    int currentChapter() const { return _currentChapter; }
    float contentWeightAverage() const { return _contentWeightAverage; }
    engine::RectTransform* strip() const { return _middlPart.get(); }
    // The chapter the strip would snap to from where it is now, within 1..N.
    int SnapChapter() const;

private:
    int ChapterCount() const;
    void CreateCard(std::size_t index, unsigned generation);
    // Runs `step` after `seconds` of game time (the timeCount tween), unless the panel is gone.
    void After(float seconds, std::function<void()> step);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textTitle, _textMedalMsg, _textCurrentMedalNum, _textTotalMedalNum;
    engine::Ref<engine::Button> _btnBack, _btnLeft, _btnRight;
    engine::Ref<engine::RectTransform> _middlPart;
    engine::Ref<engine::GridLayoutGroup> _content;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Image> _imagUIBack;
    std::optional<engine::EventHandle> _scrollSubscription;

    std::shared_ptr<LevelData> levelData;
    int _currentChapter = 1;
    float _contentWeight = 0.0f;
    float _contentWeightAverage = 0.0f;
    bool _endDrag = false;
    // Bumped at every opening and hiding: a card that arrives for an earlier opening is dropped.
    unsigned _cardGeneration = 0;
};
