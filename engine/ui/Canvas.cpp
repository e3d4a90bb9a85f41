/*
 * Finds the outermost canvas above each canvas and derives scale, sorting order and screen mapping
 * from it. The lookup is cached against the transform's tree key. Enabling and disabling add the
 * canvas to the UI system and remove it.
 */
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

const Canvas::Above& Canvas::above() const
{
    const Transform::TreeKey key = transform().treeKey();
    if (_above.key == key)
        return _above;
    // Starting from this canvas makes it its own root when the walk finds none above; later finds
    // overwrite earlier ones, so the outermost wins.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>())
            root = c;
    _above = {key, root, root->GetComponent<CanvasScaler>()};
    return _above;
}

bool Canvas::isRootCanvas() const
{
    return above().root == this;
}

Canvas* Canvas::rootCanvas()
{
    return above().root;
}

float Canvas::ScaleFactor() const
{
    const Above& a = above();
    const Screen& screen = Runtime::Current().screen();
    // Only the root's scaler counts. When it is absent or disabled the root's own factor applies,
    // and a factor of zero or less reads as 1, since FitToScreen divides by the result.
    if (a.scaler && a.scaler->enabled())
        return a.scaler->ScaleFor({float(screen.width), float(screen.height)});
    return a.root->scaleFactor > 0.0f ? a.root->scaleFactor : 1.0f;
}

int Canvas::EffectiveSortingOrder() const
{
    if (overrideSorting || isRootCanvas())
        return sortingOrder;
    // Goes straight to the root, passing over canvases in between even if they override their
    // sorting.
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

Affine2D Canvas::RootToScreen() const
{
    const Screen& screen = Runtime::Current().screen();
    const float scale = ScaleFactor();
    // On a 1920 by 1080 screen at scale 2, canvas point (100, 0) lands on pixel (1160, 540).
    return {scale, 0, 0, scale, float(screen.width) * 0.5f, float(screen.height) * 0.5f};
}

void Canvas::FitToScreen()
{
    const Screen& screen = Runtime::Current().screen();
    const float scale = ScaleFactor();
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    // Dividing by the scale cancels RootToScreen's multiplication: 1920 by 1080 at scale 2 gives a
    // 960 by 540 rect.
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
