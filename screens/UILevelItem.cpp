/*
 * Draws one level of the map and plays the step from a finished level to the next. OnEnable loads
 * the level, and ShowLevelInfo compares its id with the player's frontier to choose a look, then
 * freezes and schedules clips when the unlock flag asks for them. Items do not talk to each other:
 * the finished one and the new one each work out their own delay from shared GlobalConfig times,
 * so that the out clip precedes the in clip. A click stores the level in LevelPassData and opens
 * the task dialog.
 */
#include "screens/UILevelItem.h"

#include "screens/LevelDailog.h"
#include "screens/ScreenItems.h"
#include "screens/ScreenTexts.h"
#include "screens/TaskExplainDialog.h"
#include "screens/UILevelInfoCon.h"
#include "screens/UiVoice.h"

#include "tutorial/TutorialPlayDialog.h"

#include "core/config/GlobalConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>

ENGINE_REGISTER_COMPONENT(UILevelItem);

using screens::ItemPart;
using screens::PlayClip;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;
using screens::WhileAlive;

void UILevelItem::Fields(engine::Archive& a)
{
    a("chapterid", chapterid);
    a("levelid", levelid);
    a("index", index);
}

void UILevelItem::Awake()
{
    _stateComplete = ItemPart<engine::SceneObject>(*this, "LevelPart/FlagPart");
    _stateNormal = ItemPart<engine::SceneObject>(*this, "LevelPart/SpecialPart");
    _stateLock = ItemPart<engine::SceneObject>(*this, "LevelPart/ContentPart/StateLocked");
    _stateLockUIPart = ItemPart<engine::SceneObject>(*this, "LevelPart/BottomPart/UIPart2");
    _imgDarkFlagOne = ItemPart<engine::Image>(*this, "LevelPart/FlagPart/ImageFlag1");
    _imgDarkFlagTwo = ItemPart<engine::Image>(*this, "LevelPart/FlagPart/ImageFlag2");
    _imgDarkFlagThree = ItemPart<engine::Image>(*this, "LevelPart/FlagPart/ImageFlag3");
    _imgLightFlagOne = ItemPart<engine::Image>(*this, "LevelPart/FlagPart/ImageFlag1/ImageFlag1");
    _imgLightFlagTwo = ItemPart<engine::Image>(*this, "LevelPart/FlagPart/ImageFlag2/ImageFlag2");
    _imgLightFlagThree = ItemPart<engine::Image>(*this, "LevelPart/FlagPart/ImageFlag3/ImageFlag3");
    _textValue = ItemPart<engine::Text>(*this, "LevelPart/ContentPart/TextValue");
    _textTitle = ItemPart<engine::Text>(*this, "LevelPart/ContentPart/TextTitle");
    _btnStart = ItemPart<engine::Button>(*this, PATH_START);
    _anim = gameObject().GetComponent<engine::Animation>();
    if (engine::Button* start = _btnStart.get())
        start->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
}

void UILevelItem::OnEnable()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    try {
        // GetLevel throws for an unknown chapter and level pair, so _hasLevel is raised only after
        // it has returned.
        _level = progress->GetLevel(chapterid, levelid);
        _hasLevel = true;
    } catch (const std::out_of_range& e) {
        // An item placed for a level the data does not hold stays as the layout drew it.
        _hasLevel = false;
        engine::Log::Error("UILevelItem on '" + transform().Path() + "': " + e.what());
        return;
    }
    ShowLevelInfo();
}

void UILevelItem::OnDisable()
{
    if (engine::Animation* anim = _anim.get())
        anim->Stop();
}

