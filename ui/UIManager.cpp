/*
 * Builds the layer canvases, starts panel loads onto them, keeps the table of bound screens and
 * stacks idle items by type for reuse. Init has to run before CreateDialog, which otherwise finds
 * no canvas and hands its callback null. Panels are recorded as they arrive, and Destroy takes
 * them and the screen table down together, while the canvases, the pool root and the pooled items
 * stay. A generation counter ties each asynchronous load to the binding that asked for it.
 */
#include "ui/UIManager.h"

#include "ui/UIContent.h"
#include "ui/widgets/UIEffectData.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace {

engine::Ref<UIManager> g_instance;
std::mutex g_lock;
// A new runtime starts without a UI root: the screens this one registered are gone with it.
engine::StaticReset g_reset([] { g_instance.reset(); });

} // namespace

UIManager* UIManager::Instance()
{
    if (UIManager* live = g_instance.get())
        return live;
    std::lock_guard<std::mutex> guard(g_lock);
    // Tested again under the lock: another caller may have made the manager between the first test
    // and this one, and a second root would be created without it.
    if (UIManager* live = g_instance.get())
        return live;
    engine::SceneObject* object = engine::SceneObject::Create("(Singleton)UIManager");
    engine::DontDestroyOnLoad(object);
    UIManager* manager = object->AddComponent<UIManager>();
    g_instance = manager;
    return manager;
}

void UIManager::Init(const std::function<void()>& onCreated)
{
    // A repeated Init keeps the pool root, and with it the items parked there, but looks up all
    // four canvases again.
    if (!_comPool) {
        engine::SceneObject* pool = engine::SceneObject::Create("UIManagerPool");
        engine::DontDestroyOnLoad(pool);
        _comPool = pool;
    }
    UIContent* content = UIContent::Instance();
    _canvasLowTran = SetUpCanvas(content->CanvasLowPath(), UICanvasType::Low);
    _canvasMidTran = SetUpCanvas(content->CanvasMidPath(), UICanvasType::Mid);
    _canvasHeightTran = SetUpCanvas(content->CanvasHeightPath(), UICanvasType::Height);
    _canvasTopTran = SetUpCanvas(content->CanvasTopPath(), UICanvasType::Top);
    UIEffectData::Instance()->Build();
    if (onCreated)
        onCreated();
}

engine::Transform* UIManager::SetUpCanvas(const std::string& name, UICanvasType layer)
{
    engine::SceneObject* object = engine::SceneObject::Find(name);
    if (!object)
        object = engine::SceneObject::Create(name);
    engine::RectTransform::Of(*object);
    auto* scaler = object->GetComponent<engine::CanvasScaler>();
    // The scaling values are written only to a scaler added here, so a canvas that came with its
    // own keeps its settings. The sorting order below is overwritten in both cases.
    if (!scaler) {
        scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
        scaler->matchWidthOrHeight = MATCH_WIDTH_OR_HEIGHT;
    }
    auto* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas)
        canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = int(layer);
    // Only a root object is made persistent; a canvas nested under a parent is left to that
    // parent's lifetime.
    if (!object->transform().parent())
        engine::DontDestroyOnLoad(object);
    return &object->transform();
}

engine::Transform* UIManager::GetCanvasTran(UICanvasType canvasType) const
{
    switch (canvasType) {
    case UICanvasType::Mid:
        return _canvasMidTran.get();
    case UICanvasType::Height:
        return _canvasHeightTran.get();
    case UICanvasType::Top:
        return _canvasTopTran.get();
    // Low has no case of its own and is served here, along with any value not listed. The result
    // is null until Init has filled the references.
    default:
        return _canvasLowTran.get();
    }
}

void UIManager::CreateDialog(UIDialogType type, UICanvasType canvasType,
                             std::function<void(engine::SceneObject*)> action)
{
    std::string path;
    // A UIContentError becomes a log entry and a null panel, so the action still runs, in this
    // case before CreateDialog returns.
    try {
        path = UIContent::Instance()->GetDialogPath(type);
    } catch (const UIContentError& e) {
        engine::Log::Error(std::string("UI root: ") + e.what());
        action(nullptr);
        return;
    }
    engine::Transform* canvas = GetCanvasTran(canvasType);
    if (!canvas) {
        engine::Log::Error("UI root: no canvas for the " + std::string(engine::EnumName(canvasType)) +
                           " layer to make '" + path + "' under; Init has not run");
        action(nullptr);
        return;
    }
    // Copied now and compared when the panel arrives. A load started at generation 3 that finishes
    // after one Destroy meets generation 4: its panel is destroyed and the action is not called.
    const std::uint64_t generation = _generation;
    engine::Assets::InstantiateAsync(path, canvas,
                                     [this, generation, action = std::move(action)](engine::SceneObject* panel) {
                                         if (generation != _generation) {
                                             // Made for a binding that has been torn down since.
                                             engine::Destroy(panel);
                                             return;
                                         }
                                         // A failed load still reaches the action as null, but
                                         // leaves nothing in the list that Destroy walks.
                                         if (panel)
                                             desgameObjects.emplace_back(panel);
                                         action(panel);
                                     });
}

void UIManager::AddDialogToDic(IUIDialog* dialog)
{
    // The table holds a plain pointer without owning it, so a screen must stay alive until Destroy
    // clears its entry.
    if (!GetDialog(dialog->DialogType()))
        _dicDialogs.emplace_back(dialog->DialogType(), dialog);
}

IUIDialog* UIManager::GetDialog(UIDialogType type) const
{
    for (const auto& [t, dialog] : _dicDialogs)
        if (t == type)
            return dialog;
    return nullptr;
}

