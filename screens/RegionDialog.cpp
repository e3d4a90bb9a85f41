/*
 * Fills the chapter carousel at an opening, moves its strip and clears it again on hiding.
 * AfterShow works out how far the strip travels per chapter, starts the chain of card loads and,
 * after MOVE_TIME, slides to the current chapter. Arrow clicks and the settling after a drag both
 * set _currentChapter and then call LeftandRight, which starts the move. Scroll events come back
 * through OnDrag, which hands the cards their new distance from the centre. AfterHide destroys the
 * cards and makes loads still under way stale.
 */
#include "screens/RegionDialog.h"

#include "screens/LevelDailog.h"
#include "screens/ScreenTexts.h"
#include "screens/UIChapteriem.h"
#include "screens/UiVoice.h"

#include "garage/MainDialog.h"

#include "core/boot/Loading.h"
#include "core/config/LevelData.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

using screens::LanguageText;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;

void RegionDialog::Init()
{
    UIDialog::Init();
    _anim = PanelGo()->GetComponent<engine::Animation>();
    _textTitle = &Find<engine::Text>(PATH_TITLE);
    _textMedalMsg = &Find<engine::Text>(PATH_MEDAL_MSG);
    _textCurrentMedalNum = &Find<engine::Text>(PATH_MEDAL_NUM);
    _textTotalMedalNum = &Find<engine::Text>(PATH_MEDAL_TOTAL);
    _btnBack = &BindButton(PATH_BACK);
    _btnLeft = &BindButton(PATH_LEFT);
    _btnRight = &BindButton(PATH_RIGHT);
    _middlPart = &Find<engine::RectTransform>(PATH_CONTENT);
    _content = &Find<engine::GridLayoutGroup>(PATH_CONTENT);
    _scrollRect = &Find<engine::ScrollRect>(PATH_SCROLL);
    _imagUIBack = &Find<engine::Image>("UIBlack");
    // Tied to the panel's lifetime, because the handler reads the strip and writes to cards that
    // live under that panel.
    _scrollSubscription =
        _scrollRect->onValueChanged.Subscribe(PanelLifetime(), [this](engine::Vector2 value) { OnDrag(value); });
}

void RegionDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void RegionDialog::AfterShow()
{
    UIDialog::AfterShow();
    GameManagerEX* progress = GameManagerEX::Instance();
    const int n = ChapterCount();
    // The upper bound is at least 1 because std::clamp needs ordered bounds even when there is no
    // chapter data.
    _currentChapter = std::clamp(progress->CurLevelChapter(), 1, std::max(1, n));
    const engine::GridLayoutGroup& grid = *_content;
    // The strip's width less cells, paddings and gaps, so it is negative once the cards are wider
    // than the strip. With 3 cells of 800, gaps of 40 and no padding it is 1080 - 2400 - 80 =
    // -1400.
    _contentWeight = STRIP_WIDTH - grid.cellSize.x * float(n) - grid.padding.left - grid.padding.right -
                     grid.spacing.x * float(n - 1);
    // The strip's x offset per chapter, -700 in the example above, so chapter 3 lies at -1400. A
    // single chapter has no step; 0 avoids the division and tells SnapChapter and OnDrag to do
    // nothing with it.
    _contentWeightAverage = n >= 2 ? _contentWeight / float(n - 1) : 0.0f;
    CreatRegionitem();
    SetText(_textTitle, LanguageText(2004001));
    SetText(_textMedalMsg, LanguageText(2004002));
    SetText(_textCurrentMedalNum, std::to_string(progress->GetTotalStar()));
    SetText(_textTotalMedalNum, "/" + std::to_string(progress->GetHaveTotalStar()));
    After(MOVE_TIME, [this] { LeftandRight(); });
    LoadingTime();
}

void RegionDialog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
}

void RegionDialog::AfterHide()
{
    UIDialog::AfterHide();
    // Undoes SetBgRaycast, so a blocker switched on for a card's unlock does not carry over to the
    // next opening.
    if (engine::Image* black = _imagUIBack.get())
        black->raycastTarget = false;
    DestroyObj();
}

void RegionDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble())
        return;
    if (btn == _btnBack.get()) {
        PlayUiVoice(&UIAudio::rollBack);
        Hide();
        LevelDailog::Instance()->Show();
    } else if (btn == _btnLeft.get() || btn == _btnRight.get()) {
        PlayUiVoice(&UIAudio::advance);
        _currentChapter = std::clamp(_currentChapter + (btn == _btnLeft.get() ? -1 : 1), 1, ChapterCount());
        LeftandRight();
    }
}

void RegionDialog::BeginDrag()
{
    _endDrag = false;
}

void RegionDialog::OnEndDrag()
{
    _endDrag = true;
    After(SNAP_DELAY, [this] {
        // A drag begun during the delay has cleared the flag, and the strip must not be pulled
        // away from it.
        if (!_endDrag)
            return;
        _currentChapter = SnapChapter();
        LeftandRight();
    });
}

