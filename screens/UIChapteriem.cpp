/*
 * Draws one chapter card in one of three ways, chosen in ShowChapterinfo by comparing the card's
 * chapter with the player's last unlocked one. A later chapter gets the locked look with its two
 * targets, an open one gets its star counts, and the newest one, while its unlock flag is set,
 * starts locked and runs a timed show. That show is a chain of delayed steps from WaitTimeDo to
 * TurnUnlocked, each scheduling the next, and it ends in the same OnClick that the enter button
 * calls. The steps all read curchapter, so ShowChapterinfo has to run first.
 */
#include "screens/UIChapteriem.h"

#include "screens/LevelDailog.h"
#include "screens/RegionDialog.h"
#include "screens/ScreenItems.h"
#include "screens/ScreenTexts.h"
#include "screens/UiVoice.h"

#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(UIChapteriem);

using screens::ItemPart;
using screens::PlayClip;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;
using screens::WhileAlive;

namespace {

constexpr engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

engine::Color Rgb(int r, int g, int b)
{
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f};
}

std::string Format(int id, int value)
{
    return LanguageManager::Instance()->GetValueToFormat(id, {std::to_string(value)});
}

void Colour(const engine::Ref<engine::Text>& text, bool met)
{
    if (engine::Text* t = text.get())
        t->color = met ? BLACK : WHITE;
}

// Looks up a per-chapter entry by its 1-based chapter number. Chapter 1 reads index 0; chapter 0
// or one past the end gives null, and the caller then leaves the widget as it is.
template <class T> const T* At(const std::vector<T>& list, int chapter)
{
    return chapter >= 1 && chapter <= int(list.size()) ? &list[std::size_t(chapter - 1)] : nullptr;
}

} // namespace

void UIChapteriem::Fields(engine::Archive& a)
{
    // The seven default tints go in only when the list is empty and before the archive visits the
    // field, so colours already set are not overwritten here.
    if (colors.empty())
        colors = {Rgb(141, 54, 180), Rgb(0, 119, 200), Rgb(200, 0, 3),    Rgb(0, 209, 190),
                  Rgb(1, 121, 174),  Rgb(245, 181, 0), Rgb(184, 107, 255)};
    a("chapterImg", chapterImg);
    a("backImg", backImg);
    a("colors", colors);
}

void UIChapteriem::Awake()
{
    _anim = gameObject().GetComponent<engine::Animation>();
    _stateLockAnim = ItemPart<engine::Animation>(*this, "RegionPart/StateLocked");
    _RegionAnim = ItemPart<engine::Animation>(*this, "RegionPart/RegionPart");
    _textCurrentMedal = ItemPart<engine::Text>(*this, "RegionPart/StatePlay/TextTitle");
    _textCurrentMedalNum = ItemPart<engine::Text>(*this, "RegionPart/StatePlay/StarPart/TextValue/Text");
    _textTotalMedalNum = ItemPart<engine::Text>(*this, "RegionPart/StatePlay/StarPart/TextValue");
    _textmsg1 = ItemPart<engine::Text>(*this, "RegionPart/StateLocked/TargetPart2/Text");
    _textTitle = ItemPart<engine::Text>(*this, "RegionPart/StateLocked/TextTitle");
    _textmsg = ItemPart<engine::Text>(*this, "RegionPart/StateLocked/TargetPart1/Text");
    _stateTarget1Complete = ItemPart<engine::SceneObject>(*this, "RegionPart/StateLocked/TargetPart1/StateComplete");
    _stateTarget2Complete = ItemPart<engine::SceneObject>(*this, "RegionPart/StateLocked/TargetPart2/StateComplete");
    _statePlay = ItemPart<engine::SceneObject>(*this, "RegionPart/StatePlay");
    _stateLocked = ItemPart<engine::SceneObject>(*this, "RegionPart/StateLocked");
    _uiPart = ItemPart<engine::Image>(*this, "RegionPart/RegionPart/StateLocked");
    _textOk = ItemPart<engine::Text>(*this, "RegionPart/StatePlay/ButtonPart/ButtonGet/Text");
    _btnOK = ItemPart<engine::Button>(*this, PATH_ENTER);
    _imgLogo = ItemPart<engine::Image>(*this, "RegionPart/RegionPart/ImageButtom/ImageLogo");
    _imgBack = ItemPart<engine::Image>(*this, "RegionPart/RegionPart/ImageButtom");
    // The handler captures this, so the subscription is tied to the component's lifetime.
    if (engine::Button* ok = _btnOK.get())
        ok->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
}

