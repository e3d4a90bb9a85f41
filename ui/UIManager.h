#pragma once
// The root of the UI, kept for the whole run: the four canvas layers, the registry of the screens
// bound in the current scene, and the creation and destruction of their panels. Before every switch
// between the garage and a race scene Destroy takes every panel down and empties the registry and
// the binding table, and the next scene's screens are bound afresh; a panel that arrives from a
// binding that has been destroyed since is dropped.

#include "ui/IUIDialog.h"
#include "ui/UIComponet.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Canvas;
class Transform;
class SceneObject;
} // namespace engine

class UIManager : public engine::Component
{
public:
    // Every layer's canvas scales a 1080x1920 portrait design to the screen.
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    static constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;

    // The instance on the persistent object "(Singleton)UIManager", made on first use.
    static UIManager* Instance();

    // Makes the pool root "UIManagerPool" and the four canvases (found by name, or made when the
    // scene has none), then calls back.
    void Init(const std::function<void()>& onCreated);
    bool IsInitialised() const { return _canvasLowTran.get() != nullptr; }

    // Makes the bound layout of `type` under its layer, on a later frame; `action` gets the panel, or
    // null when it could not be made (the reason is logged).
    void CreateDialog(UIDialogType type, UICanvasType canvasType, std::function<void(engine::SceneObject*)> action);
    // Registers a screen under its type; a type registered already keeps its first screen.
    void AddDialogToDic(IUIDialog* dialog);
    // The registered screen of a type; null when none.
    IUIDialog* GetDialog(UIDialogType type) const;
    void CheckDestroy();
    void CheckPreload();
    void Destroy();

    bool IsLastShowDialog(const IUIDialog* dialog) const;
    int LastShowDialogSiblingIndex(UICanvasType canvasType) const;
    int GetMaxSiblingIndex(UICanvasType canvasType) const;
    engine::Transform* GetCanvasTran(UICanvasType canvasType) const;

    // An object template by address (inside the assets folder only), optionally under a parent.
    engine::SceneObject* CreateGoFromResources(const std::string& path, engine::Transform* parent = nullptr);

    // The item pool, kept under "UIManagerPool" (inactive, surviving scene loads). Item objects are
    // made at once: CreateComRes calls back before it returns, with null when the layout failed.
    void CreateComRes(UIComType type, const std::function<void(engine::SceneObject*)>& action);
    // An item already in the pool stays there once.
    void RecyleCom(UIComType type, const std::shared_ptr<UIComponet>& com);
    bool HaveCom(UIComType type) const { return GetComCountInPool(type) > 0; }
    int GetComCountInPool(UIComType type) const;
    // Pops an idle item; throws std::out_of_range when the type has none (test HaveCom first).
    std::shared_ptr<UIComponet> GetCom(UIComType type);
    // Fills the pool up to `count` items of the type; UIContentError when its item is not a T.
    template <class T> void PreloadCom(UIComType type, int count)
    {
        PreloadCom(type, count, [](const UIComponet& item) {
            if (!dynamic_cast<const T*>(&item))
                UIComponet::ThrowNotA(item.ComType(), item, engine::TypeName<T>());
        });
    }

    engine::SceneObject* comPool() const { return _comPool.get(); }
    // Moves on with every Destroy.
    std::uint64_t generation() const { return _generation; }

private:
    engine::Transform* SetUpCanvas(const std::string& name, UICanvasType layer);
    void PreloadCom(UIComType type, int count, const std::function<void(const UIComponet&)>& check);

    std::vector<std::pair<UIDialogType, IUIDialog*>> _dicDialogs; // in registration order
    engine::Ref<engine::Transform> _canvasLowTran, _canvasMidTran, _canvasHeightTran, _canvasTopTran;
    engine::Ref<engine::SceneObject> _comPool;
    std::vector<engine::Ref<engine::SceneObject>> desgameObjects;
    std::map<UIComType, std::vector<std::shared_ptr<UIComponet>>> _dicComPool; // stacks, top last
    std::uint64_t _generation = 0;
};
