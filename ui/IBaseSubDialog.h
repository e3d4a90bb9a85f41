#pragma once
// A panel inside a screen that shows and hides on its own, through the canvas group on its object.

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class IBaseSubDialog
{
public:
    virtual ~IBaseSubDialog() = default;

    virtual bool IsVisble() const = 0;
    virtual void SetIsVisble(bool visible) = 0;
    virtual engine::SceneObject* PanelGo() const = 0;
    virtual engine::Transform* PanelTran() const = 0;
    virtual void BindSubDialog(engine::SceneObject* panelGo) = 0;
    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void CanvasShowLogic() = 0;
    virtual void Hide() = 0;
    virtual void CanvasHideLogic() = 0;
    virtual void AfterShow() = 0;
    virtual void AfterHide() = 0;
    virtual void RecycleCom() = 0;
};