void UILevelItem::ShowLevelInfo()
{
    if (!_hasLevel)
        return;
    GameManagerEX* progress = GameManagerEX::Instance();
    const int f = progress->playerData.lastUnlockChapter;
    const int l = progress->playerData.lastUnlockLevel;
    const int v = progress->CurLevelChapter();
    const int id = _level.levelId;
    const LevalData* record = progress->GetLevalData(v, id);
    // The flag as the map read it when it opened: the frontier item resets it as it is shown, and
    // no item may see that reset during the same opening.
    const int a = LevelDailog::Instance()->unlockAnimAtOpening();

    // Either the player's frontier is past this chapter or the flag is 2; in both cases every item
    // here looks finished, whatever its id.
    if (f > v || a == 2) {
        SetLook(Look::Done);
        // Only the chapter's last item plays the out clip, and with flag 0 only while the player
        // stands on level 1 of the very next chapter. In chapter 2 with 10 levels, that is item 10
        // while the frontier is chapter 3, level 1.
        if (((a == 0 && f == v + 1 && l == 1) || a == 2) && id == progress->GetSumLevel(v)) {
            Hold(ANIM_OUT);
            Later(GlobalConfig::levelInAnimTime, &UILevelItem::OutAfterChapterDone);
        }
    } else if (id < l) {
        SetLook(Look::Done);
        // The item just before the frontier plays its out clip: with the frontier at level 5, that
        // is item 4, while items 1 to 3 stay still.
        if (a >= 0 && id == l - 1) {
            Hold(ANIM_OUT);
            Later(GlobalConfig::levelInAnimTime, &UILevelItem::PlayAnimOut);
        }
    } else if (id == l) {
        SetLook(record ? Look::CurrentCleared : Look::CurrentNew);
        if (a < 0) {
            engine::Log::Info("PlayAnimStandby");
            PlayAnimStandby();
        } else {
            Hold(ANIM_IN);
            // Level 1 has no item before it to wait for, so it starts after the map's own entry
            // time. Later ones also wait for the previous item's out clip.
            const float t = id == 1 ? GlobalConfig::levelInAnimTime
                                    : GlobalConfig::levelItemOutAnimTime + GlobalConfig::levelInAnimTime;
            // The stored flag is reset so that the next opening shows this item at rest. Items of
            // this opening use the copy in a and are not affected.
            if (id != 1)
                PlayerPrefsTools::SetIsPlayLevelUnlockAnim(-1);
            Later(t, &UILevelItem::PlayAnimIn);
            // Timed to begin when the in clip has run its length.
            Later(t + GlobalConfig::levelItemInAnimTime, &UILevelItem::PlayAnimStandby);
        }
    } else {
        SetLook(Look::Locked);
    }
    // Has to follow SetLook, which decides whether the flag panel is active. The record check is
    // also what allows ShowFlags to use the record without testing it.
    if (record && _stateComplete && _stateComplete->activeSelf())
        ShowFlags();
    SetText(_textValue, std::to_string(id));
    UILevelInfoCon::instance()->ShowLevelInfoUI(_level, _textTitle.get(), false);
}

// The caller must make sure that a record exists. The first flag stands for the finished level,
// the other two for the number of extra tasks done, not for which one: task2 alone lights the
// second flag just as task1 alone does.
void UILevelItem::ShowFlags()
{
    const LevalData* record =
        GameManagerEX::Instance()->GetLevalData(GameManagerEX::Instance()->CurLevelChapter(), _level.levelId);
    const std::size_t tasks = _level.extraTasks.size();
    SetShown(_imgLightFlagOne, true);
    SetShown(_imgLightFlagTwo, record->task1 == 1 || record->task2 == 1);
    SetShown(_imgLightFlagThree, record->task1 == 1 && record->task2 == 1);
    SetShown(_imgDarkFlagOne, true);
    // The dark flags show how many can be earned, so a level with one extra task shows two of
    // them.
    SetShown(_imgDarkFlagTwo, tasks >= 1);
    SetShown(_imgDarkFlagThree, tasks >= 2);
}

void UILevelItem::SetLook(Look look)
{
    _look = look;
    const bool locked = look == Look::Locked;
    SetShown(_stateLock, locked);
    SetShown(_stateLockUIPart, !locked);
    SetShown(_btnStart, !locked);
    SetShown(_stateNormal, look == Look::CurrentNew);
    // The normal panel and the flag panel exclude each other: a current level shows its flags once
    // it has a record and the normal panel before that.
    SetShown(_stateComplete, look == Look::Done || look == Look::CurrentCleared);
}

void UILevelItem::OnClick()
{
    if (PlayerPrefsTools::IsFirstStartGameTutorial())
        TutorialPlayDialog::Instance()->Hide();
    PlayUiVoice(&UIAudio::advance);
    LevelPassData* pass = LevelPassData::Instance();
    pass->chapterId = GameManagerEX::Instance()->CurLevelChapter();
    // Chapter and level are stored before the task dialog opens, and the race start later takes
    // its scene name from this level.
    pass->SetCurLevel(_level);
    TaskExplainDialog::Instance()->Show();
}

void UILevelItem::PlayAnimStandby()
{
    PlayClip(_anim, ANIM_STANDBY);
}

void UILevelItem::PlayAnimIn()
{
    PlayClip(_anim, ANIM_IN);
}

void UILevelItem::PlayAnimOut()
{
    // With the flag at 2 the item goes to its resting clip in place of the out clip.
    if (PlayerPrefsTools::IsPlayLevelUnlockAnim() == 2) {
        PlayAnimStandby();
        return;
    }
    PlayClip(_anim, ANIM_OUT);
}

void UILevelItem::OutAfterChapterDone()
{
    // Must come before PlayAnimOut, which reads the flag: still at 2, it would choose the standby
    // clip and the out clip would not play.
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(1);
    PlayAnimOut();
}

// Pins the item to the first frame of a clip that is due later, so that it does not show its
// resting pose during the wait.
void UILevelItem::Hold(const char* clip)
{
    engine::Animation* anim = _anim.get();
    if (!anim)
        return;
    anim->Play(clip);
    // Sampled between Play and Stop, so the pose of time 0 is applied before the clip is halted.
    anim->Sample(clip, 0.0f);
    anim->Stop();
}

void UILevelItem::Later(float seconds, void (UILevelItem::*step)())
{
    // The step is wrapped in WhileAlive because the item may be gone when the delay ends.
    TutorialPlayDialog::Instance()->DelayAfter(seconds, WhileAlive(this, step));
}
