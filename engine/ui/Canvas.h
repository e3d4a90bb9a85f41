#pragma once
// The root of a tree of UI drawn over the screen. A root canvas (one with no canvas above it) spans
// the screen: its rect is the screen size divided by its scale factor (its CanvasScaler's, or its own
// `scaleFactor` without one), centred. Canvases draw in the order of their sorting order, lower first;
// a canvas nested in another draws with its parent unless it overrides the sorting.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class CanvasScaler;
class RectTransform;

class Canvas : public Component
{
public:
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases only
    float scaleFactor = 1.0f;     // without a CanvasScaler

    void Fields(Archive& a) override;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The scale from canvas units to screen pixels.
    float ScaleFactor() const;
    // The sorting order this canvas draws with (its root's unless it overrides the sorting).
    int EffectiveSortingOrder() const;
    // Root canvas: canvas units around the canvas centre to screen pixels.
    Affine2D RootToScreen() const;
    // Root canvas: sets the rect transform to span the screen at the current scale.
    void FitToScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The canvases above and the root's scaler, looked up again only when the tree changed: the UI
    // phase asks for them on every canvas every frame.
    struct Above
    {
        Transform::TreeKey key;
        Canvas* root = nullptr;
        CanvasScaler* scaler = nullptr;
    };
    const Above& above() const;

    mutable Above _above;
};

} // namespace engine
