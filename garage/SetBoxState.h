#pragma once
// On the chest model of the chest room: plays the chest's drop and its opening.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
}

class SetBoxState : public engine::Component
{
public:
    static constexpr const char* ANIM_NAME_BOXIN = "BoxIn";
    static constexpr const char* ANIM_NAME_BOXOPEN = "BoxOpen";

    engine::Ref<engine::Animation> boxAnim;

    void Fields(engine::Archive& a) override;

    // The drop when isBoxIn, else the opening.
    void PlayBoxAnim(bool isBoxIn);
};
