#pragma once
// One piece of road, taken from its kind's pool by the track generator and handed back to it once
// the player car has left it far enough behind.

#include "core/foundation/IPoolable.h"
#include "core/foundation/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TrackSpawner;

class Track : public engine::Component, public IPoolable
{
public:
    ObjectPool<Track>* pool = nullptr; // the pool of its kind, owned by `trackSpawner`
    engine::Ref<TrackSpawner> trackSpawner;

    int poolIndex() const override { return _poolIndex; }
    void SetPoolIndex(int index) override { _poolIndex = index; }

    // The player car is at least the tuning's outOfViewDistance times the scale factor past it.
    bool IsOutOfView() const;

protected:
    void Update() override;

private:
    int _poolIndex = 0;
    float _outOfViewDistanceScale = 2.0f;
};
