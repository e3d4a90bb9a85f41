#pragma once
// What the pool and the lists know of a list item: its kind, its object, and its visibility.

#include "ui/UIComType.h"

namespace engine {
class Button;
class SceneObject;
class Transform;
} // namespace engine

class IUIComponet
{
public:
    virtual ~IUIComponet() = default;

    virtual bool IsVisble() const = 0;
    virtual UIComType ComType() const = 0;
    virtual engine::SceneObject* ComGo() const = 0;
    virtual engine::Transform* ComTran() const = 0;
    virtual void Init() = 0;
    virtual void Recycle() = 0;
    virtual void UnloadTexture() = 0;
    virtual void SetVisble(bool isVisble) = 0;
    virtual void OnBtnClick(engine::Button* btn) = 0;
};
