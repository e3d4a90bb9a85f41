#pragma once
// The coin card of the briefings and the result screens: its name, and either an amount, a tag, or
// neither.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

class UiCoinItem : public engine::Component
{
public:
    // The amount shown, the tag hidden.
    void ShowCardInfo(int coinsNum);
    // As ShowCardInfo(coinsNum), the name being the text `value`.
    void ShowEndlessCardInfo(int coinsNum, int value);
    // Neither amount nor tag.
    void ShowCardInfo();
    // The tag instead of the amount.
    void ShowMoreCardInfo();

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Text> _textRewardNum;
    engine::Ref<engine::Text> _textTag;
    engine::Ref<engine::Transform> _rewardNum;
    engine::Ref<engine::Transform> _tagsPart;
    bool _bound = false;
};
