#include "ui/UIDialog.h"

#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "core/config/LanguageManager.h"
#include "core/foundation/TimerManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

engine::SceneObject* UIDialogBase::PanelGo() const
{
    engine::Transform* t = _panelTran.get();
    return t ? &t->gameObject() : nullptr;
}

int UIDialogBase::SiblingIndex() const
{
    engine::Transform* t = _panelTran.get();
    return t ? t->GetSiblingIndex() : 0;
}

int UIDialogBase::OffsetSiblingIndex() const
{
    engine::Transform* t = _panelTran.get();
    if (!t || !t->parent())
        return 0;
    return t->GetSiblingIndex() - (t->parent()->childCount() - 1);
}

engine::Lifetime UIDialogBase::PanelLifetime() const
{
    engine::Transform* t = _panelTran.get();
    return t ? t->gameObject().GetLifetime() : engine::Lifetime{};
}

void UIDialogBase::BindDialogType(UIDialogType uiDialogType)
{
    _dialogType = uiDialogType;
    _canvasType = UIContent::Instance()->GetDialogCanvasType(uiDialogType);
}

void UIDialogBase::Init()
{
    // A screen outlives its panels: it listens to the language once, not once per panel.
    if (_languageSubscribed)
        return;
    _languageSubscribed = true;
    LanguageManager::Instance()->OnLanguageTypeChange.Subscribe([this] {
        SubscriptionLanguageChanged();
        OnLanguageChangedImmediate();
    });
}

void UIDialogBase::InstantiatePanel(std::function<void()> onCreate)
{
    _isPreloading = true;
    UIManager::Instance()->CreateDialog(
        _dialogType, _canvasType,
        [this, onCreate = std::move(onCreate)](engine::SceneObject* panel) { OnPanelCreated(panel, onCreate); });
}

void UIDialogBase::OnPanelCreated(engine::SceneObject* panel, const std::function<void()>& onCreate)
{
    _isPreloading = false;
    if (!panel) {
        // The loader has said why; the next Show tries again instead of waiting for ever.
        _showPending = false;
        return;
    }
    _hadPreLoad = true;
    _panelTran = &panel->transform();
    engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
    if (!group)
        group = panel->AddComponent<engine::CanvasGroup>();
    _canvasGroup = group;
    panel->SetActive(true);
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    try {
        Init();
    } catch (const std::exception& e) {
        // A panel its screen cannot use is refused whole; the rest of the UI goes on.
        engine::Log::Error("layout '" + UIContent::Instance()->GetDialogPath(_dialogType) + "' of " + DialogName() +
                           ": " + e.what() + "; the screen stays hidden");
        engine::Destroy(panel);
        _panelTran.reset();
        _canvasGroup.reset();
        _hadPreLoad = false;
        _showPending = false;
        return;
    }
    if (onCreate)
        onCreate();
    if (_showPending) {
        _showPending = false;
        RunShowSteps();
    }
}

void UIDialogBase::Show()
{
    if (_isVisible)
        return;
    // Bound in an earlier scene is not enough: its panel is gone with that scene's binding.
    if (UIManager::Instance()->GetDialog(_dialogType) != this) {
        engine::Log::Error(DialogName() + " is shown but not bound in this scene");
        return;
    }
    if (!_hadPreLoad) {
        // One pending show at a time: the panel being created shows the screen when it arrives.
        _showPending = true;
        if (!_isPreloading)
            InstantiatePanel({});
        return;
    }
    RunShowSteps();
}

void UIDialogBase::Show(bool isLast, int offsetIndex)
{
    Show();
    SetHierarchy(isLast, offsetIndex);
}

void UIDialogBase::RunShowSteps()
{
    _inShowSteps = true;
    _hidePending = false;
    CanvasShowLogic();
    AfterShow();
    _inShowSteps = false;
    _isVisible = true;
    InvokeVisbleChangedEvent();
    // The screen is not marked visible until AfterShow returns, so a Hide from inside it would do
    // nothing; it was kept and runs now, with every hide hook.
    if (_hidePending) {
        _hidePending = false;
        Hide();
    }
}

void UIDialogBase::CanvasShowLogic()
{
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
}

void UIDialogBase::AfterShow()
{
    if (_languageChangedTrigger) {
        LoadStaticInfo();
        OnLanguageChanged();
        _languageChangedTrigger = false;
    }
    if (!_updateSubscription) {
        TimerManager* hub = TimerManager::Instance();
        _updateHub = hub;
        _updateSubscription = hub->UpdateEvent.Subscribe(PanelLifetime(), [this] { Update(); });
    }
}

void UIDialogBase::Hide()
{
    // A hide while the panel is still being made cancels the show it waits for.
    _showPending = false;
    if (_inShowSteps) {
        _hidePending = true;
        return;
    }
    if (!_isVisible)
        return;
    CanvasHideLogic();
    AfterHide();
    RecycleCom();
    UnloadTexture();
    _isVisible = false;
    InvokeVisbleChangedEvent();
}

void UIDialogBase::CanvasHideLogic()
{
    // A show clip still playing would write the panel's alpha back over the hide.
    if (engine::SceneObject* panel = PanelGo())
        if (engine::Animation* anim = panel->GetComponent<engine::Animation>())
            anim->Stop();
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

void UIDialogBase::AfterHide()
{
    StopUpdate();
}

void UIDialogBase::StopUpdate()
{
    if (_updateSubscription) {
        if (TimerManager* hub = _updateHub.get())
            hub->UpdateEvent.Unsubscribe(*_updateSubscription);
        _updateSubscription.reset();
    }
}

void UIDialogBase::SetHierarchy(bool isLast, int offsetIndex)
{
    engine::Transform* t = _panelTran.get();
    if (!t)
        return;
    UIManager* root = UIManager::Instance();
    if (isLast) {
        if (!root->IsLastShowDialog(this))
            t->SetAsLastSibling();
        return;
    }
    t->SetSiblingIndex(std::max(0, root->LastShowDialogSiblingIndex(_canvasType) + offsetIndex));
}

void UIDialogBase::Preload()
{
    if (!_hadPreLoad && !_isPreloading)
        InstantiatePanel({});
}

void UIDialogBase::IsDestroy()
{
    _hidePending = false;
    _hadPreLoad = false;
    _isPreloading = false;
    _showPending = false;
    _isVisible = false;
    _panelTran.reset();
    _canvasGroup.reset();
    StopUpdate();
}

void UIDialogBase::InvokeVisbleChangedEvent()
{
    OnVisbleChangedEvent.Raise(_isVisible);
}

engine::Transform& UIDialogBase::FindTran(std::string_view path) const
{
    engine::Transform* panel = _panelTran.get();
    engine::Transform* found = panel ? panel->Find(path) : nullptr;
    if (!found)
        throw UIDialogBindError("no object '" + std::string(path) + "'");
    return *found;
}

engine::Button& UIDialogBase::BindButton(std::string_view path)
{
    engine::Button& button = Find<engine::Button>(path);
    button.onClick.Subscribe(button.GetLifetime(), [this, b = &button] { OnBtnClick(b); });
    return button;
}
