#pragma once
// What the UI root and the binding tables know of a screen: its type and layer, its panel, and the
// steps of its life (bind, create, show, hide, forget the panel).

#include "ui/UICanvasType.h"
#include "ui/UIDialogType.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class IUIDialog
{
public:
    virtual ~IUIDialog() = default;

    virtual UIDialogType DialogType() const = 0;
    virtual UICanvasType CanvasType() const = 0;
    virtual bool IsVisble() const = 0;
    virtual void SetIsVisble(bool visible) = 0;
    virtual engine::SceneObject* PanelGo() const = 0;
    virtual engine::Transform* PanelTran() const = 0;
    virtual int SiblingIndex() const = 0;
    virtual int OffsetSiblingIndex() const = 0;
    virtual void Init() = 0;
    virtual void BindDialogType(UIDialogType uiDialogType) = 0;
    virtual void Show() = 0;
    virtual void CanvasShowLogic() = 0;
    virtual void Hide() = 0;
    virtual void HideByAnim() = 0;
    virtual void CanvasHideLogic() = 0;
    virtual void AfterShow() = 0;
    virtual void AfterHide() = 0;
    virtual void RecycleCom() = 0;
    virtual void UnloadTexture() = 0;
    virtual void SetHierarchy(bool isLastIndex, int index) = 0;
    virtual void Preload() = 0;
    virtual void LoadStaticInfo() = 0;
    virtual void OnLanguageChanged() = 0;
    virtual void IsDestroy() = 0;
};
