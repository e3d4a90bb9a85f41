/*
 * Polls two keys each frame and starts a fill tween on the bound image; without an image the keys
 * do nothing.
 */
#include "devtools/TestChangeNameAnimation.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(TestChangeNameAnimation);

void TestChangeNameAnimation::Fields(engine::Archive& a)
{
    a("image", image);
}

void TestChangeNameAnimation::Update()
{
    engine::Image* target = image.get();
    if (!target)
        return;
    // The keys are tested separately, so R and T in one frame start both tweens, R's first.
    if (engine::Input::GetKeyDown(engine::KeyCode::R))
        engine::TweenFillAmount(*target, 0.5f, 1.0f);
    if (engine::Input::GetKeyDown(engine::KeyCode::T))
        engine::TweenFillAmount(*target, 0.8f, 1.0f);
}
