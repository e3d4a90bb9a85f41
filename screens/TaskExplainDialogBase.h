#pragma once
// What the two garage briefings share: the in and out clips, the reward card row (a card that arrives
// after its showing has ended is dropped), Shut back to the lobby and Next on to the vehicle selection.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace engine

class TaskExplainDialogBase : public UIDialogBase
{
public:
    static constexpr const char* Coin_ITEM = "GoldCardItem";

    static constexpr const char* PATH_CARDS =
        "MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content";
    static constexpr const char* PATH_NEXT = "MiddlePart/ButtonNext";
    static constexpr const char* PATH_CLOSE = "MiddlePart/ExplainPart/ButtonShut";

    void Init() override;
    void CanvasShowLogic() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // Drops the reward cards, and any still loading.
    void Destroy();

    const std::vector<engine::Ref<engine::SceneObject>>& caritems() const { return _caritems; }

protected:
    TaskExplainDialogBase(const char* animIn, const char* animOut) : _animIn(animIn), _animOut(animOut) {}

    // Starts a new showing of the reward row; its cards carry the number returned.
    std::uint32_t NextCardGeneration() { return ++_cardGeneration; }
    // Keeps a loaded card in the reward row; false (and the card destroyed) once its showing has ended.
    bool AdoptCard(engine::SceneObject* card, std::uint32_t generation);
    // Next, between its sound and the switch to the vehicle selection camera.
    virtual void OpenVehicleSelection() = 0;

    engine::Ref<engine::Text> _textTaskMsg, _textRewardMsg, _textBtnNext;
    engine::Ref<engine::Transform> _vehicleCardReward;

private:
    const char* _animIn;
    const char* _animOut;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Button> _btnNext, _btnBack;
    std::vector<engine::Ref<engine::SceneObject>> _caritems;
    std::uint32_t _cardGeneration = 0;
};
