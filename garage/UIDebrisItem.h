#pragma once
// The fragment card of the chest: a car's picture and name, the fragments just granted, and a bar
// from the count before them towards the car's goal (its next star, its assembly, or none at the top
// star), which ShowProgress fills to the count now.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;

class UIDebrisItem : public engine::Component
{
public:
    static constexpr float FILL_SECONDS = 1.0f;

    CarConfig* carConfig() const { return _carConfig; }

    // Fills the card for catalogue entry `carid` (0-based) after a reward of `rewardPieceNum`
    // fragments that has been granted already.
    void ShowCardInfo(int carid, int rewardPieceNum);
    void ShowProgress();

    int oldCarDebrisNum = 0;
    float fillAmount() const { return _fillAmount; }

protected:
    void Awake() override;

private:
    // What the car's fragments count towards.
    struct Goal
    {
        bool owned = false;
        bool top = false; // owned at its top star: no goal
        int goal = 0;
        int current = 0;
    };
    Goal ReadGoal() const;
    void Bind();
    void NormalState();
    void RisingState();
    void AssemblyState();
    // Owned at its top star: the card without its bars.
    void TopState();
    void MissingCaption(const Goal& g);
    void FillTo(float amount, void (UIDebrisItem::*then)());

    CarConfig* _carConfig = nullptr;
    engine::Ref<engine::Image> _barStateNormal, _barStateRising, _barStateUp;
    engine::Ref<engine::SceneObject> _stateNormal, _stateRising;
    engine::Ref<engine::Text> _txtBar, _textStateTitle;
    engine::Ref<engine::Image> _imgVehicle, _imgVehicleType;
    engine::Ref<engine::Text> _textVehicleName, _textVehiclePieceRewardNum;
    float _fillAmount = 0.0f;
    bool _bound = false;
};
