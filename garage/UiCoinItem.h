#pragma once
// A coin card ("GoldCardItem"): the coins of a reward, with the coins' name or a caption of its own.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class UiCoinItem : public engine::Component
{
public:
    static constexpr int COINS_NAME = 1003006;

    engine::Ref<engine::Text> _textName;
    engine::Ref<engine::Text> _textRewardNum;
    engine::Ref<engine::Text> _textTag;
    engine::Ref<engine::SceneObject> _rewardNum;
    engine::Ref<engine::SceneObject> _tagsPart;

    void Fields(engine::Archive& a) override;

    // The amount as a plain number, no tag.
    void ShowCardInfo(int coinsNum);
    // As ShowCardInfo, captioned with the text of `value`.
    void ShowEndlessCardInfo(int coinsNum, int value);

protected:
    void Awake() override;
};
