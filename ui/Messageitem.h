#pragma once
// A pooled one-line message that plays its show clip; free for the next message once the clip ends.

#include "ui/UIComponet.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animation;
class Text;
} // namespace engine

class Messageitem : public UIComponet
{
public:
    static constexpr const char* ANIM_NAME_SHOW = "MessageItemShow";

    void Init() override;
    void Recycle() override;
    // Out of the pool the item is free again (Recycle stopped its clip before the end).
    void ReUse() override { _isCanUse = true; }

    // First among its siblings, with the text, playing the show clip.
    void ShowMessageByAnim(const std::string& message);
    bool IsCanUse() const { return _isCanUse; }

private:
    engine::Ref<engine::Text> _txtMessage;
    engine::Ref<engine::Animation> _anim;
    bool _isCanUse = false;
};
