#pragma once
// A message panel on top of its layer: one line that its show clip fades in and out.

#include "ui/Messageitem.h"
#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class CanvasGroup;
class Text;
} // namespace engine

class MessageDialog : public UIDialog<MessageDialog>
{
public:
    static constexpr const char* ANIM_NAME_SHOW = "MessageItemShowOnly";

    void Init() override;
    void AfterShow() override;
    void RecycleCom() override;

    void ShowMsgOnly(const std::string& message);
    void ShowMsgMore(const std::string& message) { ShowMsgOnly(message); }

private:
    engine::Ref<engine::Transform> _messageItemRoot;
    std::vector<std::shared_ptr<Messageitem>> _listMessageItem;
    engine::Ref<engine::CanvasGroup> _messageItemCanvasGroup;
    engine::Ref<engine::Animation> _messageItemAnim;
    engine::Ref<engine::Text> _txtInfo;
};
