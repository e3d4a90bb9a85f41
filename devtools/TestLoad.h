#pragma once
// A test scene that loads the player car template under its own object and logs when it is there.

#include "engine/core/Component.h"

class TestLoad : public engine::Component
{
public:
    static constexpr const char* CAR = "Player1";

protected:
    void Start() override;
};
