// The progress strip of the race HUD: the player marker, one marker per rival (with its place label
// over the car), the segment markers, and the checkpoint chain of the checkpoint modes.

#include "screens/CheckPointItem.h"
#include "screens/GamePlayDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/UIPlayerMarker.h"
#include "screens/UIRivalitem.h"

#include "race/cars/RaceCarController.h"
#include "race/cars/RaceCarSpawnRule.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"

#include "engine/assets/Assets.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {

// A lane beyond the road's lanes: the item spawner picks a random one.
constexpr int RANDOM_LANE = 10;

} // namespace

// Gives 0 when the strip is not bound, so callers can do their arithmetic without a null test.
float GamePlayDialog::StripHeight() const
{
    engine::RectTransform* strip = _strip.get();
    return strip ? strip->sizeDelta.y : 0.0f;
}

void GamePlayDialog::PlayerFollowRealtime(float percent)
{
    // A percent of 0, below 0 or NaN fails the `> 0` test and an infinite one fails isfinite; in
    // each case the marker keeps its last place. With a strip 436 high, 0.5 gives (436 - 36) * 0.5
    // + 10 = 210.
    engine::RectTransform* player = _player.get();
    if (!player || !(percent > 0.0f) || !std::isfinite(percent))
        return;
    const float y = (StripHeight() - STRIP_MARGIN) * percent + STRIP_BOTTOM;
    const engine::Vector2 at = player->anchoredPosition();
    if (at.y != y)
        player->SetAnchoredPosition({at.x, y});
}

// False means the caller must stop and not touch the marker again: it was null, or it has just
// been destroyed here.
bool GamePlayDialog::Adopt(engine::SceneObject* marker, std::uint32_t generation)
{
    if (!marker)
        return false;
    if (generation != _stripGeneration || !HasPanel()) {
        engine::Destroy(marker);
        return false;
    }
    return true;
}

void GamePlayDialog::PlaceOnStrip(engine::SceneObject& marker, engine::Transform* layer)
{
    marker.transform().SetParent(layer, true);
    // This list is how DestroyObj finds the object later, and its order is the order ShowCheckNum
    // walks.
    gameObjects.emplace_back(&marker);
}

// ---- rivals ----

void GamePlayDialog::CarSpawner_onCarplace(RaceCarController* obj)
{
    CreatRivalItem(obj);
}

void GamePlayDialog::CreatRivalItem(RaceCarController* carController)
{
    // Both loads finish later, so they carry the strip's generation and a Ref to the car, which by
    // then may be gone.
    const std::uint32_t generation = _stripGeneration;
    engine::Ref<RaceCarController> car = carController;
    engine::Assets::InstantiateAsync(RIVAL_ITEM, nullptr, [this, car, generation](engine::SceneObject* item) {
        RaceCarController* rival = car.get();
        if (!Adopt(item, generation))
            return;
        if (!rival) {
            // The item is not in gameObjects yet, so DestroyObj would not find it; it has to be
            // destroyed here.
            engine::Destroy(item);
            return;
        }
        PlaceOnStrip(*item, _rivalPart.get());
        UIRivalitem* marker = item->AddComponent<UIRivalitem>();
        engine::RectTransform::Of(*item).SetAnchoredPosition(
            {0.0f, UIRivalitem::StripY(rival->posZ(), float(RaceLevel().distance), StripHeight() - STRIP_MARGIN)});
        // Five entries in datas give 6; without a spawn rule the previous count stays.
        carnum = rival->spawnRule ? int(rival->spawnRule->datas.size()) + 1 : carnum;
        marker->SetCarController(rival);
    });
    // Its place label over the car.
    engine::Assets::InstantiateAsync(PLAYER_MARKER, nullptr, [this, car, generation](engine::SceneObject* label) {
        if (!Adopt(label, generation))
            return;
        UIPlayerMarker* marker = label->GetComponent<UIPlayerMarker>();
        if (!car || !marker || !_markerPart) {
            engine::Destroy(label);
            return;
        }
        label->transform().SetParent(_markerPart.get(), false);
        marker->Setup(car.get());
        // Labels hang under the marker layer and not on the strip, so they have a list of their
        // own, which DestroyObj clears too.
        _placeLabels.emplace_back(label);
    });
}

// ---- segments ----

void GamePlayDialog::CreateSegment()
{
    // The routine runs on the race's manager; without a race no segment markers are made.
    if (GameManager* race = GameManager::instance.get())
        race->StartRoutine(CreateSegmentMarkers(_stripGeneration), "HudSegments");
}

