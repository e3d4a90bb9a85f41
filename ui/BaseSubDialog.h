#pragma once
// Base of a panel inside a screen: bound to its object hidden, then shown and hidden by alpha and
// pointer blocking, telling its subscribers after each change.

#include "ui/IBaseSubDialog.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

class BaseSubDialog : public IBaseSubDialog
{
public:
    using DialogShowOrHideEventHandle = std::function<void(bool isVisble)>;

    engine::Event<bool> OnShowOrHideEvent;

    bool IsVisble() const override { return _isVisible; }
    void SetIsVisble(bool visible) override { _isVisible = visible; }
    engine::SceneObject* PanelGo() const override { return _panelGo.get(); }
    engine::Transform* PanelTran() const override { return _panelTran.get(); }
    // Takes the object (and its canvas group, added when it has none), hides it, then Init.
    void BindSubDialog(engine::SceneObject* panelGo) override;
    void Init() override {}
    void Show() override;
    void CanvasShowLogic() override;
    void Hide() override;
    void CanvasHideLogic() override;
    void AfterShow() override {}
    void AfterHide() override {}
    void RecycleCom() override {}
    virtual void Update() {}
    virtual void OnBtnClick(engine::Button* /*btn*/) {}

    // The handle unsubscribes; a subscription ends with the panel's object.
    engine::EventHandle SubscibeOnShowOrHideEvent(DialogShowOrHideEventHandle handle);
    void UnsubscribeOnShowOrHideEvent(engine::EventHandle& handle) { OnShowOrHideEvent.Unsubscribe(handle); }
    void InvokeOnShowOrHideEvent() { OnShowOrHideEvent.Raise(_isVisible); }

protected:
    engine::Ref<engine::SceneObject> _panelGo;
    engine::Ref<engine::Transform> _panelTran;
    bool _isVisible = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
