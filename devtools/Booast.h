#pragma once
// Reads the optional file "BooastConfig.txt" of the assets folder when it starts; only logs that it did.

#include "engine/core/Component.h"

class Booast : public engine::Component
{
public:
    static constexpr const char* CONFIG = "BooastConfig";

protected:
    void Start() override;
};
