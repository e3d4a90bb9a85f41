/*
 * Carries a list item through its life: TakeOrCreate reuses a pooled item or asks UIContent for a
 * new one, BuildCom gives it an object and runs Init, a loop list places it by data index, and
 * Recycle hands it back to UIManager's pool. The object can be destroyed while the item lives on,
 * so its references are tested before use.
 */
#include "ui/UIComponet.h"

#include "ui/UIContent.h"
#include "ui/UILoopList.h"
#include "ui/UIManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/ui/RectTransform.h"

#include <typeinfo>

bool UIComponet::IsVisble() const
{
    engine::SceneObject* go = _comGo.get();
    return go && go->activeSelf();
}

void UIComponet::SetVisble(bool isVisble)
{
    if (engine::SceneObject* go = _comGo.get())
        go->SetActive(isVisble);
}

void UIComponet::Recycle()
{
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the item.
    UIManager::Instance()->RecyleCom(_comType, shared_from_this());
    UnloadTexture();
}

engine::RectTransform* UIComponet::RectTran()
{
    // Looked up on first use and kept; without an object the result is null.
    if (!rectTran)
        if (engine::SceneObject* go = _comGo.get())
            rectTran = &engine::RectTransform::Of(*go);
    return rectTran.get();
}

void UIComponet::BuildCom(UIComType type, const std::function<void()>& completion, engine::Transform* father)
{
    _comType = type;
    // Completion runs after parenting and Init, so it meets a ready item; if no object arrives,
    // neither Init nor completion runs.
    UIManager::Instance()->CreateComRes(type, [this, completion, father](engine::SceneObject* go) {
        if (!go)
            return;
        _comGo = go;
        _comTran = &go->transform();
        Reposition(father);
        Init();
        if (completion)
            completion();
    });
}

void UIComponet::Reposition(engine::Transform* father)
{
    engine::Transform* tran = _comTran.get();
    if (!tran)
        return;
    // Scale and position are reset after parenting, so nothing carries over from an earlier
    // father.
    tran->SetParent(father, false);
    tran->localScale = engine::Vector3::One();
    tran->localPosition = engine::Vector3{};
}

bool UIComponet::SycnValidAndPositionInUILoopList(int index, const UILoopList& list)
{
    // The index is stored even when the list has no such element: for a missing index 7 the item
    // keeps 7, is hidden where it stands, and false is returned.
    _dataIndex = index;
    const bool valid = list.HasElement(index);
    if (valid)
        if (engine::RectTransform* rect = RectTran()) {
            const engine::Vector2 p = list.GetCellPosition(index);
            rect->SetAnchoredPosition3D({p.x, p.y, 0.0f});
        }
    SetVisble(valid);
    _isValidInLoopList = valid;
    return valid;
}

std::shared_ptr<UIComponet> UIComponet::TakeOrCreate(UIComType type)
{
    UIManager* root = UIManager::Instance();
    // Ends with the first item whose object still exists, or with an empty pool, and only then is
    // a new one created.
    while (root->HaveCom(type)) {
        std::shared_ptr<UIComponet> item = root->GetCom(type);
        if (!item->ComGo())
            continue; // its object was destroyed while it idled
        item->ReUse();
        return item;
    }
    return UIContent::Instance()->CreateComInstance(type);
}

void UIComponet::ThrowNotA(UIComType type, const UIComponet& item, const std::string& wanted)
{
    // typeid on the reference gives the item's run-time class, so the message names what was
    // really built.
    throw UIContentError("the " + std::string(engine::EnumName(type)) + " item is a " +
                         engine::Demangle(typeid(item).name()) + ", not a " + wanted);
}
