/*
 * Switches a bound panel between seen and unseen without deactivating its object: only the canvas
 * group's alpha and raycast blocking change. BindSubDialog must come first, since the other steps
 * work through the references it stores. Show and Hide change the canvas, run their hooks, flip
 * the flag and then raise the event; a repeated call returns at once and raises nothing.
 */
#include "ui/BaseSubDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

void BaseSubDialog::BindSubDialog(engine::SceneObject* panelGo)
{
    _panelGo = panelGo;
    _panelTran = &panelGo->transform();
    engine::CanvasGroup* group = panelGo->GetComponent<engine::CanvasGroup>();
    _canvasGroup = group ? group : panelGo->AddComponent<engine::CanvasGroup>();
    _isVisible = false;
    CanvasHideLogic();
    Init();
}

void BaseSubDialog::Show()
{
    if (_isVisible)
        return;
    CanvasShowLogic();
    AfterShow();
    // Set after AfterShow, so that hook still sees IsVisble() as false, while subscribers are told
    // true.
    _isVisible = true;
    InvokeOnShowOrHideEvent();
}

void BaseSubDialog::CanvasShowLogic()
{
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
}

void BaseSubDialog::Hide()
{
    if (!_isVisible)
        return;
    CanvasHideLogic();
    AfterHide();
    RecycleCom();
    _isVisible = false;
    InvokeOnShowOrHideEvent();
}

void BaseSubDialog::CanvasHideLogic()
{
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

engine::EventHandle BaseSubDialog::SubscibeOnShowOrHideEvent(DialogShowOrHideEventHandle handle)
{
    engine::SceneObject* go = _panelGo.get();
    return go ? OnShowOrHideEvent.Subscribe(go->GetLifetime(), std::move(handle))
              : OnShowOrHideEvent.Subscribe(std::move(handle));
}
