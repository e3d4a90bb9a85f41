#pragma once
// On every pooled race effect: how long one showing lives and its slot in its pool.

#include "core/foundation/IPoolable.h"
#include "engine/core/Component.h"

class PoolEffect : public engine::Component, public IPoolable
{
public:
    PoolEffect() { _wantsCallbacks = false; }

    float duration = 0.0f; // from its pickup entry; 0 for crash and ambulance effects

    int poolIndex() const override { return _poolIndex; }
    void SetPoolIndex(int index) override { _poolIndex = index; }

private:
    int _poolIndex = 0;
};
