#pragma once
// A picture for the UI: a rect of a texture (pixels, origin bottom-left) with an optional 9-slice
// border (left, bottom, right, top, in pixels) that sliced images keep unstretched.

#include "engine/render/Texture2D.h"
#include "engine/render/Vector4.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>

namespace engine {

class Sprite
{
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;      // in texture pixels
    Vector4 border; // x left, y bottom, z right, w top
    float pixelsPerUnit = 1.0f;

    // The texture coordinates of a point of the sprite's rect given in pixels from its lower-left.
    Vector2 UvAt(Vector2 pixels) const;
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

} // namespace engine
