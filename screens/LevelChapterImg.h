#pragma once
// On the level map's chapter name picture: one sprite per chapter, indexed by chapter - 1.

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

class LevelChapterImg : public engine::Component
{
public:
    std::vector<std::shared_ptr<engine::Sprite>> images;

    void Fields(engine::Archive& a) override;
};
