#pragma once
// A test scene's fill animation: R tweens the image's fill to 0.5, T to 0.8, each over a second.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class TestChangeNameAnimation : public engine::Component
{
public:
    engine::Ref<engine::Image> image;

    void Fields(engine::Archive& a) override;

protected:
    void Update() override;
};
