#pragma once
// On the level map's content: shows the viewed chapter's part of the picture (its level items come
// alive with it) and its background, sizes the scrolled content for the chapter and scrolls it
// towards the frontier.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

class LevelPanelUIContentSetHeight : public engine::Component
{
public:
    static constexpr float SCROLL_TIME = 1.0f;

    // One of each per chapter, indexed by chapter - 1.
    std::vector<engine::Ref<engine::SceneObject>> regionLevelPart;
    std::vector<engine::Ref<engine::SceneObject>> backGround;
    std::vector<float> contentSetHeight;
    engine::Ref<engine::RectTransform> content;

    void Fields(engine::Archive& a) override;

    void SetRegionLevelPart(int chapter);
    void AnimPause(int chapter);

    // The part of the scrollable height to scroll to in `chapter` with the frontier at `level`.
    static float ScrollFraction(int chapter, int level);
    // Where the content rests with `offset` scrolled: its local height.
    float RestingHeight(float offset) const;
    float ViewportHeight() const;

protected:
    void Awake() override;
    void Update() override;
};
