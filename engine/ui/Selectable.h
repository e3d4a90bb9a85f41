#pragma once
// Base of the UI controls a player presses: whether it takes input (its own flag, and every canvas
// group above it), and a colour tint of its target graphic for each state, faded over unscaled time
// so that menus over a paused race still respond.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint
    };
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled
    };
    struct ColorBlock
    {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f; // unscaled seconds

        void Fields(Archive& a);
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic; // the object's own graphic when unset

    void Fields(Archive& a) override;

    // Its own flag, and no canvas group above refusing input.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // The tint the state asks for, colour multiplier applied.
    Color StateColor(SelectionState state) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Puts the tint on what this control colours; the target graphic by default.
    virtual void ApplyTint(Color tint);

private:
    void StartFade(bool instant);
    void SetTint(Color tint);

    int _pointersInside = 0;
    int _pointersDown = 0;
    mutable CanvasGroup::Cache _groups;
    SelectionState _shown = SelectionState::Normal;
    Color _tint = Color::White(); // as applied
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0.0f;
    float _fadeLength = 0.0f;
};

template <> struct EnumNames<Selectable::Transition>
{
    static constexpr std::pair<Selectable::Transition, std::string_view> values[] = {
        {Selectable::Transition::None, "None"}, {Selectable::Transition::ColorTint, "ColorTint"}};
};

} // namespace engine
