/*
 * Lays the road from pooled pieces and eases its bend over time. Init resolves the rules, builds
 * one pool per piece kind the segments can draw, lays the race road or the intro stretch, and
 * calls back unless the rules or pools failed. After that, pieces left behind come in through
 * Recycle, which frees them and lays the next index, while Update moves the bend. Laying reads the
 * segment copy and the pools, so both must be ready first.
 */
#include "race/track/TrackSpawner.h"

#include "race/flow/GameManager.h"

#include "core/config/GameConstants.h"
#include "core/config/GlobalConfig.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBend.h"

#include <algorithm>
#include <cstdlib>

ENGINE_REGISTER_COMPONENT(TrackSpawner);

void TrackSpawner::Fields(engine::Archive& a)
{
    a("prePlaceTrackRule", prePlaceTrackRule);
    a("prePlaceCurveRule", prePlaceCurveRule);
    a("prePlaceDayTime", prePlaceDayTime);
    a("isPrePlace", isPrePlace);
    a("poolCount", poolCount);
}

// ---- set-up ----

engine::Routine TrackSpawner::Init(std::function<void()> onComplted, bool isPrePlace)
{
    // Stored first, because ResolveRules reads the member to choose between the intro's rules and
    // the level's.
    this->isPrePlace = isPrePlace;
    if (std::string problem = ResolveRules(); !problem.empty()) {
        engine::Log::Error("The road cannot be laid: " + problem);
        co_return;
    }
    co_await InitTrackPool();
    // The flag carries the outcome of the pool routine; after a missing template some kinds would
    // have no pool to draw from.
    if (!_poolsBuilt)
        co_return;
    if (isPrePlace)
        PrePlaceTrack(true);
    else
        BuildTrack();
    if (onComplted)
        onComplted();
}

// Returns the first problem found as text, or an empty string once the rules, the time of day and
// the segment copy are set.
std::string TrackSpawner::ResolveRules()
{
    GameManager* race = GameManager::instance.get();
    if (isPrePlace) {
        _trackRule = prePlaceTrackRule;
        _curveRule = prePlaceCurveRule;
        _dayTime = prePlaceDayTime;
        _ruleName = "prePlaceTrackRule of '" + transform().Path() + "'";
    } else {
        // Checked in this branch alone, since the intro's rules come from the component itself and
        // need no race manager.
        if (!race)
            return "there is no race manager";
        const Level& level = race->level;
        if (!race->globalConfig)
            return "the race manager has no tuning";
        if (race->globalConfig->viewTrackCount < 1)
            return "viewTrackCount must be at least 1, found " + std::to_string(race->globalConfig->viewTrackCount);
        _dayTime = level.dayTime;
        _ruleName = "'" + level.trackRule.address + "'";
        if (level.trackRule.empty())
            return "level " + std::to_string(level.levelIndex) + " (" + level.sceneName() + ") names no trackRule";
        _trackRule = engine::Assets::Load(level.trackRule);
        if (!_trackRule)
            return "the trackRule " + _ruleName + " could not be loaded";
        // A level may name no curve rule; with the pointer cleared, UpdateCurve leaves the bend
        // alone.
        _curveRule.reset();
        if (!level.curveRule.empty()) {
            _curveRule = engine::Assets::Load(level.curveRule);
            if (!_curveRule)
                return "the curveRule '" + level.curveRule.address + "' could not be loaded";
            if (std::string problem = _curveRule->Problem(); !problem.empty())
                return "the curveRule '" + level.curveRule.address + "' " + problem;
        }
    }
    if (!_trackRule)
        return "the track rule " + _ruleName + " is missing";
    if (std::string problem = _trackRule->Problem(); !problem.empty())
        return "the track rule " + _ruleName + " " + problem;
    // A level's curve rule has passed this check above; here it reaches the intro's.
    if (_curveRule)
        if (std::string problem = _curveRule->Problem(); !problem.empty())
            return "the curve rule of " + _ruleName + " " + problem;
    // The rule asset is shared; the intro reverses this copy of its segment list.
    _segments = _trackRule->segments;
    return {};
}

engine::Routine TrackSpawner::InitTrackPool()
{
    _poolsBuilt = false;
    for (const TrackSegment& segment : _segments) {
        for (const TrackInfo& info : segment.current->tracks) {
            // The same kind can appear in several groups; its first mention builds the pool and
            // later ones share it.
            if (_trackPools.count(info.trackType))
                continue;
            const std::string key(engine::EnumName(info.trackType));
            engine::Ref<engine::SceneObject> model = co_await engine::Assets::InstantiateAsync(key);
            if (!model) {
                engine::Log::Error("can not find the prefab:" + key);
                co_return;
            }
            // This copy stays switched off and never joins the pool; CreateTrack instantiates the
            // pieces from the same key.
            model->name = "TrackTemplate";
            model->SetActive(false);
            _trackPools[info.trackType] = std::make_unique<ObjectPool<Track>>(
                poolCount, [this, key](ObjectPool<Track>& pool) { return CreateTrack(pool, key); },
                [](Track* track) { track->gameObject().SetActive(true); },
                [](Track* track) { track->gameObject().SetActive(false); }, false);
        }
    }
    _poolsBuilt = true;
}

