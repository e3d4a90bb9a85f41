#pragma once
// Base of every pooled list item: one instantiated item layout, shown under a list or a screen, or
// idle (inactive) in the UI root's pool. Items are shared: the pool, the list or the screen that uses
// one holds it, and a Recycle hands it back to the pool.
//
// Items are made synchronously: the factory instantiates the layout at once, so a new item can be
// shown, placed and recycled in the same call that asked for it.

#include "ui/IUIComponet.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class RectTransform;
}

class UILoopList;

class UIComponet : public IUIComponet, public std::enable_shared_from_this<UIComponet>
{
public:
    using BuildComHandle = std::function<std::shared_ptr<UIComponet>()>;

    bool IsVisble() const override;
    UIComType ComType() const override { return _comType; }
    engine::SceneObject* ComGo() const override { return _comGo.get(); }
    engine::Transform* ComTran() const override { return _comTran.get(); }
    void SetVisble(bool isVisble) override;
    // Runs once, when the item's object has been made.
    void Init() override {}
    // Runs when the item is taken from the pool.
    virtual void ReUse() {}
    // Back into the UI root's pool, then UnloadTexture.
    void Recycle() override;
    void UnloadTexture() override {}
    void OnBtnClick(engine::Button* /*btn*/) override {}
    // Fills the item from one element of a list's data.
    virtual void UpdateDataItem(const std::any& /*data*/) {}

    engine::RectTransform* RectTran();
    int DataIndex() const { return _dataIndex; }
    bool IsValidInLoopList() const { return _isValidInLoopList; }

    // Makes the type's registered layout the item's object, under `father`, then Init and `completion`.
    void BuildCom(UIComType type, const std::function<void()>& completion, engine::Transform* father);
    // A pooled item (ReUse) or a new one, visible under `father`; null when the layout could not be
    // made (logged). Throws UIContentError when the type's item is not a T.
    template <class T> static std::shared_ptr<T> CreateInstance(UIComType type, engine::Transform* father)
    {
        std::shared_ptr<UIComponet> item = TakeOrCreate(type);
        if (!item)
            return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(item);
        if (!typed)
            ThrowNotA(type, *item, engine::TypeName<T>());
        typed->SetVisble(true);
        typed->Reposition(father);
        return typed;
    }
    // Under `father` (no parent when null) at the origin with unit scale.
    void Reposition(engine::Transform* father);
    // Places the item at data index `index` of the list: valid (and active) when the list has an
    // element there.
    bool SycnValidAndPositionInUILoopList(int index, const UILoopList& list);

    // A new T made from the type's layout, for the factory BindCom registers.
    template <class T> static std::shared_ptr<UIComponet> CreateComponet(UIComType type)
    {
        std::shared_ptr<T> item = std::make_shared<T>();
        item->BuildCom(type, {}, nullptr);
        return item;
    }
    [[noreturn]] static void ThrowNotA(UIComType type, const UIComponet& item, const std::string& wanted);

protected:
    engine::Ref<engine::SceneObject> _comGo;
    engine::Ref<engine::Transform> _comTran;
    engine::Ref<engine::RectTransform> rectTran;
    UIComType _comType = UIComType::MessageItem;
    int _dataIndex = -1;
    bool _isValidInLoopList = false;

private:
    static std::shared_ptr<UIComponet> TakeOrCreate(UIComType type);
};