int RegionDialog::SnapChapter() const
{
    const int n = std::max(1, ChapterCount());
    if (_contentWeightAverage == 0.0f || !_middlPart)
        return 1;
    // Adding 1 makes the index one-based, and adding 0.5 turns truncation into rounding. With a
    // step of -700, x = -1000 gives 2.93 and so chapter 2, while x = -1100 gives 3.07 and so
    // chapter 3.
    const float position = _middlPart->transform().localPosition.x / _contentWeightAverage + 1.5f;
    // Far past either end the quotient can leave the range of an int; clamp before truncating.
    return int(std::clamp(std::trunc(position), 1.0f, float(n)));
}

void RegionDialog::OnDrag(engine::Vector2)
{
    if (_contentWeightAverage == 0.0f || !_middlPart)
        return;
    const float x = _middlPart->transform().localPosition.x;
    // The value is twice the distance from the centre in chapters: with a step of -700 and x =
    // -700 the cards get -2, 0 and 2. It relies on a card's place in the list being its chapter's
    // place in the data, which CreateCard's one-by-one loading ensures.
    for (std::size_t i = 0; i < chapteritemList.size(); ++i)
        if (UIChapteriem* card = chapteritemList[i].get())
            card->SetUI((_contentWeightAverage * float(i) - x) * 2.0f / _contentWeightAverage);
}

void RegionDialog::LeftandRight()
{
    // Also reached from delayed steps, when the panel may already be gone.
    if (!HasPanel())
        return;
    SetShown(_btnLeft, _currentChapter != 1);
    SetShown(_btnRight, _currentChapter == 1 || _currentChapter != ChapterCount());
    // An earlier move under the same id is stopped first, otherwise two tweens would pull the
    // strip towards different chapters.
    engine::Tween::PauseById(CONTENT_DRAG);
    engine::TweenLocalMoveX(_middlPart->transform(), _contentWeightAverage * float(_currentChapter - 1), MOVE_TIME)
        .SetId(CONTENT_DRAG);
}

void RegionDialog::SetBgRaycast()
{
    if (engine::Image* black = _imagUIBack.get())
        black->raycastTarget = true;
}

void RegionDialog::CreatRegionitem()
{
    // Holding the shared pointer keeps the chapter data alive for the callbacks of this chain of
    // loads.
    levelData = GameManagerEX::Instance()->curLevelData;
    ++_cardGeneration;
    CreateCard(0, _cardGeneration);
}

// Loads one card and asks for the next from its callback, so cards join the list in chapter order
// however long a load takes. A card that cannot be made or lacks its component ends the chain.
void RegionDialog::CreateCard(std::size_t index, unsigned generation)
{
    if (!levelData || index >= levelData->levelChapters.size() || !_middlPart)
        return;
    engine::Assets::InstantiateAsync(
        Chapter_ITEM, &_middlPart->transform(),
        [this, index, generation, panel = PanelLifetime()](engine::SceneObject* card) {
            if (!card)
                return;
            // A card for a carousel that has since hidden, or whose panel is gone, is not kept.
            if (panel.expired() || generation != _cardGeneration || !IsVisble()) {
                engine::Destroy(card);
                return;
            }
            UIChapteriem* item = card->GetComponent<UIChapteriem>();
            if (!item) {
                engine::Log::Error(std::string("RegionDialog: the template '") + Chapter_ITEM +
                                   "' has no UIChapteriem; no card for chapter " + std::to_string(index + 1));
                engine::Destroy(card);
                return;
            }
            // Named by chapter, so that each card has a path of its own.
            card->name = std::string(Chapter_ITEM) + std::to_string(levelData->levelChapters[index].ChapterID);
            card->transform().localScale = engine::Vector3(CARD_SCALE, CARD_SCALE, CARD_SCALE);
            chapteritemList.emplace_back(item);
            item->ShowChapterinfo(levelData->levelChapters[index].ChapterID);
            // Sizes the newcomer from the strip's present position without waiting for a scroll
            // event.
            OnDrag({});
            CreateCard(index + 1, generation);
        });
}

void RegionDialog::LoadingTime()
{
    After(HIDE_LOBBY_DELAY, [] {
        Loading::Hide();
        MainDialog::Instance()->Hide();
    });
}

void RegionDialog::DestroyObj()
{
    // Bumped before the cards go, so a load still under way finds itself stale and does not add to
    // the cleared list.
    ++_cardGeneration;
    for (const engine::Ref<UIChapteriem>& card : chapteritemList)
        if (UIChapteriem* c = card.get())
            engine::Destroy(&c->gameObject());
    chapteritemList.clear();
}

int RegionDialog::ChapterCount() const
{
    const auto& data = GameManagerEX::Instance()->curLevelData;
    return data ? int(data->levelChapters.size()) : 0;
}

void RegionDialog::After(float seconds, std::function<void()> step)
{
    if (!HasPanel())
        return;
    // Each delay runs on its own value, since delays overlap: AfterShow starts one of 0.5 and one
    // of 1 second. timeCount merely mirrors whichever wrote last. The tween is just a timer,
    // running from 0 to 1 over `seconds`.
    auto scratch = std::make_shared<float>(0.0f);
    timeCount = 0.0f;
    engine::Tween::To([scratch] { return *scratch; },
                      [this, scratch](float v) {
                          *scratch = v;
                          timeCount = v;
                      },
                      1.0f, seconds)
        .SetTarget(*PanelGo())
        .OnComplete(std::move(step));
}
