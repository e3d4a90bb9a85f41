#include "engine/ui/Canvas.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Fields(Archive& a)
{
    a("sortingOrder", sortingOrder);
    a("overrideSorting", overrideSorting);
    a("scaleFactor", scaleFactor);
}

bool Canvas::isRootCanvas() const
{
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>())
            root = c;
    return root;
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    const Screen& screen = Runtime::Current().screen();
    if (const auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFor({float(screen.width), float(screen.height)});
    return root->scaleFactor > 0.0f ? root->scaleFactor : 1.0f;
}

int Canvas::EffectiveSortingOrder() const
{
    if (overrideSorting || isRootCanvas())
        return sortingOrder;
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

Affine2D Canvas::RootToScreen() const
{
    const Screen& screen = Runtime::Current().screen();
    const float scale = ScaleFactor();
    return {scale, 0, 0, scale, float(screen.width) * 0.5f, float(screen.height) * 0.5f};
}

void Canvas::FitToScreen()
{
    const Screen& screen = Runtime::Current().screen();
    const float scale = ScaleFactor();
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {float(screen.width) / scale, float(screen.height) / scale};
}

void Canvas::Awake()
{
    if (isRootCanvas())
        FitToScreen();
}

void Canvas::OnEnable()
{
    Runtime::Current().ui().AddCanvas(this);
}

void Canvas::OnDisable()
{
    Runtime::Current().ui().RemoveCanvas(this);
}

} // namespace engine
