#pragma once
// The marker of one segment end on the HUD's progress strip: grey until the player has driven that
// far, green afterwards; the first marker not reached shows the metres left to it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class CheckPointItem : public engine::Component
{
public:
    float distance = 0.0f; // metres from the race start to the segment end
    bool end = false;      // the marker of the last segment

    // The marker's step for `driven` metres.
    void CheckPointData(float driven);
    engine::Text* textDistance() const { return _textDistance.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Bind();

    engine::Ref<engine::SceneObject> _goCheckPointGray;
    engine::Ref<engine::SceneObject> _goCheckPointRed;
    engine::Ref<engine::SceneObject> _goCheckPointGreen;
    engine::Ref<engine::Text> _textDistance;
    bool _bound = false;
};