bool UIChapteriem::TargetOneMet(int chapter)
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const PlayerData& data = progress->playerData;
    const int previous = chapter - 1;
    // Chapter 1 has no predecessor, so it fails here. For chapter 4 the player's frontier must be
    // chapter 3 exactly.
    if (previous < 1 || data.lastUnlockChapter != previous)
        return false;
    const int last = progress->GetSumLevel(previous);
    // Reaching the last level is not enough, it must also have a record. With 10 levels in the
    // previous chapter, the frontier must stand at level 10 and level 10 must have saved data.
    return data.lastUnlockLevel == last && progress->GetLevalData(previous, last) != nullptr;
}

bool UIChapteriem::TargetTwoMet(int chapter)
{
    if (chapter < 2)
        return false;
    GameManagerEX* progress = GameManagerEX::Instance();
    // The star requirement is stored with the previous chapter, so chapter 3 reads
    // NextChapterNeedStar of chapter 2. It is compared with the total over all chapters, not with
    // the stars of that chapter alone.
    return progress->GetTotalStar() >= progress->GetChapter(chapter - 1).NextChapterNeedStar;
}

// Binds the card to a chapter and redraws it. The art and the entry clip apply to every state;
// after that the locked case and the unlock show return early, and what remains is the plain open
// card.
void UIChapteriem::ShowChapterinfo(int chapterid)
{
    curchapter = chapterid;
    if (engine::Image* logo = _imgLogo.get())
        if (const auto* sprite = At(chapterImg, chapterid))
            logo->overrideSprite = *sprite;
    if (engine::Image* back = _imgBack.get()) {
        if (const auto* sprite = At(backImg, chapterid))
            back->overrideSprite = *sprite;
        if (const engine::Color* tint = At(colors, chapterid))
            back->color = *tint;
    }
    PlayClip(_anim, ANIM_NAME_IN);

    GameManagerEX* progress = GameManagerEX::Instance();
    // The chapter lies beyond the frontier: each target gets its own tick and text colour, black
    // when met and white when not, since one can be met without the other.
    if (progress->playerData.lastUnlockChapter < curchapter) {
        const bool one = TargetOneMet(curchapter), two = TargetTwoMet(curchapter);
        SetShown(_stateTarget1Complete, one);
        Colour(_textmsg, one);
        SetShown(_stateTarget2Complete, two);
        Colour(_textmsg1, two);
        WriteLockedTexts();
        SetLockedLook(true);
        return;
    }
    SetText(_textOk, LanguageManager::Instance()->GetValue(2004004));
    SetText(_textCurrentMedal, LanguageManager::Instance()->GetValue(2004003));
    SetText(_textCurrentMedalNum, std::to_string(progress->GetTotalStar(curchapter)));
    SetText(_textTotalMedalNum, "/" + std::to_string(progress->GetHaveTotalStar(curchapter)));
    // The newest chapter with its unlock flag still set is drawn locked first, so that the show
    // has a lock to open. The star texts above are already filled, because TurnUnlocked only swaps
    // the panels and writes no text.
    if (progress->playerData.lastUnlockChapter == curchapter && PlayerPrefsTools::IsUnlockChapter()) {
        WriteLockedTexts();
        SetLockedLook(true);
        RegionDialog::Instance()->SetBgRaycast();
        WaitTimeDo();
        return;
    }
    SetLockedLook(false);
}