Track* TrackSpawner::CreateTrack(ObjectPool<Track>& pool, const std::string& key)
{
    engine::SceneObject* piece = engine::Assets::Instantiate(key, &transform());
    if (!piece) {
        // The template loaded before; keep the pool whole with an empty piece.
        engine::Log::Error("can not find the prefab:" + key);
        piece = engine::SceneObject::Create(key, &transform());
    }
    // The keyword is written either way, so a material left lit or unlit before still follows this
    // road's time of day.
    const bool emission = _dayTime == DayTime::Night || _dayTime == DayTime::Morning;
    for (engine::MeshRenderer* renderer : piece->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& material : renderer->sharedMaterials())
            if (material)
                material->SetKeyword("_EMISSION", emission);
    Track* track = piece->AddComponent<Track>();
    track->pool = &pool;
    // Recycling needs both links: without the generator Track::Update hands nothing back, and
    // without the pool Recycle frees nothing.
    track->trackSpawner = this;
    piece->SetActive(false);
    return track;
}

// ---- laying ----

void TrackSpawner::BuildTrack()
{
    if (_trackRule->wrapType != TrackWrap::Repeat)
        return;
    // With a count of 10 this lays indices 0 to 9; once all are placed the spawn index is 10,
    // where the first Recycle goes on.
    const int count = GameManager::instance->globalConfig->viewTrackCount;
    for (int index = 0; index < count; ++index)
        SpawnTrack(index);
}

void TrackSpawner::SpawnTrack(int index)
{
    if (_segments.empty() || index < 0)
        return;
    // The index wraps around the plan: with 3 segments, index 7 uses segment 1.
    const TrackSegment& segment = _segments[std::size_t(index) % _segments.size()];
    // Index 0 starts one piece length behind z 1, index 1 at z 1, index 5 four lengths further on.
    // The counter moves only when a piece was placed, so Recycle tries a failed index again.
    if (Place(segment, float(index - 1) * GameConstants::TrackLength + 1.0f))
        ++_trackSpawnIndex;
}

void TrackSpawner::PrePlaceTrack(bool reverse)
{
    // Segments A, B, C end up as C at z 0, B one length on and A two lengths on.
    if (reverse)
        std::reverse(_segments.begin(), _segments.end());
    for (std::size_t i = 0; i < _segments.size(); ++i)
        Place(_segments[i], float(i) * GameConstants::TrackLength);
}

// Draws the kind anew on each call, so one segment can yield different pieces. Null means that the
// group had nothing to draw or the kind has no pool.
Track* TrackSpawner::Place(const TrackSegment& segment, float z)
{
    const TrackInfo* info = segment.current ? segment.current->GetRandomTrack() : nullptr;
    if (!info)
        return nullptr;
    auto pool = _trackPools.find(info->trackType);
    if (pool == _trackPools.end())
        return nullptr;
    Track* track = pool->second->Acquire();
    track->transform().localPosition = engine::Vector3(0.0f, 0.0f, z);
    return track;
}

void TrackSpawner::Recycle(Track& track)
{
    // Freed before the next piece is laid, so the same object is available again if its kind is
    // drawn.
    if (track.pool)
        track.pool->Free(&track);
    SpawnTrack(_trackSpawnIndex);
}

// ---- world bend ----

void TrackSpawner::Update()
{
    UpdateCurve();
}

// Can return null, also when the race manager exists but holds no bend; callers check for it.
engine::WorldBend* TrackSpawner::CurveController() const
{
    // The race manager holds the road's bend; the intro scene has only its own.
    if (GameManager* race = GameManager::instance.get())
        return race->curveController.get();
    return engine::WorldBend::Active();
}

void TrackSpawner::UpdateCurve()
{
    if (!_curveRule)
        return;
    _curveTimer += engine::Time::deltaTime();
    const std::vector<CurveInfo>& infos = _curveRule->curveInfos;
    // Searches from the end for the latest record already begun. With starts at 20 and 40, a clock
    // of 45 gives index 1, and one below 20 gives -1, which leaves the bend untouched.
    int index = int(infos.size()) - 1;
    while (index >= 0 && !(infos[std::size_t(index)].enterCurveTime <= _curveTimer))
        --index;
    if (index < 0)
        return;
    const CurveInfo& info = infos[std::size_t(index)];
    // The start value is taken once per record; read again each frame, it would be the value just
    // written and the easing would lose its fixed start.
    if (index > _lastCurveIndex) {
        // A new bend starts from where its own axis stands, never from the other axis.
        if (const engine::WorldBend* bend = CurveController())
            lastMaxCurveValue = info.IsHorizontal() ? bend->horizontalBend : bend->verticalBend;
        _lastCurveIndex = index;
    }
    // Going from 2 to a target of -4 in 10 seconds, 5 seconds in gives 0.5 and a bend of -1. The
    // fraction is not capped here and passes 1 after the fade.
    const float fraction = info.curveFadeTime > 0.0f ? (_curveTimer - info.enterCurveTime) / info.curveFadeTime : 1.0f;
    SetCurveTrackValue(info.curveDirection, engine::Mathf::Lerp(lastMaxCurveValue, info.Target(), fraction));
}

void TrackSpawner::SetCurveTrackValue(CurveDirection curveDir, float curveValue)
{
    engine::WorldBend* bend = CurveController();
    if (!bend)
        return;
    // Only the named axis is written; the other keeps the bend its last record left there.
    switch (curveDir) {
    case CurveDirection::Left:
    case CurveDirection::Right:
        bend->horizontalBend = curveValue;
        break;
    case CurveDirection::Up:
    case CurveDirection::Down:
        bend->verticalBend = curveValue;
        break;
    }
}
