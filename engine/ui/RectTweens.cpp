/*
 * Each tween here is a getter, a setter, an end value and a length handed to Tween::To, and
 * SetTarget then ties it to the component it moves. Both lambdas hold a reference to that
 * component, not a copy, so a tween works on live values and must not outlive its target. The
 * second half offers five rect properties to animation clips, through read and write functions
 * that look the rect transform up on the object at each call. Registration runs during static
 * initialisation, before any clip could be bound from main.
 */
#include "engine/ui/RectTweens.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

Tween TweenAnchoredPosition(RectTransform& r, Vector2 end, float duration)
{
    return Tween::To([&r] { return r.anchoredPosition(); }, [&r](Vector2 v) { r.SetAnchoredPosition(v); }, end,
                     duration)
        .SetTarget(r);
}

Tween TweenAnchoredPosition3D(RectTransform& r, Vector3 end, float duration)
{
    return Tween::To([&r] { return r.anchoredPosition3D(); }, [&r](Vector3 v) { r.SetAnchoredPosition3D(v); }, end,
                     duration)
        .SetTarget(r);
}

Tween TweenAnchoredPositionX(RectTransform& r, float end, float duration)
{
    return Tween::To([&r] { return r.anchoredPosition().x; },
                     [&r](float x) {
                         // The other axis is read again at each step, not captured when the tween
                         // is made, so an X and a Y tween can run on the same rect without one
                         // undoing the other.
                         r.SetAnchoredPosition({x, r.anchoredPosition().y});
                     },
                     end, duration)
        .SetTarget(r);
}

Tween TweenAnchoredPositionY(RectTransform& r, float end, float duration)
{
    return Tween::To([&r] { return r.anchoredPosition().y; },
                     [&r](float y) {
                         r.SetAnchoredPosition({r.anchoredPosition().x, y});
                     },
                     end, duration)
        .SetTarget(r);
}

Tween TweenSizeDelta(RectTransform& r, Vector2 end, float duration)
{
    return Tween::To([&r] { return r.sizeDelta; }, [&r](Vector2 v) { r.sizeDelta = v; }, end, duration).SetTarget(r);
}

Tween TweenLocalMoveX(Transform& t, float end, float duration)
{
    // Writes the stored local position directly, with no anchor reference point involved, so the
    // end value is in the parent's local space and not an anchored position.
    return Tween::To([&t] { return t.localPosition.x; }, [&t](float x) { t.localPosition.x = x; }, end, duration)
        .SetTarget(t);
}

Tween TweenLocalMoveY(Transform& t, float end, float duration)
{
    return Tween::To([&t] { return t.localPosition.y; }, [&t](float y) { t.localPosition.y = y; }, end, duration)
        .SetTarget(t);
}

namespace {

// A Vector2 of the object's rect transform as clip parts x and y; unbound on objects without one.
AnimatedProperty RectVector2(Vector2 (*get)(RectTransform&), void (*set)(RectTransform&, Vector2))
{
    AnimatedProperty p;
    p.components = {"x", "y"};
    // The accessors are plain function pointers captured by value, so the property stays usable
    // after this function returns. A false result leaves v untouched, and the caller must not use
    // it then.
    p.read = [get](SceneObject& o, float* v) {
        auto* r = o.GetComponent<RectTransform>();
        if (!r)
            return false;
        const Vector2 value = get(*r);
        v[0] = value.x;
        v[1] = value.y;
        return true;
    };
    // Writing to an object without a rect transform does nothing, matching the failed read above.
    p.write = [set](SceneObject& o, const float* v) {
        if (auto* r = o.GetComponent<RectTransform>())
            set(*r, {v[0], v[1]});
    };
    return p;
}

const bool s_registered = [] {
    bool ok = AnimatedProperties::Register("RectTransform.anchoredPosition",
                                           RectVector2([](RectTransform& r) { return r.anchoredPosition(); },
                                                       [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }));
    // The &= does not short-circuit as && would, so the remaining properties are still registered
    // when an earlier registration returns false.
    ok &= AnimatedProperties::Register("RectTransform.sizeDelta",
                                       RectVector2([](RectTransform& r) { return r.sizeDelta; },
                                                   [](RectTransform& r, Vector2 v) { r.sizeDelta = v; }));
    ok &= AnimatedProperties::Register("RectTransform.anchorMin",
                                       RectVector2([](RectTransform& r) { return r.anchorMin; },
                                                   [](RectTransform& r, Vector2 v) { r.anchorMin = v; }));
    ok &= AnimatedProperties::Register("RectTransform.anchorMax",
                                       RectVector2([](RectTransform& r) { return r.anchorMax; },
                                                   [](RectTransform& r, Vector2 v) { r.anchorMax = v; }));
    ok &= AnimatedProperties::Register(
        "RectTransform.pivot",
        RectVector2([](RectTransform& r) { return r.pivot; }, [](RectTransform& r, Vector2 v) { r.pivot = v; }));
    return ok;
}();

} // namespace

} // namespace engine
