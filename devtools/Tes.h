#pragma once
// The chest test scene: a fresh chest count, the UI framework started, and the chest screen shown
// one second later. The scene binds the chest screen and holds what it uses.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Tes : public engine::Component
{
public:
    static constexpr float SHOW_DELAY = 1.0f;

protected:
    void Start() override;

private:
    engine::Routine ShowChest();
};
