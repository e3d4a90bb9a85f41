/*
 * Switches the level map to one chapter and slides its content to where the player's progress
 * stands. SetRegionLevelPart is the way in: it hides all parts and backgrounds, shows the
 * chapter's pair, sizes the content, then turns the saved unlock position into a scroll offset and
 * tweens to it. The lists run parallel, so one chapter number picks the same slot in each. Heights
 * are measured against the content's parent, read afresh at each use.
 */
#include "screens/LevelPanelUIContentSetHeight.h"

#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTweens.h"

#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(LevelPanelUIContentSetHeight);

void LevelPanelUIContentSetHeight::Fields(engine::Archive& a)
{
    a("regionLevelPart", regionLevelPart);
    a("backGround", backGround);
    a("contentSetHeight", contentSetHeight);
    a("content", content);
}

void LevelPanelUIContentSetHeight::Awake()
{
    const engine::Screen& screen = engine::Runtime::Current().screen();
    // Height over width, so this matches an upright 4:3 screen: 1536 x 2048 gives 1.33333 and
    // passes, 1080 x 1920 gives 1.78 and leaves the layout's widths alone. The width test comes
    // first to keep zero out of the division.
    if (screen.width <= 0 || std::fabs(float(screen.height) / float(screen.width) - 1.3333334f) > 1e-5f)
        return;
    // A 4:3 screen: each background spans the screen's width.
    for (const engine::Ref<engine::SceneObject>& back : backGround)
        if (engine::SceneObject* b = back.get())
            if (auto* rect = b->GetComponent<engine::RectTransform>())
                rect->sizeDelta.x = float(screen.width);
}

void LevelPanelUIContentSetHeight::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::Q) || !content)
        return;
    const float scrollable = content->sizeDelta.y - ViewportHeight();
    // Undoes RestingHeight: adding half the viewport leaves minus the offset, so the logged
    // fraction carries a minus sign. With a viewport of 1000 and content of 3000, a rest at -1000
    // logs -0.25.
    engine::Log::Info("level map scroll fraction " +
                      std::to_string((content->transform().localPosition.y + 0.5f * ViewportHeight()) / scrollable));
}

float LevelPanelUIContentSetHeight::ScrollFraction(int chapter, int level)
{
    // Per chapter: the first level of each band and the fraction from there on, in rising order.
    struct Band
    {
        int from;
        float fraction;
    };
    static const std::vector<Band> BANDS[] = {
        {{1, 0.0f}, {3, 1.0f}},
        {{1, 0.0f}, {5, 0.45f}, {7, 1.0f}},
        {{1, 0.0f}, {4, 0.31f}, {6, 0.73f}, {8, 1.0f}},
        {{1, 0.0f}, {4, 0.31f}, {6, 0.64f}, {8, 1.0f}},
        {{1, 0.0f}, {4, 0.265f}, {7, 0.52f}, {10, 0.73f}, {12, 1.0f}},
        {{1, 0.0f}, {4, 0.16f}, {7, 0.52f}, {10, 0.88f}, {13, 1.0f}},
        {{1, 0.0f}, {4, 0.125f}, {7, 0.3f}, {9, 0.52f}, {14, 0.76f}, {17, 0.94f}, {19, 1.0f}},
    };
    // Guards the table index. A further chapter needs both a row in BANDS and a higher limit here;
    // until then it scrolls to the end.
    if (chapter < 1 || chapter > 7 || level < 1)
        return 1.0f;
    float fraction = 1.0f;
    // The last band that starts at or below the level wins, which is why the rows must rise.
    // Chapter 3, level 6 passes 1, 4 and 6 but not 8, giving 0.73.
    for (const Band& band : BANDS[chapter - 1])
        if (level >= band.from)
            fraction = band.fraction;
    return fraction;
}

float LevelPanelUIContentSetHeight::ViewportHeight() const
{
    // Without content, a parent or a RectTransform on it the height is 0, and the whole content
    // then counts as scrollable.
    const engine::Transform* parent = content ? content->transform().parent() : nullptr;
    const auto* view = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return view ? view->rect().height : 0.0f;
}

float LevelPanelUIContentSetHeight::RestingHeight(float offset) const
{
    // A larger offset means a lower local y: with a viewport of 1000, offset 0 rests at -500 and
    // offset 600 at -1100.
    return -0.5f * ViewportHeight() - offset;
}

void LevelPanelUIContentSetHeight::SetRegionLevelPart(int chapter)
{
    if (chapter < 1 || int(regionLevelPart.size()) < chapter)
        return;
    // Checked before anything is hidden, so a layout with lists too short keeps showing what it
    // showed.
    if (int(backGround.size()) < chapter || int(contentSetHeight.size()) < chapter || !content) {
        engine::Log::Error("LevelPanelUIContentSetHeight on '" + transform().Path() +
                           "': backGround, contentSetHeight and content must cover chapter " + std::to_string(chapter));
        return;
    }
    for (const engine::Ref<engine::SceneObject>& part : regionLevelPart)
        if (engine::SceneObject* p = part.get())
            p->SetActive(false);
    for (const engine::Ref<engine::SceneObject>& back : backGround)
        if (engine::SceneObject* b = back.get())
            b->SetActive(false);
    const std::size_t i = std::size_t(chapter - 1);
    if (engine::SceneObject* back = backGround[i].get()) {
        back->SetActive(true);
        if (auto* anim = back->GetComponent<engine::Animation>())
            anim->Play();
    }
    // The items come alive with their part, after the background: they read the unlock flag first.
    if (engine::SceneObject* part = regionLevelPart[i].get())
        part->SetActive(true);
    content->sizeDelta.y = contentSetHeight[i];

    GameManagerEX* progress = GameManagerEX::Instance();
    const PlayerData& data = progress->playerData;
    const int viewed = progress->CurLevelChapter();
    const float scrollable = contentSetHeight[i] - ViewportHeight();
    // On the frontier chapter the offset follows the last unlocked level: content 3000, viewport
    // 1000, chapter 2, level 5 give 2000 * 0.45 = 900, a rest at -1400. If the next chapter is the
    // frontier and the unlock flag is not negative, the map goes to its end. Otherwise, or with
    // nothing to scroll, the content stays where it is.
    float offset = 0.0f;
    if (data.lastUnlockChapter == viewed && scrollable > 0.0f)
        offset = scrollable * ScrollFraction(chapter, data.lastUnlockLevel);
    else if (data.lastUnlockChapter == viewed + 1 && PlayerPrefsTools::IsPlayLevelUnlockAnim() >= 0 &&
             scrollable > 0.0f)
        offset = scrollable;
    else
        return;
    engine::TweenLocalMoveY(content->transform(), RestingHeight(offset), SCROLL_TIME).SetTarget(gameObject());
}

void LevelPanelUIContentSetHeight::AnimPause(int chapter)
{
    if (chapter < 1 || chapter > int(backGround.size()))
        return;
    if (engine::SceneObject* back = backGround[std::size_t(chapter - 1)].get())
        if (auto* anim = back->GetComponent<engine::Animation>())
            anim->Stop();
}