void UIChapteriem::WriteLockedTexts()
{
    // Chapter 1 has no previous chapter to read a star requirement from, so its line is left
    // alone.
    if (curchapter >= 2)
        SetText(_textmsg1, Format(2004007, GameManagerEX::Instance()->GetChapter(curchapter - 1).NextChapterNeedStar));
    SetText(_textTitle, LanguageManager::Instance()->GetValue(2004005));
    SetText(_textmsg, Format(2004006, curchapter - 1));
}

// Switches the two panels as a pair, so the locked and the play part are not shown together.
// IsLockedLook reads the state back from the locked panel itself instead of a separate flag.
void UIChapteriem::SetLockedLook(bool locked)
{
    SetShown(_uiPart, locked);
    SetShown(_stateLocked, locked);
    SetShown(_statePlay, !locked);
}

bool UIChapteriem::IsLockedLook() const
{
    const engine::SceneObject* locked = _stateLocked.get();
    return locked && locked->activeSelf();
}

void UIChapteriem::SetUI(float percent)
{
    const float a = std::fabs(percent);
    // Shrinks the card linearly with its distance to either side: 0 gives 1.0, 0.5 or -0.5 gives
    // 0.9, and from 1 on it stays at 0.8. At exactly 1 both branches give 0.8, so the size does
    // not jump.
    const float scale = a >= 1.0f ? 0.8f : 1.0f - 0.2f * a;
    transform().localScale = engine::Vector3(scale, scale, scale);
}

void UIChapteriem::OnClick()
{
    PlayUiVoice(&UIAudio::advance);
    // The chapter has to be stored before LevelDailog opens, because the level items read it
    // through CurLevelChapter to choose their look and records.
    GameManagerEX::Instance()->SetCurLevelChapter(curchapter);
    RegionDialog::Instance()->Hide();
    LevelDailog::Instance()->Show();
    PlayClip(_anim, ANIM_NAME_OUT);
}

void UIChapteriem::ShowStep(float seconds, void (UIChapteriem::*step)())
{
    // WhileAlive guards the member call, since the card may be destroyed before the delay has
    // passed.
    TimerManager::Instance()->AddDelayInvoke(seconds, WhileAlive(this, step));
}

// The delays add up: 1.0 s to the first target, 0.5 s to the second, 0.5 s to the lock, 0.33 s to
// the open look and 0.5 s to entering, about 2.8 s in all.
void UIChapteriem::WaitTimeDo()
{
    PlayClip(_anim, ANIM_NAME_IN);
    ShowStep(1.0f, &UIChapteriem::ShowTargetOne);
}

void UIChapteriem::ShowTargetOne()
{
    SetShown(_stateTarget1Complete, TargetOneMet(curchapter));
    PlayClip(_stateLockAnim, ANIM_NAME_STATE_IN);
    ShowStep(0.5f, &UIChapteriem::ShowTargetTwo);
}

void UIChapteriem::ShowTargetTwo()
{
    SetShown(_stateTarget2Complete, TargetTwoMet(curchapter));
    PlayClip(_stateLockAnim, ANIM_NAME_STATE_OUT);
    ShowStep(0.5f, &UIChapteriem::OpenLock);
}

void UIChapteriem::OpenLock()
{
    PlayClip(_RegionAnim, ANIM_NAME_LOCKIN);
    ShowStep(0.33333334f, &UIChapteriem::TurnUnlocked);
}

void UIChapteriem::TurnUnlocked()
{
    SetLockedLook(false);
    // Written only once the open look is on screen, so a show cut short before this step leaves
    // the stored value as it was.
    PlayerPrefsTools::SetIsUnlockl(0);
    // The pause leaves the opened card visible for half a second before OnClick hides the
    // carousel.
    ShowStep(0.5f, &UIChapteriem::OnClick);
}