engine::Routine GamePlayDialog::CreateSegmentMarkers(std::uint32_t generation)
{
    // A copy, because the loop is suspended at each load and must not depend on the level's own
    // list staying unchanged.
    const std::vector<LevelSegment> segments = RaceLevel().levelSegments;
    const float distance = float(RaceLevel().distance);
    float sum = 0.0f;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Waiting for each marker before asking for the next keeps gameObjects in track order,
        // which ShowCheckNum needs.
        engine::Ref<engine::SceneObject> made = co_await engine::Assets::InstantiateAsync(CHECK_POINT_ITEM);
        engine::SceneObject* item = made.get();
        // A refused marker ends the whole routine: if the strip was cleared, the remaining ones
        // would be refused as well.
        if (!Adopt(item, generation))
            co_return;
        PlaceOnStrip(*item, _checkPointPart.get());
        item->transform().localScale = engine::Vector3::One();
        // Each marker stands at the end of its segment. Lengths 300, 500 and 200 on a 1000 long
        // level and a strip 400 high give heights 120, 320 and 400.
        sum += float(segments[i].length);
        engine::RectTransform::Of(*item).SetAnchoredPosition(
            {0.0f, distance > 0.0f ? sum / distance * StripHeight() : 0.0f});
        CheckPointItem* marker = item->GetComponent<CheckPointItem>();
        if (!marker)
            marker = item->AddComponent<CheckPointItem>();
        marker->distance = sum;
        marker->end = i + 1 == segments.size();
    }
}

// Shows the metres left on the nearest segment marker ahead and hides the labels of those already
// reached. It stops at the first one ahead, so later labels are left as they are. Rival markers in
// the same list have no CheckPointItem and are skipped.
void GamePlayDialog::ShowCheckNum()
{
    GameManager* race = GameManager::instance.get();
    const float d = race ? race->distance() : 0.0f;
    for (const engine::Ref<engine::SceneObject>& object : gameObjects) {
        CheckPointItem* marker = object ? object->GetComponent<CheckPointItem>() : nullptr;
        if (!marker)
            continue;
        engine::Text* label = marker->textDistance();
        if (marker->distance <= d) {
            screens::SetShown(label ? &label->gameObject() : nullptr, false);
            continue;
        }
        // Rounded down: a marker at 500 with 320.5 driven reads "179M".
        std::snprintf(_number, sizeof _number, "%dM", int(std::floor(marker->distance - d)));
        screens::SetText(label, _number);
        screens::SetShown(label ? &label->gameObject() : nullptr, true);
        return;
    }
}

// ---- checkpoints ----

void GamePlayDialog::PropSpawner_onSpawnCheckPoint(float dis)
{
    CreateCheckPoint(dis);
}

void GamePlayDialog::CreateCheckPoint(float dis)
{
    checkPointDistance.push_back(dis);
}

// Not a plain getter: it moves the chain on by at most one checkpoint per call, then returns the
// share of the way from the last checkpoint to the next. With a single checkpoint at 400 and the
// car at 410, it adds one at 800 and returns 10 / 400 = 0.025.
float GamePlayDialog::CheckPointGetPercent(float carPosZ)
{
    // A level whose items announce no checkpoint has nothing to climb towards.
    if (checkPointDistance.empty() || _tempIndex >= int(checkPointDistance.size()))
        return 0.0f;
    if (carPosZ >= checkPointDistance[std::size_t(_tempIndex)]) {
        _tempDistance = checkPointDistance[std::size_t(_tempIndex)];
        // The chain only grows forward: a first checkpoint at 0 or behind would add the same one for ever.
        if (_tempIndex + 1 == int(checkPointDistance.size()) && checkPointDistance.front() > 0.0f) {
            // The first checkpoint's distance is the spacing of all those added here.
            _newTempDistance = checkPointDistance.front() + _tempDistance;
            GameManager* race = GameManager::instance.get();
            // The item is spawned with the spawner's offset added, while the chain keeps the plain
            // distance that spans are measured from.
            if (ItemSpawner* items = race ? race->propSpawner.get() : nullptr)
                items->SpawnItem(ItemType::CheckPoint, RANDOM_LANE, _newTempDistance + items->offset, 0.0f, 0.0f, 0.0f);
            checkPointDistance.push_back(_newTempDistance);
        }
        ++_tempIndex;
        // Reached when the chain could not be extended; the index would otherwise run past the
        // list below.
        if (_tempIndex >= int(checkPointDistance.size()))
            return 0.0f;
    }
    const float span = checkPointDistance[std::size_t(_tempIndex)] - _tempDistance;
    // Two checkpoints at the same distance: no way between them to show.
    return span > 0.0f ? (carPosZ - _tempDistance) / span : 0.0f;
}

// ---- clearing ----

void GamePlayDialog::DestroyObj()
{
    // Objects that are already gone leave an empty Ref and are skipped.
    for (engine::Ref<engine::SceneObject>& object : gameObjects)
        if (engine::SceneObject* o = object.get())
            engine::Destroy(o);
    for (engine::Ref<engine::SceneObject>& label : _placeLabels)
        if (engine::SceneObject* o = label.get())
            engine::Destroy(o);
    gameObjects.clear();
    _placeLabels.clear();
    checkPointDistance.clear();
    // Distance and index belong to the chain just emptied and must restart with it.
    _tempDistance = 0.0f;
    _tempIndex = 0;
    ++_stripGeneration;
}
