#pragma once
// Base of every screen and popup. Each screen class has one lazily created instance for the whole run
// and, while its scene binds it, one panel: its layout, created under its canvas layer on first show
// or preload and shown and hidden through the canvas group on the panel's root (alpha and pointer
// blocking), never deactivated. Panels are destroyed together by the UI root before a scene switch;
// the instance then makes a new one after the next binding.
//
// Hooks run in this order: Init once per panel (bind children by path, subscribe buttons), then for
// each show CanvasShowLogic, AfterShow (the language texts when stale; Update runs every frame from
// here), and for each hide CanvasHideLogic, AfterHide (Update stops), RecycleCom, UnloadTexture.

#include "ui/IUIDialog.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

class TimerManager;

// A panel without a child that its screen's Init binds: what was looked for and where.
class UIDialogBindError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class UIDialogBase : public IUIDialog
{
public:
    using DialogVisbleChangedEventHandle = std::function<void(bool isVisble)>;

    // Raised after every show and hide with the new visibility.
    engine::Event<bool> OnVisbleChangedEvent;

    UIDialogType DialogType() const override { return _dialogType; }
    UICanvasType CanvasType() const override { return _canvasType; }
    bool IsVisble() const override { return _isVisible; }
    void SetIsVisble(bool visible) override { _isVisible = visible; }
    engine::SceneObject* PanelGo() const override;
    engine::Transform* PanelTran() const override { return _panelTran.get(); }
    int SiblingIndex() const override;
    int OffsetSiblingIndex() const override;

    void BindDialogType(UIDialogType uiDialogType) override;
    void Init() override;
    void Show() override;
    // Show, then orders the panel on its layer (see SetHierarchy).
    void Show(bool isLast, int offsetIndex);
    void CanvasShowLogic() override;
    void AfterShow() override;
    void Hide() override;
    void HideByAnim() override {}
    void CanvasHideLogic() override;
    void AfterHide() override;
    void RecycleCom() override {}
    void UnloadTexture() override {}
    // isLast: the panel becomes the topmost of its layer unless it is already the topmost shown one;
    // otherwise it goes to the highest index of the layer's shown screens plus offsetIndex.
    void SetHierarchy(bool isLast, int offsetIndex) override;
    void Preload() override;
    void LoadStaticInfo() override {}
    void OnLanguageChanged() override {}
    void IsDestroy() override;

    // Runs every frame while the screen is shown.
    virtual void Update() {}
    // Every button bound with BindButton reports its clicks here.
    virtual void OnBtnClick(engine::Button* /*btn*/) {}
    // At once when the language changes (the texts themselves are refreshed at the next show).
    virtual void OnLanguageChangedImmediate() {}

    // The class name, for messages.
    virtual std::string DialogName() const = 0;
    // Ends with the panel: callbacks a screen hands out (delays, tween and clip completions, video
    // results) carry it so that nothing runs into a hidden screen's destroyed panel.
    engine::Lifetime PanelLifetime() const;
    bool HasPanel() const { return _panelTran.get() != nullptr; }
    bool IsPreloading() const { return _isPreloading; }

protected:
    UIDialogBase() = default;

    // Init helpers: the child of the panel at `path` and its component; UIDialogBindError when the
    // layout lacks it, which refuses the panel (the screen stays hidden, the error names the path).
    engine::Transform& FindTran(std::string_view path) const;
    template <class C> C& Find(std::string_view path) const
    {
        engine::Transform& t = FindTran(path);
        if (C* c = t.gameObject().GetComponent<C>())
            return *c;
        throw UIDialogBindError("no " + engine::TypeName<C>() + " on '" + std::string(path) + "'");
    }
    // The button at `path`, its clicks sent to OnBtnClick.
    engine::Button& BindButton(std::string_view path);

    engine::Ref<engine::Transform> _panelTran;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

private:
    void InstantiatePanel(std::function<void()> onCreate);
    void OnPanelCreated(engine::SceneObject* panel, const std::function<void()>& onCreate);
    void RunShowSteps();
    void InvokeVisbleChangedEvent();
    void SubscriptionLanguageChanged() { _languageChangedTrigger = true; }
    void StopUpdate();

    UIDialogType _dialogType = UIDialogType::SettlementDialog;
    UICanvasType _canvasType = UICanvasType::Low;
    bool _isVisible = false;
    bool _hadPreLoad = false;
    bool _isPreloading = false;
    bool _showPending = false; // a Show waits for the panel being created
    bool _inShowSteps = false; // CanvasShowLogic and AfterShow are running
    bool _hidePending = false; // a Hide asked for while they ran: done once the show is complete
    bool _languageChangedTrigger = true;
    bool _languageSubscribed = false;
    engine::Ref<TimerManager> _updateHub;
    std::optional<engine::EventHandle> _updateSubscription;
};

// Base is UIDialogBase, or a class of its own between the two for what several screens share.
template <class T, class Base = UIDialogBase> class UIDialog : public Base
{
    static_assert(std::is_base_of_v<UIDialogBase, Base>);

public:
    using Base::Base;

    // The single instance, created on first use.
    static T* Instance()
    {
        auto& slot = Slot();
        if (slot)
            return slot.get();
        static std::mutex lylock;
        std::lock_guard<std::mutex> guard(lylock);
        if (!slot)
            slot = std::make_unique<T>();
        return slot.get();
    }

    std::string DialogName() const override { return engine::TypeName<T>(); }

private:
    // Cleared with every new runtime, so that a test starts without screens.
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> slot;
        static engine::StaticReset reset([] { slot.reset(); });
        return slot;
    }
};
