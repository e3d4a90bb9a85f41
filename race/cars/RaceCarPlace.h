#pragma once
// The place label above a rival: shows the picture of its current race placing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}
class RaceCarController;

class RaceCarPlace : public engine::Component
{
public:
    std::vector<std::string> placeSprites; // entry p - 1 shows place p; later places show the last
    engine::Ref<engine::SpriteRenderer> placeSpriteRenderer;
    engine::Ref<RaceCarController> carController;

    void Fields(engine::Archive& a) override;

protected:
    void Start() override;
    void Update() override;
};
