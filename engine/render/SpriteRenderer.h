#pragma once
// A flat picture in the world (place labels, markers): the sprite by name, a tint and mirroring.

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class SpriteRenderer : public Renderer
{
public:
    std::string sprite; // sprite name or address; empty draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Fields(Archive& a) override;
};

} // namespace engine
