/*
 * Pointer events only change two counters; Update derives the state from them and from
 * IsInteractable each frame, and starts a fade when it differs from the state shown. Polling this
 * way also catches changes that send no event here, such as a canvas group being switched off.
 * SetTint is the one path to the graphic, so _tint stays equal to what was last applied.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable);

void Selectable::ColorBlock::Fields(Archive& a)
{
    a("normalColor", normalColor);
    a("highlightedColor", highlightedColor);
    a("pressedColor", pressedColor);
    a("disabledColor", disabledColor);
    a("colorMultiplier", colorMultiplier);
    a("fadeDuration", fadeDuration);
}

void Selectable::Fields(Archive& a)
{
    a("interactable", interactable);
    a("transition", transition);
    a("colors", colors);
    a("targetGraphic", targetGraphic);
}

bool Selectable::IsInteractable() const
{
    return interactable && _groups.Of(transform()).interactable;
}

// The order of the tests is the priority. A press counts only while a pointer is inside: sliding
// off shows Normal, and sliding back while still held shows Pressed again.
Selectable::SelectionState Selectable::currentState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pointersDown > 0 && _pointersInside > 0)
        return SelectionState::Pressed;
    if (_pointersInside > 0)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const
{
    Color c = colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    const float m = colors.colorMultiplier;
    // Alpha is multiplied too, so a multiplier of 0.5 turns the default disabled alpha of 0.5 into
    // 0.25.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (IsInteractable())
        ++_pointersDown;
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // A release can arrive without a counted press, when the control was not interactable at the
    // press or was disabled in between, so the count stops at zero.
    if (_pointersDown > 0)
        --_pointersDown;
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    ++_pointersInside;
}

void Selectable::OnPointerExit(PointerEventData&)
{
    if (_pointersInside > 0)
        --_pointersInside;
}

void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // Takes the current state as shown and applies its tint at once, so enabling does not fade in
    // from an old colour.
    _shown = currentState();
    StartFade(true);
}

void Selectable::OnDisable()
{
    // Pointers that were over or pressing it are forgotten: it comes back in its resting state.
    _pointersInside = 0;
    _pointersDown = 0;
    if (transition == Transition::ColorTint)
        SetTint(Color::White());
}

void Selectable::StartFade(bool instant)
{
    // Starts from the tint on screen, so a fade interrupted halfway turns without a jump. The goal
    // is fixed here, so later edits to colors show from the next fade on.
    _fadeFrom = _tint;
    _fadeTo = transition == Transition::ColorTint ? StateColor(_shown) : Color::White();
    _fadeElapsed = 0.0f;
    _fadeLength = instant ? 0.0f : std::max(colors.fadeDuration, 0.0f);
    if (_fadeLength == 0.0f)
        SetTint(_fadeTo);
}

void Selectable::SetTint(Color tint)
{
    _tint = tint;
    ApplyTint(tint);
}

void Selectable::Update()
{
    if (const SelectionState state = currentState(); state != _shown) {
        _shown = state;
        StartFade(false);
    }
    if (_tint == _fadeTo)
        return;
    _fadeElapsed += Time::unscaledDeltaTime();
    // At the end the goal is assigned exactly, which lets the equality test above stop further
    // work. After 0.025 s of a 0.1 s fade, the blend is a quarter of the way.
    SetTint(_fadeElapsed >= _fadeLength ? _fadeTo : Color::Lerp(_fadeFrom, _fadeTo, _fadeElapsed / _fadeLength));
}

void Selectable::ApplyTint(Color tint)
{
    if (Graphic* g = targetGraphic.get())
        g->tintColor = tint;
}

} // namespace engine
