/*
 * Plays one of two named clips on the animation held in the `boxAnim` field, and does nothing
 * while that reference is empty.
 */
#include "garage/SetBoxState.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SetBoxState);

void SetBoxState::Fields(engine::Archive& a)
{
    a("boxAnim", boxAnim);
}

void SetBoxState::PlayBoxAnim(bool isBoxIn)
{
    if (engine::Animation* anim = boxAnim.get())
        anim->Play(isBoxIn ? ANIM_NAME_BOXIN : ANIM_NAME_BOXOPEN);
}