void UIManager::CheckDestroy()
{
    // Called for its effect on the screen; no result is read, and the entries stay registered.
    for (const auto& entry : _dicDialogs)
        entry.second->IsDestroy();
}

void UIManager::CheckPreload()
{
    UIContent* content = UIContent::Instance();
    // This walks the live table, not a copy as Destroy does, so Preload must not add or clear
    // screens during the loop.
    for (const auto& [type, dialog] : _dicDialogs)
        if (content->NeedPreload(type))
            dialog->Preload();
}

void UIManager::Destroy()
{
    // A copy: hide handlers may show or hide other screens.
    const auto dialogs = _dicDialogs;
    // Shown screens are hidden first, so that their hide steps still find their panels; then every
    // screen forgets its panel, also those the next scene does not bind again.
    for (const auto& entry : dialogs)
        entry.second->Hide();
    for (auto& panel : desgameObjects)
        engine::Destroy(panel.get());
    desgameObjects.clear();
    for (const auto& entry : dialogs)
        entry.second->IsDestroy();
    _dicDialogs.clear();
    UIContent::Instance()->ClearDialogPaths();
    // Loads still in flight, including those a hide handler started above, carry the older number
    // and are dropped on arrival.
    ++_generation;
}

bool UIManager::IsLastShowDialog(const IUIDialog* dialog) const
{
    const int index = dialog->SiblingIndex();
    // Sibling indices compare only within one canvas, so screens on other layers are passed over,
    // as are hidden ones. With visible screens at 2 and 5, the one at 2 gets false and the one at
    // 5 gets true.
    for (const auto& [type, other] : _dicDialogs)
        if (other != dialog && other->IsVisble() && other->CanvasType() == dialog->CanvasType() &&
            other->SiblingIndex() > index)
            return false;
    return true;
}

int UIManager::LastShowDialogSiblingIndex(UICanvasType canvasType) const
{
    // Starting from 0 means that a layer with no visible screen gives the same answer as one whose
    // top screen sits at index 0.
    int highest = 0;
    for (const auto& [type, dialog] : _dicDialogs)
        if (dialog->IsVisble() && dialog->CanvasType() == canvasType)
            highest = std::max(highest, dialog->SiblingIndex());
    return highest;
}

int UIManager::GetMaxSiblingIndex(UICanvasType canvasType) const
{
    engine::Transform* canvas = GetCanvasTran(canvasType);
    // Counts every child, shown or hidden, unlike LastShowDialogSiblingIndex. Four children give
    // 3; an empty canvas gives -1, the same as a missing one.
    return canvas ? canvas->childCount() - 1 : -1;
}

engine::SceneObject* UIManager::CreateGoFromResources(const std::string& path, engine::Transform* parent)
{
    return engine::Assets::Instantiate(path, parent);
}

void UIManager::CreateComRes(UIComType type, const std::function<void(engine::SceneObject*)>& action)
{
    const std::string& path = UIContent::Instance()->GetComPath(type);
    engine::SceneObject* go = engine::Assets::Instantiate(path);
    if (go)
        engine::DontDestroyOnLoad(go);
    else
        engine::Log::Error("UI root: the " + std::string(engine::EnumName(type)) + " item layout '" + path +
                           "' could not be made");
    action(go);
}

void UIManager::RecyleCom(UIComType type, const std::shared_ptr<UIComponet>& com)
{
    engine::SceneObject* go = com ? com->ComGo() : nullptr;
    if (!go) {
        engine::Log::Error("UI root: a " + std::string(engine::EnumName(type)) +
                           " item without its object is not pooled");
        return;
    }
    std::vector<std::shared_ptr<UIComponet>>& stack = _dicComPool[type];
    // Searches the whole stack, because an item pushed twice would later be handed by GetCom to
    // two users at once.
    if (std::find(stack.begin(), stack.end(), com) != stack.end())
        return;
    stack.push_back(com);
    engine::Log::Debug("recyle com");
    engine::SceneObject* pool = _comPool.get();
    // Before Init there is no pool root, so the item is detached from its parent instead;
    // deactivating it keeps it out of sight either way.
    go->transform().SetParent(pool ? &pool->transform() : nullptr, false);
    go->SetActive(false);
}

int UIManager::GetComCountInPool(UIComType type) const
{
    auto it = _dicComPool.find(type);
    return it == _dicComPool.end() ? 0 : int(it->second.size());
}

std::shared_ptr<UIComponet> UIManager::GetCom(UIComType type)
{
    auto it = _dicComPool.find(type);
    if (it == _dicComPool.end() || it->second.empty())
        throw std::out_of_range("UI root: no pooled " + std::string(engine::EnumName(type)) + " item");
    // Last in, first out. Nothing here reactivates the item or moves it away from the pool root,
    // so the caller has to do both.
    std::shared_ptr<UIComponet> com = std::move(it->second.back());
    it->second.pop_back();
    return com;
}

void UIManager::PreloadCom(UIComType type, int count, const std::function<void(const UIComponet&)>& check)
{
    // Counting starts at what is already pooled: with 2 idle items and a count of 5, three are
    // made, and with 5 or more none. The first item that cannot be made ends the preload early.
    for (int i = GetComCountInPool(type); i < count; ++i) {
        std::shared_ptr<UIComponet> item = UIContent::Instance()->CreateComInstance(type);
        if (!item)
            return;
        // Runs before the item is recycled, so that a check that throws on the wrong class keeps
        // that item from being recycled for reuse.
        check(*item);
        item->Recycle();
    }
}
